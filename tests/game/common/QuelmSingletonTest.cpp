/*
 * Checks that a manager type has one live instance: a duplicate removes itself, a lookup creates a
 * missing manager, and a destroyed one is replaced. Destruction takes effect at a Tick, so the
 * tests tick before they look for what is gone.
 */
#include <gtest/gtest.h>

#include "Scripts/Framework/QuelmSingleton.h"
#include "Scripts/Game/Common/GameRater.h"
#include "tests/support/EngineFixture.h"

namespace tavimo {
namespace {

struct CountingManager : QuelmSingleton<CountingManager> {
    static inline int ownSteps = 0;
    void Awake() override {
        // A duplicate gets false here and must return at once; otherwise ownSteps would reach 2 in
        // the first test.
        if (!RegisterSingleton()) return;
        ++ownSteps;
    }
};

class QuelmSingletonTest : public test::EngineFixture {};

TEST_F(QuelmSingletonTest, ASecondInstanceDestroysItsOwnObjectAndSkipsItsSteps) {
    // The counter is static and outlives a test, so it is cleared first.
    CountingManager::ownSteps = 0;
    auto& first = scene->CreateGameObject("first").AddComponent<CountingManager>();
    auto& second = scene->CreateGameObject("second");
    second.AddComponent<CountingManager>();
    EXPECT_TRUE(second.IsDestroyPending());
    EXPECT_EQ(CountingManager::ownSteps, 1);
    Tick();
    EXPECT_EQ(scene->Find("second"), nullptr);
    EXPECT_EQ(&CountingManager::Instance(), &first);
}

TEST_F(QuelmSingletonTest, ALookupCreatesAManagerWhenTheSceneHasNone) {
    GameRater& rater = GameRater::Instance();
    EXPECT_EQ(rater.GetGameObject().GetName(), "GameRater (Singleton)");
    EXPECT_EQ(rater.GetGameObject().GetParent(), nullptr);
    EXPECT_EQ(&GameRater::Instance(), &rater);
    EXPECT_EQ(scene->FindObjectsOfType<GameRater>().size(), 1u);
}

TEST_F(QuelmSingletonTest, ADestroyedInstanceIsReplacedOnTheNextLookup) {
    GameRater& old = GameRater::Instance();
    engine::Ref<GameRater> oldRef(&old);
    engine::Destroy(old.GetGameObject());
    Tick();
    EXPECT_FALSE(oldRef);
    GameRater& fresh = GameRater::Instance();
    EXPECT_EQ(fresh.GetGameObject().GetName(), "GameRater (Singleton)");
    // One root means the old object has gone and the lookup made a single replacement.
    EXPECT_EQ(scene->GetRootCount(), 1);
}

}  // namespace
}  // namespace tavimo
