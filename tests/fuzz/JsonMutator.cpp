/*
 * Gives libFuzzer JSON-shaped mutations: deep nesting, extreme numbers, repeated keys, long lists
 * and many keys. Mutate works on a copy of the input, draws one kind and writes the copy back if
 * it succeeded; otherwise libFuzzer's own mutation runs on the untouched bytes. Each kind finds
 * its place with After and gives up rather than grow the text past maxSize_.
 */
#include "tests/fuzz/JsonMutator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace tavimo::fuzz {
namespace {

// Mostly values at or past the edge of a type: 2147483648 is 2^31, one more than a signed 32-bit
// integer holds, 1e400 overflows a double and 1e-400 underflows it.
const char* const kHugeNumbers[] = {
    "1e400", "-1e400", "1e-400", "-0", "9223372036854775808", "18446744073709551616", "-9223372036854775809",
    "2147483648", "-2147483649", "3.4028236e38", "1e39", "4e-46", "0.0000000000000000000000000000000000000000000001",
};

}  // namespace

std::size_t JsonMutator::Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    JsonMutator mutator(std::string(reinterpret_cast<const char*>(data), size), maxSize, seed);
    bool done = false;
    // Draws 5 to 9 leave done false, so about half the calls go straight to LLVMFuzzerMutate.
    switch (mutator.Below(10)) {
        case 0: done = mutator.Nest(); break;
        case 1: done = mutator.HugeNumber(); break;
        case 2: done = mutator.RepeatKey(); break;
        case 3: done = mutator.LongList(); break;
        case 4: done = mutator.ManyKeys(); break;
        default: break;
    }
    if (!done) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutator.text_.data(), mutator.text_.size());
    return mutator.text_.size();
}

// Two passes of a table look-up a byte: a search of `chars` a byte made this the dearest
// part of a mutation on inputs of tens of kilobytes.
std::size_t JsonMutator::After(const char* chars) {
    std::array<bool, 256> wanted{};
    for (const char* c = chars; *c != '\0'; ++c) wanted[static_cast<unsigned char>(*c)] = true;
    const auto isWanted = [&](char c) { return wanted[static_cast<unsigned char>(c)]; };
    const auto count = static_cast<std::size_t>(std::count_if(text_.begin(), text_.end(), isWanted));
    if (count == 0) return std::string::npos;
    // One match is drawn and the index just past it returned: in [1,[2 a pick of 1 passes over the
    // first bracket and gives 4. The scan knows no JSON, so a bracket inside a string counts too.
    std::size_t pick = Below(count);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (isWanted(text_[i]) && pick-- == 0) return i + 1;
    return std::string::npos;
}

bool JsonMutator::Insert(std::size_t at, const std::string& what) {
    // npos means that After found no place. A refused insert leaves the text as it was.
    if (at == std::string::npos || text_.size() + what.size() > maxSize_) return false;
    text_.insert(at, what);
    return true;
}

// A new first element, or member, nested some thousands deep.
bool JsonMutator::Nest() {
    // Half the free space, since each opening needs a closing. The 16 spare bytes cover the inner
    // 0, the comma and the "deep": key, 9 in all.
    const std::size_t room = maxSize_ > text_.size() + 16 ? (maxSize_ - text_.size() - 16) / 2 : 0;
    const std::size_t depth = 1 + Below(std::min<std::size_t>(room, Huge() ? 200000 : 64));
    const bool object = Below(2) == 0;
    const std::string open = object ? "{\"n\":" : "[";
    std::string nested;
    for (std::size_t i = 0; i < depth && nested.size() + 2 * open.size() < room; ++i) nested += open;
    // The loop can stop for lack of room before it reaches depth, so the closings are counted from
    // what was written.
    const std::size_t levels = nested.size() / open.size();
    nested += "0" + std::string(levels, object ? '}' : ']');
    const std::size_t at = After("[{");
    if (at == std::string::npos) return false;
    return Insert(at, (text_[at - 1] == '{' ? "\"deep\":" : "") + nested + ",");
}

// A number replaced by one that no int, float or double holds.
bool JsonMutator::HugeNumber() {
    const std::size_t at = After("0123456789");
    if (at == std::string::npos) return false;
    // at is one past the digit drawn. With the 5 of -25 drawn, start moves back to the minus sign
    // and end stays just after the 5.
    std::size_t start = at - 1;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(text_[start - 1])) || text_[start - 1] == '-')) --start;
    // strchr also matches its string's terminator, so a zero byte in the input has to be ruled out
    // separately.
    std::size_t end = at;
    while (end < text_.size() && std::strchr("0123456789.eE+-", text_[end]) != nullptr && text_[end] != '\0') ++end;
    std::string huge = kHugeNumbers[Below(std::size(kHugeNumbers))];
    if (Below(4) == 0) huge = std::string(1 + Below(600), '9');
    if (text_.size() - (end - start) + huge.size() > maxSize_) return false;
    text_.replace(start, end - start, huge);
    return true;
}

// The key after an object's opening brace, given a second time.
bool JsonMutator::RepeatKey() {
    const std::size_t at = After("{");
    if (at == std::string::npos) return false;
    const std::size_t open = text_.find('"', at);
    // With no opening quote, open + 1 would wrap to 0 and search from the start of the text, so
    // npos is passed on instead.
    const std::size_t close = open == std::string::npos ? open : text_.find('"', open + 1);
    if (close == std::string::npos) return false;
    // {"a":5} becomes {"a": 1,"a":5}.
    return Insert(at, text_.substr(open, close - open + 1) + ": 1,");
}

bool JsonMutator::LongList() {
    std::string list;
    const std::size_t n = 1 + Below(Huge() ? 100000 : 100);
    // An element takes two bytes, so a list can reach 200,000; Insert refuses one that does not
    // fit.
    for (std::size_t i = 0; i < n; ++i) list += "0,";
    return Insert(After("["), list);
}

bool JsonMutator::ManyKeys() {
    std::string keys;
    const std::size_t n = 1 + Below(Huge() ? 20000 : 100);
    // The keys differ, k0, k1 and so on, so the object gains that many separate members.
    for (std::size_t i = 0; i < n; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
    return Insert(After("{"), keys);
}

}  // namespace tavimo::fuzz
