#include "engine/platform/io/JsonLimits.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace engine {
namespace {

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// A finite number in the text that the double range cannot hold (1e400, a 400-digit integer).
bool IsBeyondDouble(const std::string& token) {
    errno = 0;
    const double v = std::strtod(token.c_str(), nullptr);
    return errno == ERANGE && std::isinf(v);
}

// One pass over the text, outside strings, keeping the open containers on a stack.
class Scanner {
public:
    Scanner(const std::string& text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    // Called for each number beyond the double range instead of stopping there.
    std::function<void(std::size_t start, std::size_t end)> onHugeNumber;

    std::optional<std::string> Run() {
        for (i_ = 0; i_ < text_.size(); ++i_) {
            const char c = text_[i_];
            std::optional<std::string> fault;
            if (const std::size_t word = NonFiniteWord(); word > 0 && onHugeNumber) {
                onHugeNumber(i_, i_ + word);
                i_ += word - 1;
                continue;
            }
            if (c == '"') SkipString();
            else if (c == '{' || c == '[') fault = Open(c == '{');
            else if (c == '}' || c == ']') Close();
            else if (c == ',') fault = Member();
            else if (IsNumberChar(c)) fault = Number();
            if (fault) return At(*fault);
            if (c == '\n') NewLine();
        }
        return std::nullopt;
    }

private:
    struct Open_ {
        bool object;
        std::size_t members;
    };

    std::optional<std::string> Open(bool object) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return "nesting deeper than " + std::to_string(limits_.maxDepth) + " levels";
        stack_.push_back({object, 1});
        return std::nullopt;
    }
    void Close() {
        if (!stack_.empty()) stack_.pop_back();
    }
    std::optional<std::string> Member() {
        if (stack_.empty() || !stack_.back().object) return std::nullopt;
        if (++stack_.back().members <= limits_.maxKeysPerObject) return std::nullopt;
        return "an object with more than " + std::to_string(limits_.maxKeysPerObject) + " keys";
    }
    std::optional<std::string> Number() {
        std::size_t end = i_;
        while (end < text_.size() && IsNumberChar(text_[end])) ++end;
        const std::string token = text_.substr(i_, end - i_);
        const bool huge = IsBeyondDouble(token);
        if (huge && !onHugeNumber) return "the number " + JsonLimits::Excerpt(token) + " is beyond the range of a double";
        if (huge) onHugeNumber(i_, end);
        i_ = end - 1;
        return std::nullopt;
    }
    // NaN, Infinity and -Infinity are what other writers put where JSON has no number; the
    // parser stops at them, so a text that holds one is marked like a huge number.
    std::size_t NonFiniteWord() const {
        for (const char* word : {"NaN", "Infinity", "-Infinity"})
            if (text_.compare(i_, std::char_traits<char>::length(word), word) == 0) return std::char_traits<char>::length(word);
        return 0;
    }
    void SkipString() {
        for (++i_; i_ < text_.size() && text_[i_] != '"'; ++i_) {
            if (text_[i_] == '\\') ++i_;
            else if (text_[i_] == '\n') NewLine();
        }
    }
    void NewLine() {
        ++line_;
        lineStart_ = i_ + 1;
    }
    std::string At(const std::string& reason) const {
        return "line " + std::to_string(line_) + ", column " + std::to_string(i_ - lineStart_ + 1) + ": " + reason;
    }

    const std::string& text_;
    const JsonLimits& limits_;
    std::vector<Open_> stack_;
    std::size_t i_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

}  // namespace

std::optional<std::string> JsonLimits::Check(const std::string& text) const {
    if (text.size() > maxBytes)
        return "the file is " + std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxBytes) +
               " this file may hold";
    return Scanner(text, *this).Run();
}

std::string JsonLimits::ReplaceHugeNumbers(const std::string& text, const std::string& mark,
                                           std::vector<std::string>& found) {
    // Only the numbers matter here: no bound on size, nesting or keys.
    const JsonLimits unbounded{text.size(), 1 << 30, static_cast<std::size_t>(-1)};
    std::string out;
    std::size_t copied = 0;
    Scanner scanner(text, unbounded);
    scanner.onHugeNumber = [&](std::size_t start, std::size_t end) {
        out.append(text, copied, start - copied).append(mark);
        found.push_back(Excerpt(text.substr(start, end - start)));
        copied = end;
    };
    scanner.Run();
    return copied == 0 ? text : out.append(text, copied, std::string::npos);
}

std::string JsonLimits::Excerpt(const std::string& text, std::size_t max) {
    return text.size() <= max ? text : text.substr(0, max) + "...";
}

}  // namespace engine
