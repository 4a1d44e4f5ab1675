#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace tavimo {

// The generator's dice. Every draw is made from the 32-bit words of one std::mt19937 (whose
// sequence the C++ standard fixes) by arithmetic of our own, never through the standard
// distributions, whose results differ between library versions: one seed gives the same
// candidates on every machine that builds the game.
class GeneratorDraw {
public:
    explicit GeneratorDraw(std::uint32_t seed) : words_(seed) {}

    // A number in [low, high), on a grid of 1/1000 so that the level files read well.
    double Between(double low, double high);
    // A whole number in [low, high]; low when high < low.
    int Whole(int low, int high);
    bool Chance(double probability);
    // A seed for the level file's deal.
    std::int32_t Seed();

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<std::size_t>(Whole(0, static_cast<int>(i) - 1))]);
    }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Whole(0, static_cast<int>(items.size()) - 1))];
    }

private:
    double Unit();  // [0, 1)
    std::mt19937 words_;
};

}  // namespace tavimo
