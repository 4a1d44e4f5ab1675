/*
 * Checks the UtilsScenix helpers that need little or no scene: build kind and version string,
 * shuffling, grid flips, rounding and alpha changes. Two pieces of global state are involved. The
 * application version is reset after each version case, and the random generator is seeded before
 * each shuffle test. Some shuffle tests save the generator's state, make the expected draws by
 * hand, rewind and then call Shuffle, comparing the list and the state left behind. The grid and
 * rounding tests compare plain values, while the alpha test builds its text and image in a scene.
 */
#include "Scripts/Framework/UtilsScenix.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/platform/window/Application.h"

namespace tavimo {
namespace {

// --- Build version ---

struct VersionCase {
    const char* version;
    bool debug;
    // The word Debug for a debug build, otherwise the version with its dots turned into
    // underscores: 1.4 gives 1_4.
    const char* verStr;
};

class BuildVersionTest : public ::testing::TestWithParam<VersionCase> {
protected:
    // The version is static, so a case that kept its own would change what later tests see.
    void TearDown() override { engine::Application::ResetVersion(); }
};

TEST_P(BuildVersionTest, DebugKindAndVersionString) {
    const VersionCase& c = GetParam();
    engine::Application::SetVersion(c.version);
    EXPECT_EQ(UtilsScenix::IsDebugBuild(), c.debug);
    EXPECT_EQ(UtilsScenix::GetBuildVerStr(), c.verStr);
}

INSTANTIATE_TEST_SUITE_P(Versions, BuildVersionTest,
                         ::testing::Values(VersionCase{"0.0.7", true, "Debug"},     //
                                           VersionCase{"0.05", true, "Debug"},      // prefix test, not a field test
                                           VersionCase{"0.1.3", false, "0_1_3"},    //
                                           VersionCase{"1.4", false, "1_4"},        //
                                           VersionCase{"1.0.0.0", false, "1_0_0_0"}),
    test::CaseNames([](const VersionCase& c) { return std::string(c.version); }));

// --- Shuffle ---

class ShuffleTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeatable from run to run, whatever tests ran before.
    void SetUp() override { engine::Random::InitState(1234); }
};

TEST_F(ShuffleTest, EmptyAndSingleListsDrawNothing) {
    const auto before = engine::Random::GetState();
    std::vector<int> empty;
    UtilsScenix::Shuffle(empty);
    std::vector<int> single{42};
    UtilsScenix::Shuffle(single);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(single, std::vector<int>{42});
    // An unneeded draw would leave these lists unchanged but shift the values that seeded code
    // draws afterwards.
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(ShuffleTest, TwoElementsDrawOnceFromZeroToTwo) {
    const auto before = engine::Random::GetState();
    // The upper bound is excluded, so r is 0 or 1. Zero swaps the first element with itself and
    // keeps the order; one exchanges the two.
    const int r = engine::Random::Range(0, 2);
    const auto afterOneDraw = engine::Random::GetState();
    // Rewinds the generator so that Shuffle meets the same draw that was just made by hand.
    engine::Random::SetState(before);

    std::vector<int> list{10, 20};
    UtilsScenix::Shuffle(list);
    EXPECT_EQ(engine::Random::GetState(), afterOneDraw);
    const std::vector<int> expected = r == 0 ? std::vector<int>{10, 20} : std::vector<int>{20, 10};
    EXPECT_EQ(list, expected);
}

// Seeded levels depend on this exact order: Range(i, n) for i = 0 .. n - 2, swapping i and r.
TEST_F(ShuffleTest, DrawsOncePerPositionInIncreasingOrder) {
    const auto before = engine::Random::GetState();
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6};
    const int n = static_cast<int>(expected.size());
    // With seven elements this makes six draws, from Range(0, 7) to Range(5, 7). The last position
    // is left out, as it has nothing left to swap with.
    for (int i = 0; i < n - 1; ++i) std::swap(expected[i], expected[engine::Random::Range(i, n)]);
    const auto afterDraws = engine::Random::GetState();
    engine::Random::SetState(before);

    std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
    UtilsScenix::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Catches what the list cannot show: a further draw of Range(6, 7) has one possible result and
    // would move nothing, yet it could advance the generator.
    EXPECT_EQ(engine::Random::GetState(), afterDraws);
}

TEST_F(ShuffleTest, SameSeedGivesSameOrder) {
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> second = first;
    engine::Random::InitState(77);
    UtilsScenix::Shuffle(first);
    engine::Random::InitState(77);
    UtilsScenix::Shuffle(second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Sorting brings back 1 to 9, so the shuffle neither lost nor doubled an element.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ShuffleTest, ElementTypeDoesNotChangeTheOrder) {
    std::vector<int> indices{0, 1, 2, 3, 4};
    std::array<std::string, 5> names{"a", "b", "c", "d", "e"};
    const std::array<std::string, 5> original = names;
    engine::Random::InitState(9);
    UtilsScenix::Shuffle(indices);
    engine::Random::InitState(9);
    UtilsScenix::Shuffle(names);
    // The indices start in order, so after the shuffle indices[i] is the old place of the item now
    // at i. The names, shuffled from the same seed, must have moved the same way. For example, if
    // indices[0] is 3, names[0] must be "d".
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], original[indices[i]]);
}

// --- Grid flips ---

TEST(GridFlipTest, FlipXReversesRowsAndLeavesSourceAlone) {
    const Grid2D<int> grid{{1, 2}, {3, 4}};
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipX(grid), (Grid2D<int>{{3, 4}, {1, 2}}));
    EXPECT_EQ(grid, (Grid2D<int>{{1, 2}, {3, 4}}));
}

TEST(GridFlipTest, FlipYReversesColumnsAndLeavesSourceAlone) {
    const Grid2D<int> grid{{1, 2}, {3, 4}};
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipY(grid), (Grid2D<int>{{2, 1}, {4, 3}}));
    EXPECT_EQ(grid, (Grid2D<int>{{1, 2}, {3, 4}}));
}

TEST(GridFlipTest, NonSquareGridsKeepTheirShape) {
    // Two rows by three columns, so mixing up the two dimensions cannot go unnoticed as it could
    // in a square grid.
    const Grid2D<int> grid{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipX(grid), (Grid2D<int>{{4, 5, 6}, {1, 2, 3}}));
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipY(grid), (Grid2D<int>{{3, 2, 1}, {6, 5, 4}}));
}

TEST(GridFlipTest, EmptyGridsGiveEmptyGrids) {
    // Each grid is flipped along the direction in which it is empty, where the index of the last
    // row or column would be -1.
    const Grid2D<int> noRows(0, 3);
    const Grid2D<int> noCols(2, 0);
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipX(noRows), noRows);
    EXPECT_EQ(UtilsScenix::DeepCloneArrFlipY(noCols), noCols);
}

TEST(GridFlipTest, PointerElementsAreSharedNotCloned) {
    const Grid2D<std::shared_ptr<int>> grid{{std::make_shared<int>(1), std::make_shared<int>(2)}};
    const auto flipped = UtilsScenix::DeepCloneArrFlipY(grid);
    // Shared pointers compare by address, so a copy of the number behind them would fail here even
    // with an equal value.
    EXPECT_EQ(flipped(0, 0), grid(0, 1));
    EXPECT_EQ(flipped(0, 1), grid(0, 0));
}

// --- RoundFloat ---

struct RoundCase {
    float value;
    // Decimal places to keep; a negative count rounds left of the point, so -2 means whole
    // hundreds.
    int digits;
    float expected;
};

class RoundFloatTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundFloatTest, RoundsHalvesToEven) {
    const RoundCase& c = GetParam();
    // An exact comparison: the result has to be the very float that the expected literal stands
    // for, such as 1.2f.
    EXPECT_EQ(UtilsScenix::RoundFloat(c.value, c.digits), c.expected) << c.value << " to " << c.digits << " digits";
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundFloatTest,
                         ::testing::Values(RoundCase{2.5f, 0, 2.0f},       //
                                           RoundCase{3.5f, 0, 4.0f},       //
                                           RoundCase{-2.5f, 0, -2.0f},     //
                                           RoundCase{-3.5f, 0, -4.0f},     //
                                           RoundCase{0.5f, 0, 0.0f},       //
                                           RoundCase{2.4f, 0, 2.0f},       //
                                           RoundCase{2.6f, 0, 3.0f},       //
                                           RoundCase{1.25f, 1, 1.2f},      //
                                           RoundCase{0.375f, 2, 0.38f},    //
                                           RoundCase{3.14159f, 2, 3.14f},  //
                                           RoundCase{1234.0f, -2, 1200.0f},
                                           RoundCase{1250.0f, -2, 1200.0f}),
    test::CaseNames([](const RoundCase& c) { return test::Words(c.value, "digits", c.digits); }));

}  // namespace
}  // namespace tavimo

namespace tavimo {
namespace {

class AlphaTest : public test::EngineFixture {};

TEST_F(AlphaTest, SetsOnlyTheAlphaAndIgnoresNullTargets) {
    auto& go = scene->CreateGameObject("ui");
    auto& text = go.AddComponent<engine::Text>();
    // The three colour channels differ from one another, so a channel that is swapped or
    // overwritten shows up in the comparison.
    text.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto& image = go.AddComponent<engine::Image>();
    image.SetColor({0.9f, 0.8f, 0.7f, 0.5f});

    UtilsScenix::SetTextAlpha(&text, 0.25f);
    UtilsScenix::SetImageAlpha(&image, 0.0f);
    EXPECT_EQ(text.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(image.GetColor(), (engine::Color{0.9f, 0.8f, 0.7f, 0.0f}));
    EXPECT_NO_THROW(UtilsScenix::SetTextAlpha(nullptr, 1.0f));
    EXPECT_NO_THROW(UtilsScenix::SetImageAlpha(nullptr, 1.0f));
}

}  // namespace
}  // namespace tavimo
