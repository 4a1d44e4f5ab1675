#include <gtest/gtest.h>

#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/ui/Text.h"
#include "engine/platform/Application.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

struct BuildCase {
    const char* version;
    bool movesShown;
};
void PrintTo(const BuildCase& c, std::ostream* os) { *os << "version " << c.version; }

class TopBarTest : public test::GameFixture, public ::testing::WithParamInterface<BuildCase> {};

// The moves counter ends no level, so a player never sees it; development builds show it,
// and it counts in both.
TEST_P(TopBarTest, TheMovesCounterIsShownOnlyInDevelopmentBuilds) {
    engine::Application::SetVersion(GetParam().version);
    const MainScene::Managers game = LaunchIntoPlay();
    const engine::Text& moves = *game.localData->MovesText;
    EXPECT_EQ(moves.GetGameObject().IsActiveInHierarchy(), GetParam().movesShown);
    EXPECT_EQ(moves.GetText(), "24");
}

INSTANTIATE_TEST_SUITE_P(Cases, TopBarTest,
                         ::testing::Values(BuildCase{"0.0.7", true}, BuildCase{"1.2.0", false}),
                         [](const auto& info) { return std::string(info.param.movesShown ? "Development" : "Release"); });

}  // namespace
}  // namespace tavimo
