#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ball/BallFixture.h"

// The pass table writes each build over the rows of the last one: every row must read as its
// ball reads now, whatever the row held before. Bodies here are in no physics world, so
// they report the velocity a test gives them.

namespace tavimo {
namespace {

class BallsPassTableTest : public test::BallFixture {
protected:
    // The row of `ball` in the last build, field by field against a read of the ball now.
    void ExpectReadAfresh(Ball& ball, int registryIndex, bool eligible) {
        ASSERT_TRUE(table.HasRow(ball));
        const BallsPassTable::Row& row = table[table.RowOf(ball)];
        const BallsPassTable::Row now = BallsPassTable::Read(ball);
        EXPECT_EQ(row.ball, &ball);
        EXPECT_EQ(row.position, now.position);
        EXPECT_EQ(row.speedSquared, now.speedSquared);
        EXPECT_EQ(row.frozen, now.frozen);
        EXPECT_EQ(row.spawning, now.spawning);
        EXPECT_EQ(row.stamp, now.stamp);
        EXPECT_EQ(row.registryIndex, registryIndex);
        EXPECT_EQ(row.eligible, eligible);
    }

    BallsPassTable table;
};

TEST_F(BallsPassTableTest, EveryBuildReadsEveryRowAfresh) {
    Ball& a = PlaceBall({0.0f, 0.0f, 0.0f}, "a");
    Ball& b = PlaceBall({3.0f, 0.0f, 0.0f}, "b");
    Ball& c = PlaceBall({6.0f, 0.0f, 0.0f}, "c");
    for (Ball* ball : {&a, &b, &c}) {
        ball->SetUp(nullptr);
        Settle(*ball);
    }
    a.GetCurRb()->SetVelocity({2.0f, 0.0f});
    b.GetCurRb()->SetVelocity({0.0f, 0.05f});
    table.Build({&a, &b, &c});
    ExpectReadAfresh(a, 0, false);
    ExpectReadAfresh(b, 1, true);
    EXPECT_GT(table[table.RowOf(a)].speedSquared, 0.0f);

    // a is frozen in the first row, whose speed the last build read; b is a fast one now.
    a.MakeKinematic();
    b.GetCurRb()->SetVelocity({0.0f, 3.0f});
    c.GetTransform().SetPosition({7.0f, 1.0f, 0.0f});
    table.Build({&c, &a, &b});
    ExpectReadAfresh(c, 0, true);
    ExpectReadAfresh(a, 1, false);
    ExpectReadAfresh(b, 2, false);
    EXPECT_EQ(table[table.RowOf(a)].speedSquared, 0.0f) << "a frozen ball reads no speed";
    EXPECT_EQ(table.EligibleRows(), std::vector<int>{0});

    table.Build({&b});
    EXPECT_EQ(table.Size(), 1);
    EXPECT_FALSE(table.HasRow(a));
    EXPECT_TRUE(table.EligibleRows().empty());
}

}  // namespace
}  // namespace tavimo
