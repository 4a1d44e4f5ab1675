// A world told how many balls are to come gives a collider on no dynamic body room to touch
// all of them at once, so that a pile landing on a track allocates nothing; a ball keeps the
// small room it needs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/physics2d/ColliderRecord.h"
#include "engine/physics2d/PhysicsWorld2DImpl.h"
#include "tests/engine/physics2d/Physics2DFixture.h"

namespace tavimo::test {
namespace {

using engine::ColliderRecord;

const ColliderRecord& RecordOf(engine::GameObject& go) {
    const ColliderRecord* record = engine::PhysicsWorld2D::Impl::Find(*go.GetComponent<engine::Collider2D>());
    if (!record) throw std::logic_error(go.GetName() + " has no collider in the world");
    return *record;
}

// Whether the floor was already in the world when the world was told, or joins after.
class TouchRoomTest : public Physics2DFixture, public testing::WithParamInterface<bool> {};

TEST_P(TouchRoomTest, AFloorUnderMoreBallsThanTheUsualRoomKeepsItsList) {
    constexpr int kBalls = 3 * static_cast<int>(ColliderRecord::kTouchesReserved);
    auto& floor = MakeBox({0.0f, 0.0f}, {20.0f, 0.5f}, "floor");
    if (GetParam()) RunFor(0.05);
    world.Reserve(kBalls, kBalls);
    engine::GameObject* last = nullptr;
    for (int i = 0; i < kBalls; ++i) last = &MakeBall({-7.2f + 0.6f * static_cast<float>(i), 0.6f});
    RunFor(0.05);  // all have joined, none has landed yet

    const ColliderRecord& record = RecordOf(floor);
    const engine::ColliderTouch* list = record.touches.data();
    RunFor(1.0);
    ASSERT_EQ(record.touches.size(), static_cast<std::size_t>(kBalls)) << "every ball rests on the floor";
    EXPECT_EQ(record.touches.data(), list) << "the floor's list of touches grew in play";
    EXPECT_LT(RecordOf(*last).touches.capacity(), static_cast<std::size_t>(kBalls))
        << "a ball is given room for a handful of touches, not for every ball";
}

INSTANTIATE_TEST_SUITE_P(Joined, TouchRoomTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "BeforeReserve" : "AfterReserve";
                         });

}  // namespace
}  // namespace tavimo::test
