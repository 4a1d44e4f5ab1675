/*
 * Exercises the icons that fly to the goal image when balls are collected. TriggerStarsCollectEfx
 * reuses free icons or creates new ones, and each icon passes through Waiting, Collecting and
 * Collected before the pool takes it back. Some tests let frames run and watch timing and reuse;
 * others put one icon into Collecting by hand, write the engine clock themselves and call Update
 * directly, so that the curves are read at an exact fraction of the flight. Screen size and
 * platform are static state shared with other tests, so the fixture puts both back when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Goal/GoalCollectEfxManager.h"
#include "Scripts/Game/Goal/GoalLogicManager.h"
#include "app/scene/GoalInterface.h"
#include "app/scene/UiElements.h"
#include "engine/platform/window/Application.h"
#include "engine/platform/window/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/GameFixture.h"

namespace tavimo {
namespace {

using engine::HapticTypes;
using State = GoalCollectImgState;

// One pool on a 1080 × 1920 canvas, its goal image 800 units above the centre, and a camera
// that shows the board's origin at the centre of the screen.
class GoalCollectEfxManagerTest : public test::GameFixture {
protected:
    GoalCollectEfxManagerTest() {
        // The pop-out distances expected below are fractions of this width: 0.12 × 1080 = 129.6
        // units at scale 1.
        engine::Screen::SetSize(1080, 1920);
        GoalInterface::BuildIconTemplate(icon.Root(), {1, 0, 0, 1});
        auto& cameraGo = scene->CreateGameObject("Main Camera");
        cameraGo.GetTransform().SetPosition({0.0f, 0.0f, -20.0f});
        cameraGo.AddComponent<engine::Camera>().isMain = true;
        auto& canvas = scene->CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        pool = &UiElements::Stretched(canvas, "GoalCollectEfx").AddComponent<GoalCollectEfxManager>();
        pool->GoalImgGO = &UiElements::Element(canvas, "GoalImg", {0.5f, 0.5f}, {0.0f, 800.0f}, {100.0f, 100.0f});
        pool->GoalCollectImgPrefab = &icon.Root();
        Tick();
    }
    // The platform is put back here, not in the test that changes it, so that an ASSERT leaving
    // that test early cannot pass Android on to the next one.
    ~GoalCollectEfxManagerTest() override {
        engine::Screen::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    // A snapshot of the active list, so a test can go on watching its icons after the pool has
    // moved them to the free list.
    std::vector<GoalCollectImgManager*> Icons() const {
        std::vector<GoalCollectImgManager*> icons;
        for (auto& ref : pool->ActiveGoalCollectImgMgrs) icons.push_back(ref.Get());
        return icons;
    }
    // An icon made by hand rather than by a launch: it has no RectTransform, and TriggerEfx can be
    // called on it with chosen points.
    GoalCollectImgManager& Loose() { return pool->GetGameObject().CreateChild("icon").AddComponent<GoalCollectImgManager>(); }

    engine::Template icon{"GoalCollectImg"};
    GoalCollectEfxManager* pool = nullptr;
};

TEST_F(GoalCollectEfxManagerTest, ALaunchOfThreeCreatesThreeIconsThatSetOffAFifthOfASecondApart) {
    const double launch = engine::Time::timeAsDouble;
    // The third argument spaces the icons: at 1.0 icon i waits i × 0.2 s, at 0.0 they all leave
    // together. The fourth is the pop-out scale.
    pool->TriggerStarsCollectEfx(3, {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f, true);
    EXPECT_EQ(pool->GetGameObject().GetChildCount(), 3);
    EXPECT_TRUE(pool->FreeGoalCollectImgMgrs.empty());
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    const float delays[] = {0.0f, 0.2f, 0.4f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(icons[i]->EfxDelay, delays[i]);
        EXPECT_EQ(icons[i]->CurGoalCollectImgState, State::Waiting);
        // The start may lie up to 20 units off the projected point, so only its distance is
        // bounded, while the end point must match closely.
        EXPECT_LE(glm::length(icons[i]->EfxStartPos), 20.0f) << "near the canvas point of the board's origin";
        EXPECT_TRUE(test::VecNear(icons[i]->EfxEndPos, glm::vec2(0.0f, 800.0f), 1e-3f));
        EXPECT_EQ(icons[i]->EfxPopOutPos, icons[i]->EfxStartPos) << "no pop-out at scale 0";
        EXPECT_FALSE(icons[i]->GoalImg->GetGameObject().IsActiveSelf()) << "hidden while waiting";
    }
    // A negative entry means "not seen flying yet", so only the first frame in Collecting is
    // recorded for each icon.
    std::vector<double> setOff(3, -1.0);
    // Half a second is late enough for the last icon, due at 0.4 s, and early enough that the
    // first is still in flight for the checks below.
    while (engine::Time::timeAsDouble < launch + 0.5) {
        Tick();
        for (size_t i = 0; i < 3; ++i)
            if (setOff[i] < 0 && icons[i]->CurGoalCollectImgState == State::Collecting) setOff[i] = engine::Time::timeAsDouble - launch;
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(setOff[i], delays[i]) << i;
        // A state change shows only on a frame, so an icon may set off up to one frame late; the
        // extra half frame absorbs rounding.
        EXPECT_LT(setOff[i], delays[i] + 1.5 * kFrame) << i;
        EXPECT_TRUE(icons[i]->GoalImg->GetGameObject().IsActiveSelf()) << "shown while flying";
    }
    EXPECT_TRUE(pool->HasActiveEfxs());
}

// One icon per ball collected, from the pool of the ball's type, even past what the goal
// still wanted; a type without a pool still counts.
TEST_F(GoalCollectEfxManagerTest, AGoalCollectionLaunchesOneIconPerBallFromItsTypesPool) {
    auto& logic = scene->CreateGameObject("GoalLogicManager").AddComponent<GoalLogicManager>();
    // The list is indexed by ball type: type 0 has a null pool, type 1 has the fixture's, and type
    // 4 lies past the end.
    logic.GoalCollectEfxMgrs = {nullptr, pool};
    logic.CurGoalMeta = std::make_shared<GoalMeta>(
        std::vector<GoalMeta::EntryPtr>{std::make_shared<GoalMetaEntry>(1, 2), std::make_shared<GoalMetaEntry>(4, 9)});
    ASSERT_TRUE(logic.OnCollectBlockType(1, 3, {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(pool->ActiveGoalCollectImgMgrs.size(), 3u);
    ASSERT_TRUE(logic.OnCollectBlockType(4, 2, {}));
    EXPECT_EQ(pool->ActiveGoalCollectImgMgrs.size(), 3u) << "type 4 has no pool";
    // 9 wanted less 2 collected leaves 7, counted within the call itself, as no frame has run
    // since.
    EXPECT_EQ(logic.CurGoalMeta->Entries[1]->RemainingCt, 7);
}

// The icon leaves the straight line sideways only, by 50 units per unit of its swing curve.
TEST_F(GoalCollectEfxManagerTest, TheFlightSwingsSidewaysByFiftyUnitsPerUnitOfTheSwingCurve) {
    pool->TriggerStarsCollectEfx(1, {}, 1.0f, 0.0f, true);
    GoalCollectImgManager& img = *Icons().front();
    const auto* rect = img.GetGameObject().GetComponent<engine::RectTransform>();
    img.SetCurGoalCollectImgState(State::Collecting);
    // Written after the state change, so that zero stands whatever the change records. Elapsed
    // time then equals Time::time, and t × CollectDuration puts the flight exactly at fraction t.
    img.StateStartTime = 0.0f;
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        engine::Time::time = t * GoalCollectImgManager::CollectDuration;
        img.Update();
        // Only the progress along the line is clamped to 0 to 1; the swing below is used as the
        // curve gives it.
        const float along = std::clamp(img.CollectPosCurve.Evaluate(t), 0.0f, 1.0f);
        const glm::vec2 onLine = img.EfxPopOutPos + along * (img.EfxEndPos - img.EfxPopOutPos);
        const float swing = img.CollectPosXCurve.Evaluate(t);
        // With a flat curve the next check would pass even if the icon never swung, so the curve
        // itself is checked first.
        ASSERT_GT(std::abs(swing), 0.1f) << "the icon's swing curve is not flat at " << t;
        EXPECT_TRUE(test::VecNear(rect->anchoredPosition - onLine, glm::vec2(50.0f * swing, 0.0f), 1e-3f)) << "at " << t;
    }
}

TEST_F(GoalCollectEfxManagerTest, ThePoolGrowsOnlyByTheIconsStillFlying) {
    pool->TriggerStarsCollectEfx(3, {}, 1.0f, 0.0f, true);
    RunFor(1.5);
    EXPECT_FALSE(pool->HasActiveEfxs());
    EXPECT_EQ(pool->FreeGoalCollectImgMgrs.size(), 3u);
    // Two of the three free icons go out again, so no child is added and one is left for the
    // launch of three that follows.
    pool->TriggerStarsCollectEfx(2, {}, 1.0f, 0.0f, true);
    EXPECT_EQ(pool->GetGameObject().GetChildCount(), 3);
    pool->TriggerStarsCollectEfx(3, {}, 1.0f, 0.0f, true);
    EXPECT_EQ(pool->GetGameObject().GetChildCount(), 5) << "one free icon plus two new";
    EXPECT_EQ(pool->ActiveGoalCollectImgMgrs.size(), 5u);
}

TEST_F(GoalCollectEfxManagerTest, TheFlightAtExactlyItsDurationIsStillAnimatedAndLandsTheFrameAfter) {
    pool->TriggerStarsCollectEfx(1, {}, 1.0f, 0.0f, true);
    GoalCollectImgManager& img = *Icons().front();
    img.SetCurGoalCollectImgState(State::Collecting);
    img.StateStartTime = 0.0f;
    const auto* rect = img.GetGameObject().GetComponent<engine::RectTransform>();

    // The flight ends only when the elapsed time exceeds the duration; at equality the curves are
    // still read, at t = 1.
    engine::Time::time = GoalCollectImgManager::CollectDuration;
    img.Update();
    EXPECT_EQ(img.CurGoalCollectImgState, State::Collecting);
    EXPECT_TRUE(test::VecNear(rect->anchoredPosition, img.EfxEndPos, 1e-3f)) << "the curves' end, t = 1";
    EXPECT_TRUE(test::VecNear(img.GetTransform().GetLocalScale(), glm::vec3(0.7f), 1e-5f)) << "the scale curve's end";

    engine::Time::time += kFrame;
    img.Update();
    EXPECT_EQ(img.CurGoalCollectImgState, State::Collected);
    EXPECT_EQ(rect->anchoredPosition, img.EfxEndPos);
    // The flight's curve leaves the icon at 0.7, and landing puts it back to full size, so a
    // reused icon does not start out shrunken.
    EXPECT_EQ(img.GetTransform().GetLocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(img.GoalImg->GetGameObject().IsActiveSelf());
}

TEST_F(GoalCollectEfxManagerTest, RotationFollowsItsCurveOnlyWhenEnabled) {
    for (bool enabled : {true, false}) {
        pool->TriggerStarsCollectEfx(1, {}, 1.0f, 0.0f, true);
        // No frame runs between the passes, so the first icon is still active in the second pass
        // and the new one is at the back.
        GoalCollectImgManager& img = *Icons().back();
        img.EnableRotation = enabled;
        // Starting from the identity makes the measured angle the flight's own turn.
        img.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        img.SetCurGoalCollectImgState(State::Collecting);
        img.StateStartTime = 0.0f;
        engine::Time::time = 0.5f * GoalCollectImgManager::CollectDuration;
        img.Update();
        const float angle = glm::degrees(glm::angle(img.GetTransform().GetLocalRotation()));
        EXPECT_NEAR(angle, enabled ? 90.0f : 0.0f, 1e-3f) << "a quarter turn halfway; enabled " << enabled;
    }
}

TEST_F(GoalCollectEfxManagerTest, ThePopOutPointLiesAwayFromTheGoalImage) {
    struct Case {
        glm::vec2 start, end;
        float scale;
        glm::vec2 offset;  // EfxPopOutPos − EfxStartPos
    };
    // The offset is 0.12 × scale × 1080 units, pointing from the end towards the start. In the
    // second case the goal lies to the left, so the icon pops 0.06 × 1080 = 64.8 units to the
    // right. When start and end coincide there is no direction to normalise, and the offset must
    // be zero.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 800.0f}, 1.0f, {0.0f, -0.12f * 1080.0f}},
        {{300.0f, 0.0f}, {0.0f, 0.0f}, 0.5f, {0.06f * 1080.0f, 0.0f}},
        {{100.0f, 100.0f}, {100.0f, 100.0f}, 1.0f, {0.0f, 0.0f}},  // no direction at all
        {{0.0f, 0.0f}, {0.0f, 800.0f}, 0.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        GoalCollectImgManager& img = Loose();
        img.TriggerEfx(0.0f, c.start, c.end, c.scale, true);
        EXPECT_LE(glm::length(img.EfxStartPos - c.start), 20.0f);
        // The tight tolerance also shows that the direction comes from the start as passed in: one
        // taken from the shifted EfxStartPos would be slightly turned.
        EXPECT_TRUE(test::VecNear(img.EfxPopOutPos - img.EfxStartPos, c.offset, 1e-3f)) << c.start.x << " " << c.scale;
        EXPECT_EQ(img.GetGameObject().GetComponent<engine::RectTransform>(), nullptr) << "a bare icon moves nothing";
    }
}

TEST_F(GoalCollectEfxManagerTest, IconsLandingTogetherComeBackOnConsecutiveFramesEachWithAHaptic) {
    struct Case {
        engine::RuntimePlatform platform;
        HapticTypes haptic;
    };
    for (const Case& c : {Case{engine::RuntimePlatform::LinuxPlayer, HapticTypes::Selection},
                          Case{engine::RuntimePlatform::Android, HapticTypes::LightImpact}}) {
        engine::Application::SetPlatform(c.platform);
        haptics->Clear();
        // The second pass reuses the two icons the first gave back, so the free list is empty
        // again and the same counts hold.
        pool->TriggerStarsCollectEfx(2, {}, 0.0f, 0.0f, true);  // no delay between them
        const auto icons = Icons();
        while (icons[0]->CurGoalCollectImgState != State::Collected) Tick();
        EXPECT_EQ(icons[1]->CurGoalCollectImgState, State::Collected);
        // Landing alone plays nothing; the haptic comes when the pool takes the icon back.
        EXPECT_TRUE(haptics->Played().empty());
        std::vector<size_t> freeAfterFrame;
        for (int frame = 0; frame < 3; ++frame) {
            Tick();
            freeAfterFrame.push_back(pool->FreeGoalCollectImgMgrs.size());
        }
        // One icon returns per frame, and the third frame shows that nothing more follows.
        EXPECT_EQ(freeAfterFrame, (std::vector<size_t>{1, 2, 2}));
        EXPECT_EQ(haptics->Played(), (std::vector<HapticTypes>{c.haptic, c.haptic}));
        EXPECT_EQ(pool->FreeGoalCollectImgMgrs.front().Get(), icons[0]) << "in the order they were launched";
    }
}

TEST_F(GoalCollectEfxManagerTest, NothingIsLaunchedWhileTakingVideos) {
    Constants::EnableTakingVideos = true;
    pool->TriggerStarsCollectEfx(2, {}, 1.0f, 0.0f, true);
    // The switch is static, so it is put back before anything is checked.
    Constants::EnableTakingVideos = false;
    EXPECT_EQ(pool->GetGameObject().GetChildCount(), 0);
}

}  // namespace
}  // namespace tavimo
