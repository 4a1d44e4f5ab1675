/*
 * Launches the game into play with the version string of each case already set, then checks that
 * the moves counter reads 24 and that its caption, a sibling found through the counter's parent,
 * is active as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "engine/ui/Text.h"
#include "engine/platform/window/Application.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

struct BuildCase {
    const char* version;
    const char* name;
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter in failure messages.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << "version " << c.version; }

class TopBarTest : public test::GameFixture, public ::testing::WithParamInterface<BuildCase> {};

// The moves counter and its caption show in every build.
TEST_P(TopBarTest, TheMovesCounterIsShownWithItsCaptionInEveryBuild) {
    // Set ahead of the launch, so start-up code that reads the version sees this case's value.
    engine::Application::SetVersion(GetParam().version);
    const MainScene::Managers game = LaunchIntoPlay();
    const engine::Text& moves = *game.localData->MovesText;
    EXPECT_TRUE(moves.GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(moves.GetText(), "24");
    const engine::GameObject* caption = moves.GetGameObject().GetParent()->FindChild("MovesCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->IsActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Cases, TopBarTest,
                         ::testing::Values(BuildCase{"0.0.7", "Development"}, BuildCase{"1.2.0", "Release"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavimo
