/*
 * Checks what the level-complete and level-failed panels show for a given level index. The fixture
 * builds both panels by hand with just the children and texts they use. A case stores the index in
 * LocalDataManager, calls both panels' handlers and compares the shown variant and the captions.
 * The index has to be stored before the handlers run, since they take it from there.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

class LevelPanelsTest : public test::GameFixture {
protected:
    LevelPanelsTest() {
        auto& panel = scene->CreateGameObject("LevelCompleteUI");
        complete = &panel.AddComponent<LevelCompleteManager>();
        complete->TutorialGo = &panel.CreateChild("Tutorial");
        complete->LvlCompleteGo = &panel.CreateChild("LvlComplete");
        complete->LevelText = &panel.CreateChild("LevelText").AddComponent<engine::Text>();
        // A marker text that no level produces: if it is still there afterwards, the panel did not
        // write the caption.
        complete->LevelText->SetText("untouched");
        auto& failedPanel = scene->CreateGameObject("LevelFailedUI");
        failed = &failedPanel.AddComponent<LevelFailManager>();
        failed->LevelText = &failedPanel.CreateChild("LevelText").AddComponent<engine::Text>();
    }
    static void PlayLevel(std::int32_t idx) { LocalDataManager::Instance().SetCurLevelIdx(idx); }

    LevelCompleteManager* complete = nullptr;
    LevelFailManager* failed = nullptr;
};

// Indexes count from 0 and captions from 1, so 11 reads "Level 12". A negative index is a
// tutorial; the failed panel still adds one to it, so -3 gives "Level -2".
struct PanelCase {
    std::int32_t idx;
    bool tutorialShown;
    std::string completeCaption;
    std::string failedCaption;
};
// GoogleTest finds this by argument lookup and prints the index on a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << "index " << c.idx; }

class PanelCaptionTest : public LevelPanelsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelCaptionTest, PanelsShowTheVariantAndTheLevelNumberOfTheIndex) {
    const PanelCase& c = GetParam();
    PlayLevel(c.idx);
    complete->OnLvlComplete();
    failed->OnLevelFailed();
    EXPECT_EQ(complete->TutorialGo->IsActiveSelf(), c.tutorialShown);
    // Exactly one of the two variants may be visible, so the second is expected to be the opposite
    // of the first.
    EXPECT_EQ(complete->LvlCompleteGo->IsActiveSelf(), !c.tutorialShown);
    EXPECT_EQ(complete->LevelText->GetText(), c.completeCaption);
    EXPECT_EQ(failed->LevelText->GetText(), c.failedCaption);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelCaptionTest,
                         ::testing::Values(PanelCase{0, false, "Level 1", "Level 1"},
                                           PanelCase{11, false, "Level 12", "Level 12"},
                                           // a tutorial keeps the complete caption as it was
                                           PanelCase{-1, true, "untouched", "Level 0"},
                                           PanelCase{-3, true, "untouched", "Level -2"}),
    test::CaseNames([](const PanelCase& c) { return test::Words("level", c.idx); }));

}  // namespace
}  // namespace tavimo
