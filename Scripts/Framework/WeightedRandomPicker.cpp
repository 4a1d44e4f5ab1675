/*
 * Turns occurrence counts into weights that are higher for rarer entries, then picks one by a
 * cumulative walk. The weights are summed, one number between 0 and that total is drawn, and
 * PickByWeight returns the first entry whose running sum reaches it. The index and keyed forms
 * share GetWeights, and PickByWeight itself draws nothing, so the same draw over the same weights
 * gives the same pick.
 */
#include "Scripts/Framework/WeightedRandomPicker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/platform/Random.h"

namespace tavimo {
namespace {

// Summed in list order, the same order as the walk, so a draw of the whole total always lands
// on an entry.
float Total(const std::vector<float>& weights) { return std::accumulate(weights.begin(), weights.end(), 0.0f); }

float Total(const WeightedRandomPicker::WeightedKeys& weightedKeys) {
    return std::accumulate(weightedKeys.begin(), weightedKeys.end(), 0.0f,
                           [](float sum, const auto& entry) { return sum + entry.second; });
}

}  // namespace

// For counts 3, 1, 0 and influence 1 the largest is 3 and the weights are 1, 3 and 4. With counts
// of 0 or more, influence is thus the weight of the most frequent entry; at 0 that entry adds
// nothing to the total.
std::vector<float> WeightedRandomPicker::GetWeights(const std::vector<int>& occurrences, int influence) {
    int largest = 0;
    for (int count : occurrences) largest = std::max(largest, count);
    std::vector<float> weights;
    weights.reserve(occurrences.size());
    // Whole numbers first; 64 bits keep extreme counts from overflowing.
    for (int count : occurrences)
        weights.push_back(static_cast<float>(static_cast<std::int64_t>(influence) + largest - count));
    return weights;
}

WeightedRandomPicker::WeightedKeys WeightedRandomPicker::GetWeightedKeys(const KeyCounts& occurrences,
                                                                         int influence) {
    std::vector<int> counts;
    counts.reserve(occurrences.size());
    for (const auto& entry : occurrences) counts.push_back(entry.second);
    const std::vector<float> weights = GetWeights(counts, influence);
    WeightedKeys weightedKeys;
    weightedKeys.reserve(occurrences.size());
    // GetWeights keeps the order of its input, so weight i belongs to key i.
    for (std::size_t i = 0; i < occurrences.size(); ++i) weightedKeys.emplace_back(occurrences[i].first, weights[i]);
    return weightedKeys;
}

int WeightedRandomPicker::GetWeightedRandomIndex(const std::vector<int>& occurrences, int influence) {
    return GetRandomIndexByWeight(GetWeights(occurrences, influence));
}

int WeightedRandomPicker::GetWeightedRandomIndex(const KeyCounts& occurrences, int influence) {
    return GetRandomIndexByWeight(GetWeightedKeys(occurrences, influence));
}

int WeightedRandomPicker::PickByWeight(const std::vector<float>& weights, float r) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With weights 1, 3, 4 and r = 3.5 the sums run 1, 4, so index 1 is picked. An r of 0
        // takes the first entry even if its weight is 0.
        if (sum >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

int WeightedRandomPicker::PickByWeight(const WeightedKeys& weightedKeys, float r) {
    // An empty list has no first key to fall back on.
    if (weightedKeys.empty()) return -1;
    float sum = 0.0f;
    for (const auto& [key, weight] : weightedKeys) {
        sum += weight;
        if (sum >= r) return key;
    }
    return weightedKeys.front().first;
}

int WeightedRandomPicker::GetRandomIndexByWeight(const std::vector<float>& weights) {
    return PickByWeight(weights, engine::Random::Range(0.0f, Total(weights)));
}

int WeightedRandomPicker::GetRandomIndexByWeight(const WeightedKeys& weightedKeys) {
    return PickByWeight(weightedKeys, engine::Random::Range(0.0f, Total(weightedKeys)));
}

}  // namespace tavimo
