#pragma once
#include <utility>
#include <vector>

namespace tavimo {

// Picks an entry at random, favouring the least frequent ones so that repeated picks even
// out a distribution. Draws one float from the global generator per pick.
class WeightedRandomPicker {
public:
    // Key -> count entries in insertion order; picks walk them in this order. Keys are
    // expected to be distinct, as in a map.
    using KeyCounts = std::vector<std::pair<int, int>>;
    using WeightedKeys = std::vector<std::pair<int, float>>;

    WeightedRandomPicker() = delete;

    // An index into occurrences; -1 when it is empty.
    static int GetWeightedRandomIndex(const std::vector<int>& occurrences, int influence);
    // A key of occurrences; -1 when it is empty.
    static int GetWeightedRandomIndex(const KeyCounts& occurrences, int influence);

    // Weight per entry: influence plus the entry's shortfall from the largest count
    // (the largest count is taken as at least 0).
    static std::vector<float> GetWeights(const std::vector<int>& occurrences, int influence);
    static WeightedKeys GetWeightedKeys(const KeyCounts& occurrences, int influence);

    // The walk for a given draw r in [0, total]: the first entry at which the running sum of
    // weights reaches r. Off the end, the index form gives size - 1 and the key form the
    // first key (-1 for an empty list).
    static int PickByWeight(const std::vector<float>& weights, float r);
    static int PickByWeight(const WeightedKeys& weightedKeys, float r);

private:
    static int GetRandomIndexByWeight(const std::vector<float>& weights);
    static int GetRandomIndexByWeight(const WeightedKeys& weightedKeys);
};

}  // namespace tavimo
