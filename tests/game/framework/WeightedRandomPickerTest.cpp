/*
 * Checks a picker that favours what has been chosen least so far. Counts become weights, the
 * weights are summed, one random float up to the total is drawn, and a walk over the running sum
 * finds the winner. The first tests cover the weights and the walk with fixed numbers. The seeded
 * ones then join the steps by looking at the coming draw, rewinding the generator, and expecting
 * the public call to use the same number.
 */
#include "Scripts/Framework/WeightedRandomPicker.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace tavimo {
namespace {

using Picker = WeightedRandomPicker;

TEST(WeightedWeightsTest, FavourTheLeastFrequent) {
    // A weight is the largest count plus the second argument minus the own count. With 3 + 1 = 4,
    // the counts 3, 1 and 2 turn into 1, 3 and 2.
    EXPECT_EQ(Picker::GetWeights({3, 1, 2}, 1), (std::vector<float>{1, 3, 2}));
}

TEST(WeightedWeightsTest, LargestCountIsAtLeastZero) {
    // Both counts are negative, so 0 serves as the largest, and 0 + 2 and 0 + 5 remain. Taking -2
    // as the largest would give 0 and 3.
    EXPECT_EQ(Picker::GetWeights({-2, -5}, 0), (std::vector<float>{2, 5}));
}

TEST(WeightedWeightsTest, MapFormKeepsKeysInInsertionOrder) {
    // The keys are deliberately unsorted. The largest count is 4 and nothing is added, so the key
    // with that count gets weight 0.
    const Picker::KeyCounts counts{{9, 1}, {7, 4}, {3, 2}};
    EXPECT_EQ(Picker::GetWeightedKeys(counts, 0), (Picker::WeightedKeys{{9, 3.0f}, {7, 0.0f}, {3, 2.0f}}));
}

struct IndexPickCase {
    std::vector<float> weights;
    float r;
    int expected;
};

class PickIndexTest : public ::testing::TestWithParam<IndexPickCase> {};

// For the weights 1, 3 and 2 the running sums are 1, 4 and 6. A value of 1.1 is past the first sum
// but within the second, so index 1 wins, and 4.5 falls to index 2. An empty list has no index to
// offer and gives -1.
TEST_P(PickIndexTest, FirstIndexWhoseRunningSumReachesR) {
    const IndexPickCase& c = GetParam();
    EXPECT_EQ(Picker::PickByWeight(c.weights, c.r), c.expected) << "r = " << c.r;
}

INSTANTIATE_TEST_SUITE_P(Cases, PickIndexTest,
                         ::testing::Values(IndexPickCase{{1, 3, 2}, 0.5f, 0},  //
                                           IndexPickCase{{1, 3, 2}, 1.0f, 0},  // s = 1 >= 1
                                           IndexPickCase{{1, 3, 2}, 1.1f, 1},  //
                                           IndexPickCase{{1, 3, 2}, 4.5f, 2},  //
                                           IndexPickCase{{1, 3, 2}, 6.0f, 2},  // the whole total
                                           IndexPickCase{{0, 0}, 0.0f, 0},     // all weights zero
                                           IndexPickCase{{1, 2}, 5.0f, 1},     // off the end: last index
                                           IndexPickCase{{}, 0.0f, -1}),
    test::CaseNames([](const IndexPickCase& c) { return test::Words(c.weights.size(), "weights r", c.r); }));

struct KeyPickCase {
    Picker::WeightedKeys weightedKeys;
    float r;
    int expected;
};

class PickKeyTest : public ::testing::TestWithParam<KeyPickCase> {};

// Same walk as for indices, but with another fallback: when r lies beyond the total, the first key
// is returned, whereas the index form returns the last index.
TEST_P(PickKeyTest, KeyOfFirstPairWhoseRunningSumReachesR) {
    const KeyPickCase& c = GetParam();
    EXPECT_EQ(Picker::PickByWeight(c.weightedKeys, c.r), c.expected) << "r = " << c.r;
}

// Key 7 adds nothing to the running sum, so it can win only at r = 0; from 0.001 up to the total
// of 3 the answer is 9.
const Picker::WeightedKeys kSevenNine{{7, 0.0f}, {9, 3.0f}};

INSTANTIATE_TEST_SUITE_P(Cases, PickKeyTest,
                         ::testing::Values(KeyPickCase{kSevenNine, 0.0f, 7},  // weight 0 still wins at r = 0
                                           KeyPickCase{kSevenNine, 0.001f, 9},
                                           KeyPickCase{kSevenNine, 1.5f, 9},
                                           KeyPickCase{kSevenNine, 3.0f, 9},
                                           KeyPickCase{{{4, 1.0f}, {5, 1.0f}}, 9.0f, 4},  // off the end: first key
                                           KeyPickCase{{}, 0.0f, -1}),
    test::CaseNames([](const KeyPickCase& c) { return test::Words(c.weightedKeys.size(), "keys r", c.r); }));

// The public forms draw one float from [0, total] and walk with it.
class WeightedDrawTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine::Random::InitState(GetParam()); }

    // The draw the picker is about to make and the generator state after it; the state is
    // left as it was, so the picker makes the same draw.
    static std::pair<float, engine::Random::State> PeekDraw(float total) {
        const auto before = engine::Random::GetState();
        const float r = engine::Random::Range(0.0f, total);
        const auto after = engine::Random::GetState();
        engine::Random::SetState(before);
        return {r, after};
    }
};

TEST_P(WeightedDrawTest, ArrayFormDrawsOnceUpToTheTotal) {
    // The weights made from these counts are 1, 3 and 2, hence the total of 6.
    const auto [r, after] = PeekDraw(6.0f);
    EXPECT_EQ(Picker::GetWeightedRandomIndex({3, 1, 2}, 1), Picker::PickByWeight({1.0f, 3.0f, 2.0f}, r));
    // Equal states show that the picker drew once, as PeekDraw did; a second draw would give the
    // same index and still shift later random numbers.
    EXPECT_EQ(engine::Random::GetState(), after);
}

TEST_P(WeightedDrawTest, MapFormDrawsOnceAndReturnsAKey) {
    // Counts of 4 and 1 with nothing added give the weights 0 and 3. The expected key follows from
    // that: 7 only for a draw of exactly 0, otherwise 9.
    const auto [r, after] = PeekDraw(3.0f);
    const int key = Picker::GetWeightedRandomIndex(Picker::KeyCounts{{7, 4}, {9, 1}}, 0);
    EXPECT_EQ(key, r == 0.0f ? 7 : 9);
    EXPECT_EQ(engine::Random::GetState(), after);
}

// The parameter is the seed itself, so the two draw tests run with five different starting states.
INSTANTIATE_TEST_SUITE_P(Seeds, WeightedDrawTest, ::testing::Values(1, 2, 3, 42, 2024),
    test::CaseNames([](int n) { return test::Words("seed", n); }));

TEST(WeightedEmptyTest, EmptyInputsGiveMinusOne) {
    // The type is spelled out because a bare pair of braces would not tell the list form from the
    // map form.
    EXPECT_EQ(Picker::GetWeightedRandomIndex(std::vector<int>{}, 1), -1);
    EXPECT_EQ(Picker::GetWeightedRandomIndex(Picker::KeyCounts{}, 1), -1);
}

}  // namespace
}  // namespace tavimo
