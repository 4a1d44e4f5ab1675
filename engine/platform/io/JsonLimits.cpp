#include "engine/platform/io/JsonLimits.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The bytes the scan stops at outside strings, inside one, and those a number is made of.
// Everything else (spaces, the letters of true, false and null, the body of a string) is
// passed over by one table look-up a byte: a test of each kind a byte, as the scan used to
// make, cost the most of a level file's check under the fuzzer's sanitizers.
using ByteSet = std::array<bool, 256>;
constexpr ByteSet Bytes(std::string_view chars) {
    ByteSet set{};
    for (char c : chars) set[static_cast<unsigned char>(c)] = true;
    return set;
}
constexpr ByteSet kStops = Bytes("\"{}[],\n0123456789-+.eENI");
constexpr ByteSet kStringStops = Bytes("\"\\\n");
constexpr ByteSet kNumberChars = Bytes("0123456789-+.eE");

// A number written without an exponent in at most 308 characters is below 1e308, inside
// the double range; only the others need strtod.
bool MayBeBeyondDouble(std::string_view token) {
    return token.size() > 308 || token.find_first_of("eE") != std::string_view::npos;
}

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
        for (i_ = Next(kStops, 0); i_ < text_.size(); i_ = Next(kStops, i_ + 1)) {
            if (const std::size_t word = NonFiniteWord(); word > 0) {
                if (onHugeNumber) onHugeNumber(i_, i_ + word);
                i_ += word - 1;
                continue;
            }
            if (std::optional<std::string> fault = Step(text_[i_])) return At(*fault);
        }
        return std::nullopt;
    }

private:
    // The first byte from `from` on that is (or, with `in` false, is not) in `set`; the
    // text's size when there is none.
    std::size_t Next(const ByteSet& set, std::size_t from, bool in = true) const {
        std::size_t i = std::min(from, text_.size());
        while (i < text_.size() && set[static_cast<unsigned char>(text_[i])] != in) ++i;
        return i;
    }
    std::optional<std::string> Step(char c) {
        switch (c) {
            case '"': SkipString(); return std::nullopt;
            case '{':
            case '[': return Open(c == '{');
            case '}':
            case ']': Close(); return std::nullopt;
            case ',': return Member();
            case '\n': NewLine(); return std::nullopt;
            case 'N':
            case 'I': return std::nullopt;  // a letter of no NaN or Infinity
            default: return Number();
        }
    }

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
        const std::size_t end = Next(kNumberChars, i_, false);
        if (MayBeBeyondDouble(std::string_view(text_).substr(i_, end - i_))) {
            const std::string token = text_.substr(i_, end - i_);
            const bool huge = IsBeyondDouble(token);
            if (huge && !onHugeNumber) return "the number " + JsonLimits::Excerpt(token) + " is beyond the range of a double";
            if (huge) onHugeNumber(i_, end);
        }
        i_ = end - 1;
        return std::nullopt;
    }
    // NaN, Infinity and -Infinity are what other writers put where JSON has no number; the
    // parser stops at them, so a text that holds one is marked like a huge number.
    // Only a byte that can start one is compared: three string compares at every stop
    // (each number, string and comma) cost a third of a level file's check under the
    // fuzzer's sanitizers.
    std::size_t NonFiniteWord() const {
        const char first = text_[i_];
        const std::string_view word = first == 'N' ? "NaN" : first == 'I' ? "Infinity" : first == '-' ? "-Infinity" : "";
        return !word.empty() && std::string_view(text_).substr(i_, word.size()) == word ? word.size() : 0;
    }
    // Leaves i_ on the closing quote, or at the end of an unclosed string.
    void SkipString() {
        for (i_ = Next(kStringStops, i_ + 1); i_ < text_.size(); i_ = Next(kStringStops, i_ + 1)) {
            if (text_[i_] == '"') return;
            if (text_[i_] == '\\') ++i_;  // the escaped character, a quote or a line break too
            else NewLine();
        }
        i_ = text_.size();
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
