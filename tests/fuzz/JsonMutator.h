#pragma once
#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <string>

namespace tavimo::fuzz {

// Mutations that know a little JSON, so that a fuzzer reaches what a byte mutator seldom
// builds by chance: values nested thousands deep, numbers beyond every range, keys given
// twice, very long lists and objects. Half of the mutations are libFuzzer's own.
class JsonMutator {
public:
    // The LLVMFuzzerCustomMutator of a target: mutates data[0, size) in place, at most to
    // maxSize bytes, and returns the new size.
    static std::size_t Mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

private:
    explicit JsonMutator(std::string text, std::size_t maxSize, unsigned seed)
        : text_(std::move(text)), maxSize_(maxSize), random_(seed) {}

    bool Nest();
    bool HugeNumber();
    bool RepeatKey();
    bool LongList();
    bool ManyKeys();
    // A random position just after one of `chars`, or npos.
    std::size_t After(const char* chars);
    // A rare mutation grows the input to hundreds of kilobytes: the limits must hold there,
    // but a run that large takes a hundred small ones' time.
    bool Huge() { return Below(32) == 0; }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool Insert(std::size_t at, const std::string& what);

    std::string text_;
    std::size_t maxSize_;
    std::minstd_rand random_;
};

}  // namespace tavimo::fuzz
