/*
 * Drives the goal panel through the events it listens to and reads the result off its lines.
 * DrawGoal stores a goal in the logic manager and emits OnGoalMetaInit, which shows one line per
 * entry; tests then set an entry's DisplayCt and emit OnGoalMetaChanged to have that type's line
 * redrawn. A line follows its count down to zero and then ignores changes until it is initialised
 * again. The last test goes through OnCollectBlockType instead, which covers the delay between
 * collecting and display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Game/Goal/GoalLogicManager.h"
#include "Scripts/Game/Goal/GoalUiManager.h"
#include "app/scene/GoalInterface.h"
#include "app/scene/UiElements.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

// The panel as the main scene builds it, woken in a scene of its own.
class GoalUiManagerTest : public test::GameFixture {
protected:
    GoalUiManagerTest() {
        auto& root = scene->CreateGameObject("Main");
        // Kept inactive while the tree is built, so nothing wakes before the logic manager and the
        // recorders are in place; activating the root at the end wakes everything together.
        root.SetActive(false);
        auto& canvas = root.CreateChild("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        const GameTemplates& t = Content().Templates();
        const GoalInterface goal = GoalInterface::Build(UiElements::Stretched(canvas, "InGameUI"), t.ballColors,
                                                        t.GoalIconTemplates());
        panel = goal.panel;
        logic = &root.CreateChild("GoalLogicManager").AddComponent<GoalLogicManager>();
        for (int type = 0; type < static_cast<int>(panel->GoalUiEntryMgrs.size()); ++type) {
            auto& recorder = Line(type).GetGameObject().AddComponent<test::HookRecorder>();
            recorder.label = std::to_string(type);
            // All recorders write to one log, so the order of hooks can be compared across lines.
            recorder.log = &hooks;
        }
        root.SetActive(true);
    }

    GoalUiEntryManager& Line(int type) { return *panel->GoalUiEntryMgrs.at(static_cast<size_t>(type)); }
    static bool Shown(const engine::Component* c) { return c->GetGameObject().IsActiveSelf(); }
    // Counts every trigger fired so far, so the expected numbers add up over a test.
    static int Pops(GoalUiEntryManager& line) { return static_cast<int>(line.TargetTextAnimator->GetFiredTriggers().size()); }

    void DrawGoal(std::vector<GoalMeta::EntryPtr> entries) {
        // The goal is stored before it is announced, so a listener that reads CurGoalMeta during
        // the event finds the new one.
        logic->CurGoalMeta = std::make_shared<GoalMeta>(std::move(entries));
        logic->OnGoalMetaInit.Emit(*logic->CurGoalMeta);
    }

    GoalUiManager* panel = nullptr;
    GoalLogicManager* logic = nullptr;
    std::vector<std::string> hooks;
};

TEST_F(GoalUiManagerTest, TheSceneHasOneHiddenLinePerBallTypeOfThePalette) {
    ASSERT_EQ(panel->GoalUiEntryMgrs.size(), Content().Templates().ballColors.size());
    for (int type = 0; type < 5; ++type) EXPECT_FALSE(Shown(&Line(type))) << type;
}

TEST_F(GoalUiManagerTest, ADrawnGoalShowsItsLinesInEntryOrderWithTheirCounts) {
    DrawGoal({std::make_shared<GoalMetaEntry>(3, 7), std::make_shared<GoalMetaEntry>(0, 9)});
    EXPECT_EQ(hooks, (std::vector<std::string>{"3:Awake", "3:OnEnable", "0:Awake", "0:OnEnable"}));
    for (int type : {1, 2, 4}) EXPECT_FALSE(Shown(&Line(type))) << type;
    EXPECT_EQ(Line(3).TargetText->GetText(), "7");
    EXPECT_EQ(Line(0).TargetText->GetText(), "9");
    EXPECT_TRUE(Shown(Line(0).TargetTextImg.Get()));
    EXPECT_FALSE(Line(0).TickImgGO->IsActiveSelf());
    EXPECT_FALSE(Shown(Line(0).GlowImg.Get()));

    DrawGoal({std::make_shared<GoalMetaEntry>(1, 5)});
    EXPECT_FALSE(Shown(&Line(3))) << "a new goal hides the old lines";
    EXPECT_TRUE(Shown(&Line(1)));
}

TEST_F(GoalUiManagerTest, ALineCountsDownAndIsDoneAtZero) {
    DrawGoal({std::make_shared<GoalMetaEntry>(2, 6)});
    GoalMetaEntry& entry = *logic->CurGoalMeta->Entries[0];
    GoalUiEntryManager& line = Line(2);

    // Only DisplayCt is changed, and the text follows it: the line shows this count, not
    // RemainingCt.
    entry.DisplayCt = 4;
    logic->OnGoalMetaChanged.Emit(*logic->CurGoalMeta, 2);
    EXPECT_EQ(line.TargetText->GetText(), "4");
    EXPECT_EQ(Pops(line), 1);
    EXPECT_EQ(line.TargetTextAnimator->GetFiredTriggers().back().name, "TriggerPop");
    EXPECT_FALSE(line.TickImgGO->IsActiveSelf());
    EXPECT_FALSE(line.IsTargetCleared);

    entry.DisplayCt = 0;
    logic->OnGoalMetaChanged.Emit(*logic->CurGoalMeta, 2);
    EXPECT_TRUE(line.IsTargetCleared);
    EXPECT_TRUE(line.TickImgGO->IsActiveSelf());
    EXPECT_TRUE(Shown(line.GlowImg.Get()));
    EXPECT_FALSE(Shown(line.TargetText.Get()));
    EXPECT_FALSE(Shown(line.TargetTextImg.Get()));
    // Reaching zero pops once more, although the text is hidden in the same step.
    EXPECT_EQ(Pops(line), 2);

    // Raising the count again must not reopen a finished line, and a type without an entry must be
    // ignored.
    entry.DisplayCt = 3;
    logic->OnGoalMetaChanged.Emit(*logic->CurGoalMeta, 2);
    logic->OnGoalMetaChanged.Emit(*logic->CurGoalMeta, 4);  // not in the goal
    EXPECT_EQ(line.TargetText->GetText(), "0") << "a done line changes no more";
    EXPECT_EQ(Pops(line), 2);
    EXPECT_TRUE(line.TickImgGO->IsActiveSelf());

    line.Init(entry);
    EXPECT_FALSE(line.IsTargetCleared) << "until the next goal";
    // Init takes the entry's present DisplayCt, 3, not the 6 the goal began with.
    EXPECT_EQ(line.TargetText->GetText(), "3");
}

TEST_F(GoalUiManagerTest, ACollectionReachesThePanelAfterItsDelay) {
    DrawGoal({std::make_shared<GoalMetaEntry>(1, 2)});
    ASSERT_TRUE(logic->OnCollectBlockType(1, 2, {0.0f, 0.0f, 0.0f}));
    // The two runs bracket the delay: the count is still 2 after 0.75 s and has reached zero by
    // 0.85 s.
    RunFor(0.75);
    EXPECT_EQ(Line(1).TargetText->GetText(), "2");
    RunFor(0.1);
    EXPECT_TRUE(Line(1).IsTargetCleared);
    EXPECT_TRUE(Line(1).TickImgGO->IsActiveSelf());
}

}  // namespace
}  // namespace tavimo
