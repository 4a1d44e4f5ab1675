/*
 * Checks the bounds, repeatability and extreme draws of a generator whose state is global. Tests
 * either seed it and draw, or set a hand-made state so that the very next word is the smallest or
 * the largest there is. The fixture copies the state before each test and puts it back afterwards,
 * so the seeding done here does not reach tests that run later.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

// The next word of xorshift128 is s3 ^ (s3 >> 19) ^ t ^ (t >> 8) with t from s0; with
// s0 = 0 it depends on s3 alone, which lets a test pick the extreme draws.
constexpr Random::State kNextWordZero{0, 1, 2, 0};
// 0xFFFFE000 >> 19 is 0x1FFF, which fills exactly the 13 low bits that s3 leaves at zero, so the
// xor gives 0xFFFFFFFF.
constexpr Random::State kNextWordAllOnes{0, 1, 2, 0xFFFFE000u};

class RandomTest : public ::testing::Test {
protected:
    RandomTest() : saved_(Random::GetState()) {}
    ~RandomTest() override { Random::SetState(saved_); }

private:
    Random::State saved_;
};

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [](std::int32_t seed) {
        Random::InitState(seed);
        std::vector<std::uint32_t> words;
        for (int i = 0; i < 32; ++i) words.push_back(Random::NextWord());
        return words;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    EXPECT_EQ(draw(-7), draw(-7));
}

TEST_F(RandomTest, EqualBoundsReturnMinAndDrawNothing) {
    Random::InitState(1);
    const Random::State before = Random::GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(RandomTest, IntDrawsExcludeMax) {
    Random::SetState(kNextWordAllOnes);
    EXPECT_EQ(Random::Range(0, 3), 2) << "the largest word still lands below max";
    Random::SetState(kNextWordZero);
    EXPECT_EQ(Random::Range(-4, 3), -4);

    // Only four values are possible in 2000 draws, so a bound that is never reached or a stray 2
    // shows up in the set.
    Random::InitState(9);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

TEST_F(RandomTest, FloatDrawsReachBothEnds) {
    Random::SetState(kNextWordZero);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);
    Random::SetState(kNextWordAllOnes);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);

    Random::InitState(3);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.5f, 0.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 0.5f);
    }
}

TEST_F(RandomTest, PointsFallInsideTheUnitCircle) {
    Random::InitState(5);
    bool farFromCentre = false;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 p = Random::InsideUnitCircle();
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f);
        // 0.81 is 0.9 squared: at least one point must lie outside radius 0.9.
        farFromCentre |= r2 > 0.81f;
    }
    EXPECT_TRUE(farFromCentre) << "the whole disc is used, not just its middle";
}

}  // namespace
}  // namespace engine
