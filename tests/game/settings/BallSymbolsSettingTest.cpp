#include <gtest/gtest.h>

#include <cmath>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallSymbol.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "engine/core/Transform.h"
#include "engine/platform/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

class BallSymbolsSettingTest : public test::GameFixture {
protected:
    // Every ball on the board of the first level and whether it shows its symbol.
    std::vector<bool> SymbolsShown() const {
        std::vector<bool> shown;
        for (const auto& ball : BallsManager::Instance().GetBalls())
            shown.push_back(ball->GetComponentInChildren<engine::SpriteRenderer>(true)->IsEnabled());
        return shown;
    }
};

// Off on a fresh install; switched on, every ball shows it at once and the choice survives
// a relaunch.
TEST_F(BallSymbolsSettingTest, SymbolsAreOffUntilSwitchedOnAndTheChoiceIsKept) {
    LaunchIntoPlay();
    Tick(2);
    ASSERT_FALSE(SymbolsShown().empty());
    EXPECT_EQ(SymbolsShown(), std::vector<bool>(SymbolsShown().size(), false));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ball_symbols"));

    BallSymbolsSetting::Instance().ToggleSymbols();
    EXPECT_EQ(SymbolsShown(), std::vector<bool>(SymbolsShown().size(), true));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ball_symbols"), 1);

    Relaunch();
    Tick(30);
    EXPECT_TRUE(BallSymbolsSetting::Instance().ShowSymbols);
}

// A square turned by a rolling ball would read as another type's diamond.
TEST_F(BallSymbolsSettingTest, AShownSymbolStaysUprightWhileItsBallTurns) {
    LaunchIntoPlay();
    Tick(2);
    BallSymbolsSetting::Instance().ToggleSymbols();
    engine::Transform& ball = BallsManager::Instance().GetBalls().front()->GetTransform();
    ball.SetEulerAngles({0.0f, 0.0f, 90.0f});
    Tick(1);
    const glm::quat symbol = ball.GetGameObject().GetComponentInChildren<BallSymbol>()->GetTransform().GetRotation();
    EXPECT_NEAR(std::abs(symbol.w), 1.0f, 1e-4f);
}

TEST_F(BallSymbolsSettingTest, ABallShowsTheSymbolOfItsTypeModuloTheirCount) {
    auto& go = scene->CreateGameObject("Ball");
    go.AddComponent<Ball>().BallType = 10;
    auto& mark = go.CreateChild("Symbol");
    auto& symbol = mark.AddComponent<BallSymbol>();
    symbol.CurSpriteRenderer = &mark.AddComponent<engine::SpriteRenderer>();
    symbol.Symbols = {"a", "b", "c", "d"};
    symbol.Refresh();
    EXPECT_EQ(symbol.CurSpriteRenderer->sprite, "c");
}

}  // namespace
}  // namespace tavimo
