#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/InlineFunction.h"

namespace {

using Callback = engine::InlineFunction<int(int), 48>;

// Copies and moves keep exactly one live capture per live function, so what a callback
// holds (a Ref, a shared pointer) is released when the tween lets go of it.
TEST(InlineFunctionTest, CapturesLiveAsLongAsTheirFunction) {
    auto held = std::make_shared<int>(5);
    {
        Callback f = [held](int x) { return *held + x; };
        EXPECT_EQ(held.use_count(), 2);
        Callback copy = f;
        EXPECT_EQ(held.use_count(), 3);
        Callback moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(held.use_count(), 3);
        EXPECT_EQ(moved(2), 7);
        f = nullptr;
        EXPECT_EQ(held.use_count(), 2);
        moved = f;
        EXPECT_FALSE(moved);
    }
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
