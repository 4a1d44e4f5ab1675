#include "engine/platform/io/JsonLimits.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// The bytes the scan stops at outside strings, and inside one. Everything else (spaces, the
// letters of true, false and null, the body of a string) is passed over by one table
// look-up a byte: a test of each kind a byte, as the scan used to make, cost the most of a
// level file's check under the fuzzer's sanitizers.
using ByteSet = std::array<bool, 256>;
constexpr ByteSet Bytes(std::string_view chars) {
    ByteSet set{};
    for (char c : chars) set[static_cast<unsigned char>(c)] = true;
    return set;
}
constexpr ByteSet kStops = Bytes("\"{}[],\n0123456789-+.eENI");
constexpr ByteSet kStringStops = Bytes("\"\\\n");

// The bytes a number is made of, those of an exponent marked apart. NUL is none of them, so
// a number's scan ends at the one a std::string keeps past its last byte.
enum NumberByte : std::uint8_t { kNotNumber = 0, kDigit = 1, kExponent = 2 };
constexpr std::array<std::uint8_t, 256> NumberBytes() {
    std::array<std::uint8_t, 256> kinds{};
    for (char c : std::string_view("0123456789-+.")) kinds[static_cast<unsigned char>(c)] = kDigit;
    kinds['e'] = kinds['E'] = kExponent;
    return kinds;
}
constexpr std::array<std::uint8_t, 256> kNumberBytes = NumberBytes();

// A number written without an exponent in at most 308 characters is below 1e308, inside
// the double range; only the others need strtod.
constexpr std::size_t kMaxPlainDigits = 308;

// A finite number in the text that the double range cannot hold (1e400, a 400-digit integer).
bool IsBeyondDouble(const std::string& token) {
    errno = 0;
    const double v = std::strtod(token.c_str(), nullptr);
    return errno == ERANGE && std::isinf(v);
}

// One pass over the text, outside strings, keeping the open containers on a stack. Each
// stop (a number, a string, a comma, a bracket) costs a switch and no allocation: a list
// of ten thousand zeros is ten thousand stops.
class Scanner {
public:
    Scanner(const std::string& text, const JsonLimits& limits)
        : text_(text), bytes_(text.c_str()), size_(text.size()), limits_(limits) {}

    // Called for each number beyond the double range instead of stopping there.
    std::function<void(std::size_t start, std::size_t end)> onHugeNumber;

    std::optional<std::string> Run() {
        for (i_ = Next(kStops, 0); i_ < size_; i_ = Next(kStops, i_ + 1))
            if (!Step(bytes_[i_])) return At(fault_);
        return std::nullopt;
    }

private:
    // The first byte from `from` on that is in `set`; the text's size when there is none.
    std::size_t Next(const ByteSet& set, std::size_t from) const {
        std::size_t i = std::min(from, size_);
        while (i < size_ && !set[static_cast<unsigned char>(bytes_[i])]) ++i;
        return i;
    }
    // False, with fault_ set, when the text breaks a bound here.
    bool Step(char c) {
        switch (c) {
            case '"': SkipString(); return true;
            case '{':
            case '[': return Open(c == '{');
            case '}':
            case ']': Close(); return true;
            case ',': return Member();
            case '\n': NewLine(); return true;
            case 'N': SkipNonFinite("NaN"); return true;  // a letter of no NaN is passed over
            case 'I': SkipNonFinite("Infinity"); return true;
            case '-': return SkipNonFinite("-Infinity") || Number();
            default: return Number();
        }
    }

    struct Open_ {
        bool object;
        std::size_t members;
    };

    bool Fault(std::string reason) {
        fault_ = std::move(reason);
        return false;
    }
    bool Open(bool object) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return Fault("nesting deeper than " + std::to_string(limits_.maxDepth) + " levels");
        stack_.push_back({object, 1});
        return true;
    }
    void Close() {
        if (!stack_.empty()) stack_.pop_back();
    }
    bool Member() {
        if (stack_.empty() || !stack_.back().object) return true;
        if (++stack_.back().members <= limits_.maxKeysPerObject) return true;
        return Fault("an object with more than " + std::to_string(limits_.maxKeysPerObject) + " keys");
    }
    bool Number() {
        std::size_t end = i_;
        std::uint8_t kinds = kNotNumber;
        for (std::uint8_t kind; (kind = kNumberBytes[static_cast<unsigned char>(bytes_[end])]) != kNotNumber; ++end)
            kinds |= kind;
        if (end - i_ > kMaxPlainDigits || (kinds & kExponent) != 0) {
            const std::string token = text_.substr(i_, end - i_);
            const bool huge = IsBeyondDouble(token);
            if (huge && !onHugeNumber) return Fault("the number " + JsonLimits::Excerpt(token) + " is beyond the range of a double");
            if (huge) onHugeNumber(i_, end);
        }
        i_ = end - 1;
        return true;
    }
    // NaN, Infinity and -Infinity are what other writers put where JSON has no number; the
    // parser stops at them, so a text that holds one is marked like a huge number. Only the
    // word its first byte can start is compared.
    bool SkipNonFinite(std::string_view word) {
        if (std::string_view(bytes_ + i_, size_ - i_).substr(0, word.size()) != word) return false;
        if (onHugeNumber) onHugeNumber(i_, i_ + word.size());
        i_ += word.size() - 1;
        return true;
    }
    // Leaves i_ on the closing quote, or at the end of an unclosed string.
    void SkipString() {
        for (i_ = Next(kStringStops, i_ + 1); i_ < size_; i_ = Next(kStringStops, i_ + 1)) {
            if (bytes_[i_] == '"') return;
            if (bytes_[i_] == '\\') ++i_;  // the escaped character, a quote or a line break too
            else NewLine();
        }
        i_ = size_;
    }
    void NewLine() {
        ++line_;
        lineStart_ = i_ + 1;
    }
    std::string At(const std::string& reason) const {
        return "line " + std::to_string(line_) + ", column " + std::to_string(i_ - lineStart_ + 1) + ": " + reason;
    }

    const std::string& text_;
    const char* bytes_;  // the text's bytes, NUL after the last
    std::size_t size_;
    const JsonLimits& limits_;
    std::vector<Open_> stack_;
    std::string fault_;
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
