#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text that is safe to put in a JSON line or show the player. File contents, file names and
// folder paths are bytes, not text: a damaged preference file or a data folder named in
// another encoding hands a message bytes that are not UTF-8, and a JSON writer refuses them.
class Utf8Text {
public:
    // `text` with every byte that is not part of a well-formed UTF-8 sequence written as
    // the four characters \xNN, so the message still shows which byte it was.
    static std::string Valid(std::string_view text);
    static bool IsValid(std::string_view text);

private:
    // Length of the well-formed sequence starting at `at`, or 0 when the byte there starts none.
    static std::size_t SequenceLength(std::string_view text, std::size_t at);
};

}  // namespace engine
