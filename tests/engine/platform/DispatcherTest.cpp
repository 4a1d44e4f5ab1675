/*
 * Exercises the queue that carries work to the main thread. Items are posted with a game time, and
 * a pump runs those that are due on the calling thread. The tests set the time by hand and log
 * names into a list, so both the order and the moment of running can be checked. Queue and time
 * are static, hence the resets on both sides of each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {

class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() {
        Time::Reset();
        MainThreadDispatcher::Reset();
    }
    ~DispatcherTest() override {
        MainThreadDispatcher::Reset();
        Time::Reset();
    }

    static void PumpAt(double t) {
        Time::timeAsDouble = t;
        MainThreadDispatcher::Pump();
    }

    // The name is copied into the closure because the item runs after this call has returned; the
    // fixture has to outlive the queued item.
    std::function<void()> Note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }

    std::vector<std::string> ran;
};

// The posting order c, a, d, b is mixed on purpose: a and b share the time 0.1 and must keep their
// posting order, c follows at 0.2, and d waits for 0.3.
TEST_F(DispatcherTest, RunsDueItemsInTimeThenPostingOrder) {
    MainThreadDispatcher::PostAt(0.2, Note("c"));
    MainThreadDispatcher::PostAt(0.1, Note("a"));
    MainThreadDispatcher::PostAt(0.3, Note("d"));
    MainThreadDispatcher::PostAt(0.1, Note("b"));
    PumpAt(0.05);
    EXPECT_TRUE(ran.empty());
    PumpAt(0.2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"})) << "an item due exactly now runs";
    PumpAt(0.3);
    EXPECT_EQ(ran.back(), "d");
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, ItemsPostedDuringAPumpWaitForTheNextOne) {
    MainThreadDispatcher::PostAt(0.0, [this] {
        ran.push_back("first");
        // Due at -1.0, so it is overdue from the start, yet it must not join the pump in progress;
        // otherwise an item that reposts itself could keep a pump from ending.
        MainThreadDispatcher::PostAt(-1.0, Note("posted inside"));
    });
    MainThreadDispatcher::PostAt(0.0, Note("second"));
    PumpAt(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    PumpAt(0.0);
    EXPECT_EQ(ran.back(), "posted inside");
}

TEST_F(DispatcherTest, PostAfterCountsFromTheCurrentGameTime) {
    Time::timeAsDouble = 1.0;
    MainThreadDispatcher::PostAfter(0.5, Note("later"));
    PumpAt(1.49);
    EXPECT_TRUE(ran.empty());
    PumpAt(1.5);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DispatcherTest, AThrowingItemLeavesTheRestQueued) {
    MainThreadDispatcher::PostAt(0.0, [] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::PostAt(0.0, Note("after"));
    EXPECT_THROW(PumpAt(0.0), std::runtime_error);
    EXPECT_TRUE(ran.empty());
    // The throwing item left the queue before the exception got out, so this pump reaches the next
    // one instead of throwing again.
    PumpAt(0.0);
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(DispatcherTest, ResetDropsEverythingQueued) {
    MainThreadDispatcher::PostAt(0.0, Note("dropped"));
    MainThreadDispatcher::Reset();
    PumpAt(1.0);
    EXPECT_TRUE(ran.empty());
}

TEST_F(DispatcherTest, WorkPostedFromAnotherThreadRunsOnThePumpingThread) {
    std::thread::id ranOn;
    std::thread worker([&] { MainThreadDispatcher::PostAt(0.0, [&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure that the item is queued before the pump; ranOn is then written on
    // this thread.
    worker.join();
    PumpAt(0.0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DispatcherTest, ANanTimeRunsAtTheNextPump) {
    MainThreadDispatcher::PostAt(0.5, Note("timed"));
    // A NaN compares false with any time and has no place in an ordering, so it needs a rule of
    // its own: it counts as due, while the item at 0.5 still waits.
    MainThreadDispatcher::PostAt(std::numeric_limits<double>::quiet_NaN(), Note("nan"));
    PumpAt(0.0);
    EXPECT_EQ(ran, std::vector<std::string>{"nan"});
}

}  // namespace
}  // namespace engine
