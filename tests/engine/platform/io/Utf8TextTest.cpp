/*
 * Checks that Utf8Text::Valid leaves well-formed UTF-8 alone and turns each other byte into a
 * visible \xNN escape, and that FailureNotice passes its messages on in that form to both stderr
 * and its observer.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/io/Utf8Text.h"
#include "tests/support/CaptureStderr.h"

namespace engine {
namespace {

TEST(Utf8TextTest, KeepsWellFormedTextAndEscapesEveryOtherByte) {
    // Strings and not char pointers, because two cases hold a zero byte and need an explicit
    // length.
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"k\xc3\xa9y \xe2\x82\xac \xf0\x9f\x8e\xb1", "k\xc3\xa9y \xe2\x82\xac \xf0\x9f\x8e\xb1"},
        {std::string("nul \0 kept", 10), std::string("nul \0 kept", 10)},
        {"k\xe9y", "k\\xE9y"},                                 // Latin-1
        {std::string("\xff\xfe{\0", 4), std::string("\\xFF\\xFE{\0", 10)},  // UTF-16's byte order mark
        {"\xc0\xaf", "\\xC0\\xAF"},                            // an overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                   // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},          // above U+10FFFF
        {"cut \xe2\x82", "cut \\xE2\\x82"},                    // a sequence cut short
        {"\x80 lone", "\\x80 lone"},
    };
    // The byte order mark case grows from 4 bytes to 10: two bytes become four characters each,
    // while the brace and the zero stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(Utf8Text::Valid(c.in), c.out);
        EXPECT_TRUE(Utf8Text::IsValid(Utf8Text::Valid(c.in)));
        // By default dump throws on a string that is not UTF-8, so this is a second, independent
        // judge.
        EXPECT_NO_THROW((void)nlohmann::json(Utf8Text::Valid(c.in)).dump());
    }
}

// What a warning quotes reaches the terminal and the event log as valid text.
TEST(Utf8TextTest, AWarningIsValidTextWhateverItQuotes) {
    std::string seen;
    FailureNotice::SetObserver([&](const std::string& message) { seen = message; });
    tavimo::test::CaptureStderr err;
    FailureNotice().Report("file \"/data/d\xe9ta/prefs.json\" is damaged");
    // The observer refers to a local variable, so it is removed before that goes out of scope.
    FailureNotice::SetObserver(nullptr);
    EXPECT_EQ(seen, "file \"/data/d\\xE9ta/prefs.json\" is damaged");
    // Only stderr gets the prefix and the line break; the observer hears the bare message.
    EXPECT_EQ(err.Text(), "tavimo: " + seen + "\n");
}

}  // namespace
}  // namespace engine
