#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "Scripts/Game/Ball/Ball.h"
#include "Scripts/Game/Ball/BallsSpawner.h"
#include "Scripts/Game/Ball/BallsSpawnerEntry.h"
#include "Scripts/Game/LevelFiles/LevelTemplateBuilder.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelFail/LostHeapView.h"
#include "Scripts/Game/Pin/Pin.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Player/PlayerHandSlot.h"
#include "app/look/BallPalette.h"
#include "app/look/ColourContrast.h"
#include "app/run/GameSession.h"
#include "app/look/GameStyle.h"
#include "app/scene/GameTemplates.h"
#include "app/scene/TrayFrame.h"
#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"
#include "engine/core/Scene.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderRun.h"

namespace tavimo {
namespace {

using test::RenderRun;

const std::string kLevels = std::string(TAVIMO_CONTENT_DIR) + "/levels";
const std::string kScripts = TAVIMO_RENDER_SCRIPTS;
// Past the tutorials: the first regular level is next.
const char* const kTutorialsDone = R"({"pp_levels_cleared": 0})";

RenderRun::Setup Run(const char* prefs, const std::string& script, double captureAt) {
    RenderRun::Setup setup;
    setup.prefsJson = prefs;
    setup.script = script;
    setup.captureAt = captureAt;
    return setup;
}

// Level 003: three cups of mixed colours, a second into play.
RenderRun::Setup LevelInPlay() { return Run(R"({"pp_levels_cleared": 2})", "", 1.0); }
// Won at 6.9 s; the panel is up from 8.0 s and the last confetti has fallen by 10.8 s.
RenderRun::Setup WonLevel() { return Run(kTutorialsDone, kLevels + "/level-001-cup-over-funnel.solution.json", 11.0); }
// The third tutorial, won at 9.1 s: the complete panel's tutorial variant from 10.2 s, the
// confetti gone by 13 s.
RenderRun::Setup WonTutorial() {
    RenderRun::Setup setup = Run("", kLevels + "/tutorial-3-dropper.solution.json", 13.0);
    setup.startLevel = -1;
    return setup;
}
RenderRun::Setup SettingsOpen() { return Run(kTutorialsDone, kScripts + "/open-settings.json", 1.5); }

// Nine balls of one group on one pin: a pull overfills the tray.
RenderRun::Setup LostLevel() {
    // Lost at 2.4 s, the panel up from 2.5 s.
    RenderRun::Setup setup = Run("", kScripts + "/lose.json", 3.0);
    setup.levelFile = std::string(TAVIMO_LEVEL_FIXTURES) + "/scenario/overflow.json";
    setup.startLevel = 0;
    return setup;
}

float Distance(glm::u8vec4 pixel, const engine::Color& c) {
    const glm::vec3 p = glm::vec3(pixel) / 255.0f;
    return glm::length(p - glm::vec3(c.r, c.g, c.b));
}

// The palette entry nearest to a pixel.
int NearestType(glm::u8vec4 pixel, const std::vector<engine::Color>& palette) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(palette.size()); ++i)
        if (Distance(pixel, palette[static_cast<size_t>(i)]) < Distance(pixel, palette[static_cast<size_t>(best)])) best = i;
    return best;
}

glm::ivec2 ToPixel(const glm::vec3& screen) { return {static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y))}; }

// How many pixels of a screen rectangle are much brighter than the dark backdrop: text.
int BrightPixels(const engine::CapturedImage& image, glm::vec2 min, glm::vec2 max) {
    int bright = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
            if (image.AtScreenPoint(x, y).r > 200 && image.AtScreenPoint(x, y).g > 200) ++bright;
    return bright;
}

engine::RectTransform& RectOf(GameSession& session, const std::string& name) {
    engine::GameObject* go = session.GetScene().Find(name);
    if (!go || !go->GetComponent<engine::RectTransform>()) throw std::runtime_error("no element " + name);
    return *go->GetComponent<engine::RectTransform>();
}

// The active element of that name under the active panel root.
engine::RectTransform& RectIn(GameSession& session, const std::string& panel, const std::string& name) {
    engine::GameObject* root = session.GetScene().Find(panel);
    engine::RectTransform* found = nullptr;
    if (root)
        root->ForEachInHierarchy(false, [&](engine::GameObject& go) {
            if (!found && go.GetName() == name) found = go.GetComponent<engine::RectTransform>();
        });
    if (!found) throw std::runtime_error("no element " + name + " in " + panel);
    return *found;
}

// The element's rectangle on screen, for an element that is neither turned nor scaled.
std::pair<glm::vec2, glm::vec2> ScreenRect(const engine::RectTransform& rect) {
    const engine::RectTransform::Rect r = rect.GetRect();
    return {rect.LocalPointToScreenPoint(r.min), rect.LocalPointToScreenPoint(r.max)};
}

TEST(RenderTest, EveryBallShowsItsTypesColourWhereTheCameraProjectsIt) {
    RenderRun run(LevelInPlay());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto& balls = run.App().GetSession().GetManagers().balls->GetBalls();
    ASSERT_GE(balls.size(), 9u);
    GameTemplates palette;
    for (const auto& ball : balls) {
        const glm::ivec2 p = ToPixel(camera->WorldToScreenPoint(ball->GetTransform().GetPosition()));
        const glm::u8vec4 pixel = run.Image().AtScreenPoint(p.x, p.y);
        EXPECT_EQ(NearestType(pixel, palette.ballColors), ball->BallType % 5) << "ball at pixel " << p.x << "," << p.y;
        // The light shades the ball a little; another type's colour is much further off.
        EXPECT_LT(Distance(pixel, palette.ballColors[static_cast<size_t>(ball->BallType % 5)]), 0.3f);
    }
}

glm::u8vec4 PixelAt(const RenderRun& run, const glm::vec3& world) {
    const glm::ivec2 p = ToPixel(engine::Camera::Main()->WorldToScreenPoint(world));
    return run.Image().AtScreenPoint(p.x, p.y);
}

// The tray is one framed body: a dark well at every slot, the body between the wells, the
// lighter bezel at both ends, all where the tray's row of slots is.
TEST(RenderTest, TheTrayIsAFramedBodyWithAWellAtEverySlot) {
    RenderRun run(LevelInPlay());
    const PlayerHand& tray = *run.App().GetSession().GetManagers().tray;
    ASSERT_EQ(tray.Spots.size(), 7u);
    for (std::size_t i = 0; i < tray.Spots.size(); ++i) {
        const glm::vec3 centre = tray.Spots[i]->GetTransform().GetPosition();
        EXPECT_LT(Distance(PixelAt(run, centre), GameStyle::kTrayWell), 0.08f) << "well of slot " << i;
        if (i + 1 == tray.Spots.size()) continue;
        const glm::vec3 between = centre + glm::vec3(PlayerHand::SpotsGap * 0.5f, 0.0f, 0.0f);
        EXPECT_LT(Distance(PixelAt(run, between), GameStyle::kTrayBody), 0.08f) << "body after slot " << i;
    }
    const float halfRow = PlayerHand::SpotsGap * 3.0f + TrayFrame::kWellSize * 0.5f + TrayFrame::kBodyMargin;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 edge = tray.GetTransform().GetPosition() + glm::vec3(side * (halfRow + TrayFrame::kBezelWidth * 0.5f), 0.0f, 0.0f);
        EXPECT_LT(Distance(PixelAt(run, edge), GameStyle::kTrayBezel), 0.12f) << "bezel at side " << side;
        EXPECT_GT(Distance(PixelAt(run, edge + glm::vec3(side * 0.2f, 0.0f, 0.0f)), GameStyle::kTrayBezel), 0.2f) << "beyond the bezel";
    }
    const auto [min, max] = ScreenRect(RectOf(run.App().GetSession(), "LevelText"));
    EXPECT_GT(BrightPixels(run.Image(), min, max), 100) << "caption text in its rectangle";
}

// Every pin ends in a pull ring in the accent colour at the end it slides towards, and has
// none at its other end.
TEST(RenderTest, EveryPinShowsItsGripAtTheEndItIsPulledTowards) {
    RenderRun run(LevelInPlay());
    int pins = 0;
    run.App().GetSession().GetScene().ForEachInHierarchy(false, [&](engine::GameObject& go) {
        const Pin* pin = go.GetComponent<Pin>();
        if (!pin || !pin->ContainerGo || !pin->EndGo) return;
        ++pins;
        const engine::Transform& bar = pin->ContainerGo->GetTransform();
        const float length = pin->EndGo->GetTransform().GetLocalPosition().x;
        // On the ring's band, across the bar from the ring's middle (which is a hole).
        const float band = 0.2f;
        const glm::vec3 grip = bar.TransformPoint({length + LevelTemplateBuilder::kGripReach, band, 0.0f});
        const glm::vec3 tip = bar.TransformPoint({-LevelTemplateBuilder::kGripReach, band, 0.0f});
        EXPECT_LT(Distance(PixelAt(run, grip), GameStyle::kAccent), 0.2f) << go.GetName() << ": the grip at the pull end";
        EXPECT_GT(Distance(PixelAt(run, tip), GameStyle::kAccent), 0.3f) << go.GetName() << ": nothing at the tip";
    });
    EXPECT_EQ(pins, 3);
}

// Level 004's dropper shows its next release as tiles in the queued balls' colours and,
// beside them, how many releases are left, in light figures on its badge.
TEST(RenderTest, ADropperShowsItsQueueAsColouredTilesAndItsCount) {
    RenderRun run(tavimo::Run(R"({"pp_levels_cleared": 3})", "", 0.3));
    engine::GameObject* go = run.App().GetSession().GetScene().Find("Dropper");
    ASSERT_NE(go, nullptr);
    const BallsSpawner& dropper = *go->GetComponent<BallsSpawner>();
    GameTemplates palette;
    for (std::size_t i = 0; i < dropper.BallsSpawnerEntries.size(); ++i) {
        const glm::u8vec4 tile = PixelAt(run, dropper.BallsSpawnerEntries[i]->GetTransform().GetPosition());
        EXPECT_EQ(NearestType(tile, palette.ballColors), dropper.RemainingBallTypes[i] % 8) << "tile " << i;
    }
    const engine::TextMesh& count = *dropper.RemainingText;
    EXPECT_EQ(count.text, std::to_string(dropper.RemainingSpawnCt));
    const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(count.GetTransform().GetPosition());
    EXPECT_GT(BrightPixels(run.Image(), glm::vec2(at) - glm::vec2(8.0f), glm::vec2(at) + glm::vec2(8.0f)), 12) << "the figure";
    const glm::vec3 badgeEdge = count.GetTransform().GetPosition() + glm::vec3(LevelTemplateBuilder::kDropperBadgeSize * 0.4f, 0.0f, 0.0f);
    EXPECT_LT(Distance(PixelAt(run, badgeEdge), GameStyle::kTrayBezel), 0.12f) << "the badge under the figure";
}

// In the settings pop-up a switch that is on is filled with the on colour, one that is off is
// only an outline round the pop-up's own colour, and each says "On" or "Off" under its
// caption: Music, Sound and Vibration start on, Symbols off.
TEST(RenderTest, TheSettingsSwitchesShowOnAsFilledAndOffAsOutlined) {
    RenderRun run(SettingsOpen());
    const struct {
        const char* name;
        bool on;
    } switches[] = {{"ToggleMusic", true}, {"ToggleSFX", true}, {"ToggleVibrate", true}, {"ToggleSymbols", false}};
    for (const auto& item : switches) {
        const auto [min, max] = ScreenRect(RectOf(run.App().GetSession(), item.name));
        // Inside the edge, left of the caption.
        const glm::u8vec4 inside = run.Image().AtScreenPoint(static_cast<int>(min.x + 8.0f), static_cast<int>((min.y + max.y) * 0.5f));
        const glm::u8vec4 edge = run.Image().AtScreenPoint(static_cast<int>(min.x + 1.0f), static_cast<int>((min.y + max.y) * 0.5f));
        EXPECT_EQ(Distance(inside, GameStyle::kSwitchOn) < 0.15f, item.on) << item.name << " inside";
        engine::RectTransform& state = RectIn(run.App().GetSession(), item.name, "State");
        EXPECT_EQ(state.GetGameObject().GetComponent<engine::Text>()->GetText(), item.on ? "On" : "Off") << item.name;
        const auto [stateMin, stateMax] = ScreenRect(state);
        EXPECT_GT(BrightPixels(run.Image(), stateMin, stateMax), 20) << item.name << ": its state word shows";
        if (!item.on) {
            EXPECT_LT(Distance(edge, GameStyle::kSwitchOff), 0.25f) << item.name << ": its outline";
            EXPECT_GT(Distance(inside, GameStyle::kSwitchOff), 0.3f) << item.name << ": empty inside its outline";
        }
    }
}

TEST(RenderTest, AfterAScriptedWinTheCompletePanelIsOnScreen) {
    RenderRun run(WonLevel());
    const auto [min, max] = ScreenRect(RectOf(run.App().GetSession(), "NextLevel"));
    const glm::u8vec4 button = run.Image().AtScreenPoint(static_cast<int>((min.x + max.x) * 0.5f), static_cast<int>(min.y + 4.0f));
    EXPECT_GT(button.r, 200);  // the orange of the buttons
    EXPECT_GT(button.g, 120);
    EXPECT_LT(button.b, 90);
    EXPECT_GT(BrightPixels(run.Image(), min, max), 50) << "the button's caption";
}

// The whole board stays in view whatever shape the window takes: the camera is fitted again.
TEST(RenderTest, AResizedWindowResizesTheScreenAndRefitsTheCamera) {
    RenderRun run(LevelInPlay());
    const glm::vec3 before = engine::Camera::Main()->GetTransform().GetPosition();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 900);
    run.App().Frame();
    EXPECT_EQ(engine::Screen::GetWidth(), 300);
    EXPECT_EQ(engine::Screen::GetHeight(), 900);
    const engine::Camera& camera = *engine::Camera::Main();
    EXPECT_NE(camera.GetTransform().GetPosition(), before) << "a narrow window needs the camera further back to keep the width";
    const float distance = glm::length(camera.GetTransform().GetPosition());
    const float halfHeight = distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    EXPECT_GE(2.0f * halfHeight + 1e-3f, Constants::CameraMinFrustumHeight);
    EXPECT_GE(2.0f * halfHeight * camera.GetAspect() + 1e-3f, Constants::CameraMinFrustumWidth);
}

void PushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
}

TEST(RenderTest, LosingFocusStopsGameTimeUntilTheWindowComesBack) {
    RenderRun run(LevelInPlay());
    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        PushWindowEvent(away);
        const double before = engine::Time::timeAsDouble;
        for (int i = 0; i < 5; ++i) run.App().Frame();
        EXPECT_EQ(engine::Time::timeAsDouble, before);
        PushWindowEvent(away == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_FOCUS_GAINED);
        run.App().Frame();
        EXPECT_GT(engine::Time::timeAsDouble, before);
    }
}

TEST(RenderTest, ClosingTheWindowEndsTheRunCleanly) {
    RenderRun run(LevelInPlay());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(run.App().Frame());
    EXPECT_EQ(run.App().Close(), 0);
}

// The window's own events reach the game's input: a click on a pin pulls it.
TEST(RenderTest, AMouseClickInTheWindowPullsThePinUnderIt) {
    RenderRun run(LevelInPlay());
    engine::GameObject* go = run.App().GetSession().GetScene().Find("LeftCupPin");
    ASSERT_NE(go, nullptr);
    const Pin& pin = *go->GetComponent<Pin>();
    const auto* target = go->GetComponentInChildren<engine::BoxCollider>();
    const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(target->GetTransform().TransformPoint(target->center));
    // Window coordinates run from the top left; the offscreen window's pixels are its points.
    const int x = static_cast<int>(screen.x);
    const int y = engine::Screen::GetHeight() - static_cast<int>(screen.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
        run.App().Frame();
    }
    EXPECT_EQ(pin.GetCurPinState(), PinState::PulledOut);
}

// A fresh install starts with the first tutorial, whose hint hand points at the pin to pull:
// its fingertip touches the pin's grip end, and it has a finger, a palm and a thumb with
// nothing beside them, not a filled rectangle.
TEST(RenderTest, TheHintHandPointsAtItsPinAndIsShapedLikeAHand) {
    RenderRun run(tavimo::Run("", "", 3.0));
    engine::RectTransform& hand = RectOf(run.App().GetSession(), "Hand");
    const engine::RectTransform::Rect r = hand.GetRect();
    const glm::vec2 tip = hand.LocalPointToScreenPoint(r.min + r.Size() * hand.pivot);
    float nearestEnd = 1e9f;
    run.App().GetSession().GetScene().ForEachInHierarchy(false, [&](engine::GameObject& go) {
        if (const Pin* pin = go.GetComponent<Pin>(); pin && pin->EndGo) {
            const glm::vec3 end = engine::Camera::Main()->WorldToScreenPoint(pin->EndGo->GetTransform().GetPosition());
            nearestEnd = std::min(nearestEnd, glm::distance(glm::vec2(end), tip));
        }
    });
    EXPECT_LT(nearestEnd, 30.0f) << "the fingertip is at a pin's grip end";
    // Points of the hand's box as fractions of it, from its bottom left, turned with the hand.
    const struct {
        glm::vec2 at;
        bool skin;
        const char* part;
    } points[] = {
        {{0.2f, 0.85f}, true, "the pointing finger"},
        {{0.5f, 0.25f}, true, "the palm"},
        {{0.08f, 0.43f}, true, "the thumb"},
        {{0.85f, 0.85f}, false, "beside the finger"},
        {{0.05f, 0.05f}, false, "below the thumb"},
    };
    for (const auto& point : points) {
        const glm::vec2 screen = hand.LocalPointToScreenPoint(r.min + r.Size() * point.at);
        const glm::u8vec4 p = run.Image().AtScreenPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_EQ(p.r > 230 && p.g > 215 && p.b > 190, point.skin) << point.part;
    }
}

// With the Symbols switch on every ball of level 003 (dot, triangle, square) carries its dark
// mark on its middle, on the camera's side.
TEST(RenderTest, WithSymbolsOnEveryBallShowsItsMarkOnItsMiddle) {
    RenderRun run(tavimo::Run(R"({"pp_levels_cleared": 2, "ball_symbols": 1})", "", 1.0));
    const auto& balls = run.App().GetSession().GetManagers().balls->GetBalls();
    ASSERT_GE(balls.size(), 9u);
    for (const auto& ball : balls) {
        const glm::ivec2 p = ToPixel(engine::Camera::Main()->WorldToScreenPoint(ball->GetTransform().GetPosition()));
        const glm::u8vec4 pixel = run.Image().AtScreenPoint(p.x, p.y);
        EXPECT_LT(std::max({pixel.r, pixel.g, pixel.b}), 90) << "type " << ball->BallType << " at " << p.x << "," << p.y;
    }
}

// The symbol's dark pixels on one ball: how many, the middle of the box round them, and the
// share of the ball's disc on screen they cover.
struct MarkOnBall {
    int pixels = 0;
    glm::vec2 boxMiddle{0.0f};
    glm::vec2 ballMiddle{0.0f};
    double share = 0.0;
};

MarkOnBall MarkOn(const RenderRun& run, const Ball& ball) {
    const engine::Camera& camera = *engine::Camera::Main();
    const glm::vec3 centre = ball.GetTransform().GetPosition();
    const float radius = GameTemplates::kBallRadius * ball.GetTransform().GetLossyScale().x;
    const glm::vec2 middle(camera.WorldToScreenPoint(centre));
    const float onScreen = glm::vec2(camera.WorldToScreenPoint(centre + glm::vec3(radius, 0.0f, 0.0f))).x - middle.x;
    MarkOnBall mark;
    mark.ballMiddle = middle;
    glm::vec2 low(1e9f), high(-1e9f);
    for (int y = static_cast<int>(middle.y - onScreen); y <= static_cast<int>(middle.y + onScreen); ++y)
        for (int x = static_cast<int>(middle.x - onScreen); x <= static_cast<int>(middle.x + onScreen); ++x) {
            const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (glm::length(at - middle) > onScreen * 0.9f) continue;
            const glm::u8vec4 p = run.Image().AtScreenPoint(x, y);
            if (std::max({p.r, p.g, p.b}) >= 80) continue;
            ++mark.pixels;
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
    mark.boxMiddle = (low + high) * 0.5f;
    mark.share = mark.pixels / (3.14159 * onScreen * onScreen);
    return mark;
}

// With symbols on, a symbol sits on the middle of its ball in the tray too, low on the
// screen where the camera looks down at it, and the square (which fills its sprite) covers
// no more of its ball than the other shapes do.
TEST(RenderTest, WithSymbolsOnTheTraysMarksAreCentredAndTheSquareIsNoBiggerThanTheRest) {
    RenderRun run(tavimo::Run(R"({"pp_levels_cleared": 0, "ball_symbols": 1})", kLevels + "/level-001-cup-over-funnel.solution.json", 3.6));
    const PlayerHand& tray = *run.App().GetSession().GetManagers().tray;
    int held = 0;
    for (const auto& slot : tray.Spots) {
        const Ball* ball = slot->GetCurBall();
        if (!ball) continue;
        ++held;
        const MarkOnBall mark = MarkOn(run, *ball);
        ASSERT_GT(mark.pixels, 10) << "type " << ball->BallType;
        EXPECT_NEAR(mark.boxMiddle.x, mark.ballMiddle.x, 1.5f) << "type " << ball->BallType;
        if (ball->BallType == 0) {
            EXPECT_NEAR(mark.boxMiddle.y, mark.ballMiddle.y, 1.5f) << "the dot";
        }
    }
    EXPECT_GE(held, 4);
    for (const auto& ball : run.App().GetSession().GetManagers().balls->GetBalls())
        if (ball->BallType == 2) {
            EXPECT_LT(MarkOn(run, *ball).share, 0.3) << "the yellow ball's square";
        }
}

// A second after the win (at 6.9 s) the confetti bursts fill the top of the board with
// specks of many palette colours that were not there before it.
TEST(RenderTest, ConfettiBurstsInThePalettesColoursWhenALevelIsWon) {
    const auto colourful = [](const engine::CapturedImage& image, const engine::Color& colour) {
        int count = 0;
        for (int y = image.height / 2; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Distance(image.AtScreenPoint(x, y), colour) < 0.12f) ++count;
        return count;
    };
    // One offscreen window at a time.
    const auto captureAt = [](double seconds) {
        RenderRun::Setup setup = WonLevel();
        setup.captureAt = seconds;
        return RenderRun(setup).Image();
    };
    const engine::CapturedImage playing = captureAt(5.0);
    const engine::CapturedImage won = captureAt(7.9);
    int colours = 0;
    for (const BallLook& look : BallPalette::Looks()) {
        // The balls and captions have colours of their own: only what the win adds counts.
        if (colourful(won, look.color) > colourful(playing, look.color) + 20) ++colours;
    }
    EXPECT_GE(colours, 5);
}

// Each end panel is an opaque cream card: the board does not show through anywhere along its
// margin; its ribbon carries the headline in white on the panel's colour, its caption is
// written in dark ink on the card, and each button shows its own colour and caption.
struct EndPanelCase {
    const char* name;
    RenderRun::Setup (*setup)();
    const char* panel;
    engine::Color ribbon;
    const char* caption;
    std::vector<const char*> buttons;
};

void PrintTo(const EndPanelCase& c, std::ostream* os) { *os << c.name; }

class EndPanelTest : public ::testing::TestWithParam<EndPanelCase> {};

int InkPixels(const engine::CapturedImage& image, glm::vec2 min, glm::vec2 max) {
    int ink = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
            const glm::u8vec4 p = image.AtScreenPoint(x, y);
            if (std::max({p.r, p.g, p.b}) < 110) ++ink;
        }
    return ink;
}

TEST_P(EndPanelTest, IsAnOpaqueFramedCardWithItsHeadlineCaptionAndButtons) {
    const EndPanelCase& c = GetParam();
    RenderRun run(c.setup());
    GameSession& session = run.App().GetSession();
    const engine::CapturedImage& image = run.Image();
    const engine::Color face = RectIn(session, c.panel, "Face").GetGameObject().GetComponent<engine::Image>()->GetColor();
    const auto [faceMin, faceMax] = ScreenRect(RectIn(session, c.panel, "Face"));
    for (float y = faceMin.y + 20.0f; y < faceMax.y - 90.0f; y += 8.0f)
        ASSERT_LT(Distance(image.AtScreenPoint(static_cast<int>(faceMin.x) + 10, static_cast<int>(y)), face), 0.05f)
            << "the card's margin at height " << y;

    const auto [ribbonMin, ribbonMax] = ScreenRect(RectIn(session, c.panel, "Ribbon"));
    const glm::vec2 ribbonMiddle = (ribbonMin + ribbonMax) * 0.5f;
    EXPECT_LT(Distance(image.AtScreenPoint(static_cast<int>(ribbonMin.x) + 20, static_cast<int>(ribbonMiddle.y) - 10), c.ribbon), 0.05f);
    EXPECT_GT(BrightPixels(image, {ribbonMin.x + 60.0f, ribbonMin.y}, {ribbonMax.x - 60.0f, ribbonMax.y}), 300) << "the headline";

    const auto [captionMin, captionMax] = ScreenRect(RectIn(session, c.panel, c.caption));
    EXPECT_GT(InkPixels(image, captionMin, captionMax), 300) << c.caption;

    for (const char* name : c.buttons) {
        engine::RectTransform& rect = RectIn(session, c.panel, name);
        const auto [min, max] = ScreenRect(rect);
        const engine::Color colour = rect.GetGameObject().GetComponent<engine::Image>()->GetColor();
        EXPECT_LT(Distance(image.AtScreenPoint(static_cast<int>(min.x) + 40, static_cast<int>(min.y) + 6), colour), 0.05f) << name;
        EXPECT_GT(BrightPixels(image, min, max), 100) << name << "'s caption";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, EndPanelTest,
    ::testing::Values(EndPanelCase{"regular_complete", WonLevel, "LevelCompleteUI", {0.24f, 0.74f, 0.48f, 1.0f}, "LevelText",
                                   {"NextLevel", "LCRetry"}},
                      EndPanelCase{"tutorial_complete", WonTutorial, "LevelCompleteUI", {0.24f, 0.74f, 0.48f, 1.0f}, "TutorialDone",
                                   {"NextLevel", "LCRetry"}},
                      EndPanelCase{"failed", LostLevel, "LevelFailedUI", {0.88f, 0.36f, 0.22f, 1.0f}, "LevelText", {"LCRetry"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a narrow phone and in a landscape window each end panel lies whole inside the screen:
// along every edge a strip of 2 % of the shorter side shows none of the card's own colours
// (its face, frame, ribbon and folded ends, its buttons), while the card itself is there.
struct EdgeCase {
    const char* name;
    RenderRun::Setup (*setup)();
    const char* panel;
    glm::ivec2 size;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class EndPanelEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EndPanelEdgeTest, NoPartOfTheCardReachesTheScreensEdges) {
    const EdgeCase& c = GetParam();
    RenderRun::Setup setup = c.setup();
    setup.width = c.size.x;
    setup.height = c.size.y;
    RenderRun run(setup);
    GameSession& session = run.App().GetSession();
    const engine::CapturedImage& image = run.Image();
    std::vector<engine::Color> card;
    for (const char* part : {"Face", "Frame", "Ribbon", "RibbonEnd", "LCRetry"})
        card.push_back(RectIn(session, c.panel, part).GetGameObject().GetComponent<engine::Image>()->GetColor());
    const auto [faceMin, faceMax] = ScreenRect(RectIn(session, c.panel, "Face"));
    const glm::vec2 faceMiddle = (faceMin + faceMax) * 0.5f;
    ASSERT_LT(Distance(image.AtScreenPoint(static_cast<int>(faceMin.x) + 10, static_cast<int>(faceMiddle.y)), card[0]), 0.05f)
        << "the card is on the screen";

    const int strip = static_cast<int>(0.02f * static_cast<float>(std::min(image.width, image.height)));
    const auto inStrip = [&](int x, int y) { return x < strip || y < strip || x >= image.width - strip || y >= image.height - strip; };
    int touching = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!inStrip(x, y)) continue;
            const glm::u8vec4 p = image.AtScreenPoint(x, y);
            if (std::any_of(card.begin(), card.end(), [&](const engine::Color& colour) { return Distance(p, colour) < 0.06f; })) {
                if (++touching <= 3) ADD_FAILURE() << "the card's colour at " << x << "," << y;
            }
        }
    EXPECT_EQ(touching, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, EndPanelEdgeTest,
                         ::testing::Values(EdgeCase{"complete_p360x800", WonLevel, "LevelCompleteUI", {360, 800}},
                                           EdgeCase{"failed_p360x800", LostLevel, "LevelFailedUI", {360, 800}},
                                           EdgeCase{"complete_l1280x720", WonLevel, "LevelCompleteUI", {1280, 720}},
                                           EdgeCase{"failed_l1280x720", LostLevel, "LevelFailedUI", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel springs in when shown: a few frames after the loss (the panel up at 2.47 s) the card
// is still smaller than its place and mostly see-through; by 3 s it is whole (above).
TEST(RenderTest, AnEndPanelSpringsInWhenShown) {
    RenderRun::Setup setup = LostLevel();
    setup.captureAt = 2.52;
    RenderRun run(setup);
    engine::RectTransform& face = RectIn(run.App().GetSession(), "LevelFailedUI", "Face");
    const engine::Color cream = face.GetGameObject().GetComponent<engine::Image>()->GetColor();
    const auto [min, max] = ScreenRect(face);
    const glm::vec2 middle = (min + max) * 0.5f;
    EXPECT_GT(Distance(run.Image().AtScreenPoint(static_cast<int>(min.x) + 10, static_cast<int>(middle.y)), cream), 0.3f)
        << "the card's edge is not there yet";
    EXPECT_GT(Distance(run.Image().AtScreenPoint(static_cast<int>(middle.x) - 140, static_cast<int>(middle.y)), cream), 0.2f)
        << "the card is still fading in";
}

// The confetti of a win falls in front of the panel, not behind it: while it rains, the
// card's face holds many specks of the balls' colours that the settled panel does not.
TEST(RenderTest, ConfettiFallsInFrontOfTheCompletePanel) {
    const auto specks = [](double seconds) {
        RenderRun::Setup setup = WonLevel();
        setup.captureAt = seconds;
        RenderRun run(setup);
        const auto [min, max] = ScreenRect(RectIn(run.App().GetSession(), "LevelCompleteUI", "Face"));
        int count = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
                for (const char* name : {"vermillion", "sky", "green", "pink", "blue"})
                    for (const BallLook& look : BallPalette::Looks())
                        if (look.name == std::string(name) && Distance(run.Image().AtScreenPoint(x, y), look.color) < 0.08f) ++count;
        return count;
    };
    const int raining = specks(8.7);
    const int settled = specks(11.0);
    EXPECT_GT(raining, settled + 400) << raining << " against " << settled;
}

// The first frames show the word "Loading" on the plain clear colour: nothing bright off
// the label (the backdrop is drawn only once it covers the view). The picture is the one
// after the game's first tick, the first that shows the game's own scene.
TEST(RenderTest, TheLoadingScreenIsTheWordAloneOnTheClearColour) {
    RenderRun run(tavimo::Run("", "", 1.0 / 60.0));
    const auto [min, max] = ScreenRect(RectOf(run.App().GetSession(), "LoadingText"));
    const engine::CapturedImage& image = run.Image();
    const glm::vec2 screen{static_cast<float>(image.width), static_cast<float>(image.height)};
    EXPECT_GT(BrightPixels(image, min, max), 50) << "the word is drawn";
    const int everywhere = BrightPixels(image, {0.0f, 0.0f}, screen);
    EXPECT_EQ(everywhere - BrightPixels(image, min, max), 0) << "bright pixels off the label";
}

TEST(RenderTest, TwoRendersOfTheSameFrameAreIdentical) {
    const engine::CapturedImage first = RenderRun(LevelInPlay()).Image();
    const engine::CapturedImage second = RenderRun(LevelInPlay()).Image();
    EXPECT_EQ(RenderRun::DifferingShare(first, second, 0), 0.0);
}

// True for the accent colour of a mark, plain or under a panel's dim: far redder than blue.
bool IsMarkColour(glm::u8vec4 p) { return p.r > 100 && p.r > p.b + 70 && p.g > p.b + 30; }

// Whether a mark's colour shows anywhere on the screen segment from `a` to `b` (world points).
bool MarkBetween(const RenderRun& run, const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i <= 40; ++i)
        if (IsMarkColour(PixelAt(run, a + (b - a) * (static_cast<float>(i) / 40.0f)))) return true;
    return false;
}

// A lost level shows why: every free well of the tray and the group that did not fit are
// outlined on the board, and the panel counts them, its words readable: the guidelines' 7:1
// for small text (4.5:1 is their least), which the old grey explanation just scraped past.
TEST(RenderTest, ALostLevelMarksTheFreeSlotsAndTheGroupThatDidNotFit) {
    RenderRun run(LostLevel());
    GameSession& session = run.App().GetSession();
    const PlayerHand& tray = *session.GetManagers().tray;
    ASSERT_EQ(tray.LastOverflow.ballPositions.size(), 9u);
    EXPECT_EQ(tray.LastOverflow.freeSlots, 7);
    const float half = TrayFrame::kWellSize * 0.5f;
    for (std::size_t i = 0; i < tray.Spots.size(); ++i) {
        const glm::vec3 centre = tray.Spots[i]->GetTransform().GetPosition();
        EXPECT_FALSE(IsMarkColour(PixelAt(run, centre))) << "the well of slot " << i << " stays dark inside";
        EXPECT_TRUE(MarkBetween(run, centre + glm::vec3(half * 0.7f, 0.0f, 0.0f), centre + glm::vec3(half * 1.1f, 0.0f, 0.0f)))
            << "the outline of free slot " << i;
    }
    // Round the group as it is drawn once the loss has spread it apart.
    const LostHeapView& heap = *session.GetScene().Find("OverflowMarks")->GetComponent<LostHeapView>();
    float top = -1e9f;
    glm::vec3 middle{0.0f};
    for (const glm::vec3& place : tray.LastOverflow.ballPositions) {
        const glm::vec3 at = heap.Shown(place);
        top = std::max(top, at.y);
        middle += at / 9.0f;
    }
    const float r = GameTemplates::kBallRadius;
    EXPECT_TRUE(MarkBetween(run, {middle.x, top + r * 1.05f, 0.0f}, {middle.x, top + r * 1.6f, 0.0f})) << "the group's outline";
    EXPECT_FALSE(MarkBetween(run, {middle.x, top + r * 2.5f, 0.0f}, {middle.x, top + r * 4.0f, 0.0f})) << "nothing far above it";

    engine::GameObject* count = session.GetScene().Find("FailedCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetComponent<engine::Text>()->GetText(), "9 balls at once, 7 slots free");
    const auto [countMin, countMax] = ScreenRect(RectIn(session, "LevelFailedUI", "FailedCount"));
    EXPECT_GT(InkPixels(run.Image(), countMin, countMax), 300) << "the count on the panel";
    const auto [wellMin, wellMax] = ScreenRect(RectIn(session, "LevelFailedUI", "TrayFree"));
    EXPECT_TRUE(IsMarkColour(run.Image().AtScreenPoint(static_cast<int>(wellMin.x) + 2, static_cast<int>((wellMin.y + wellMax.y) * 0.5f))))
        << "the panel's tray marks its free wells";

    const engine::Color face = RectIn(session, "LevelFailedUI", "Face").GetGameObject().GetComponent<engine::Image>()->GetColor();
    for (const char* text : {"FailedCount", "FailedReason", "LevelText"})
        EXPECT_GE(ColourContrast::Ratio(RectIn(session, "LevelFailedUI", text).GetGameObject().GetComponent<engine::Text>()->GetColor(), face),
                  7.0)
            << text << " on the card";
}

// A ball as drawn once a lost level has spread its heap: the sphere's centre and the rim's
// radius, on screen.
struct DrawnDisc {
    glm::vec2 centre;
    float radius;
};

std::vector<DrawnDisc> FrozenBallsOnScreen(GameSession& session) {
    const engine::Camera* camera = engine::Camera::Main();
    std::vector<DrawnDisc> discs;
    for (const auto& ball : session.GetManagers().balls->GetBalls()) {
        if (!ball || !ball->GetIsKinematic()) continue;
        const glm::vec3 centre = ball->GetGameObject().FindChild("Mesh")->GetTransform().GetPosition();
        const float radius = 0.5f * ball->GetGameObject().FindChild("Rim")->GetComponent<engine::SpriteRenderer>()->size.x;
        const glm::vec3 c = camera->WorldToScreenPoint(centre);
        const glm::vec3 edge = camera->WorldToScreenPoint(centre + glm::vec3(radius, 0.0f, 0.0f));
        discs.push_back({{c.x, c.y}, edge.x - c.x});
    }
    return discs;
}

// The nearest point of the rectangle [min, max] to p lies within the disc.
bool Covers(const std::pair<glm::vec2, glm::vec2>& rect, const DrawnDisc& disc) {
    const glm::vec2 nearest = glm::clamp(disc.centre, glm::min(rect.first, rect.second), glm::max(rect.first, rect.second));
    return glm::length(nearest - disc.centre) < disc.radius;
}

struct LostScreen {
    const char* name;
    int width;
    int height;
};

class LostHeapTest : public ::testing::TestWithParam<LostScreen> {};

// After a loss by "Out of room" the balls that froze in a heap are drawn apart, each of them
// and its symbol readable, and neither the failed card nor the offer of symbols under it (the
// lowest the panel reaches) lies over them.
TEST_P(LostHeapTest, TheFrozenHeapIsSpreadApartAndClearOfThePanel) {
    RenderRun::Setup setup = LostLevel();
    setup.levelFile = std::string(TAVIMO_LEVEL_FIXTURES) + "/scenario/overflow-alike.json";
    setup.width = GetParam().width;
    setup.height = GetParam().height;
    RenderRun run(setup);
    GameSession& session = run.App().GetSession();
    ASSERT_EQ(session.GetManagers().inGame->CurInGameState, InGameState::LevelFailed);
    const std::vector<DrawnDisc> discs = FrozenBallsOnScreen(session);
    ASSERT_EQ(discs.size(), 9u);
    for (std::size_t i = 0; i < discs.size(); ++i)
        for (std::size_t j = i + 1; j < discs.size(); ++j) {
            const float overlap = discs[i].radius + discs[j].radius - glm::length(discs[i].centre - discs[j].centre);
            EXPECT_LT(overlap, 0.1f * discs[i].radius) << "balls " << i << " and " << j << " overlap by " << overlap << " px";
        }
    std::vector<std::string> parts = {"Shadow", "Frame", "Ribbon", "RibbonEnd"};
    run.App().GetSession().GetScene().Find("LevelFailedUI")->ForEachInHierarchy(false, [&](engine::GameObject& go) {
        if (go.GetName() == "SymbolsOffer") parts.push_back("SymbolsOffer");
    });
    for (const std::string& part : parts) {
        const auto rect = ScreenRect(RectIn(session, "LevelFailedUI", part));
        for (const DrawnDisc& disc : discs)
            EXPECT_FALSE(Covers(rect, disc)) << part << " lies over a ball at " << disc.centre.x << "," << disc.centre.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LostHeapTest,
                         ::testing::Values(LostScreen{"p540x960", 540, 960}, LostScreen{"p390x844", 390, 844},
                                           LostScreen{"p600x800", 600, 800}, LostScreen{"p360x880", 360, 880},
                                           LostScreen{"p1080x2640", 1080, 2640}, LostScreen{"l1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lost level whose colours include a pair some players confuse (vermillion and orange)
// offers the symbols under the failed panel; one of distinct colours does not.
TEST(RenderTest, TheFailedPanelOffersSymbolsWhenTheLevelHeldColoursAlike) {
    for (const bool alike : {false, true}) {
        RenderRun::Setup setup = LostLevel();
        if (alike) setup.levelFile = std::string(TAVIMO_LEVEL_FIXTURES) + "/scenario/overflow-alike.json";
        RenderRun run(setup);
        engine::GameObject* offer = nullptr;
        run.App().GetSession().GetScene().Find("LevelFailedUI")->ForEachInHierarchy(true, [&](engine::GameObject& go) {
            if (go.GetName() == "SymbolsOffer") offer = &go;
        });
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->IsActiveInHierarchy(), alike) << (alike ? "colours alike" : "distinct colours");
        if (!alike) continue;
        const auto [min, max] = ScreenRect(*offer->GetComponent<engine::RectTransform>());
        EXPECT_GT(BrightPixels(run.Image(), min, max), 100) << "its caption";
    }
}

// A conveyor shows which way it moves: arrows in the tracks' rim colour on its face, each a
// little further along the push a moment later.
TEST(RenderTest, AConveyorShowsArrowsGlidingTheWayItPushes) {
    const auto arrows = [](double seconds) {
        RenderRun::Setup setup;
        setup.levelFile = std::string(TAVIMO_CONTENT_DIR) + "/levels/level-007-conveyor.json";
        setup.startLevel = 0;
        setup.captureAt = seconds;
        RenderRun run(setup);
        std::vector<glm::vec3> at;
        run.App().GetSession().GetScene().ForEachInHierarchy(false, [&](engine::GameObject& go) {
            if (go.GetName() != "Arrow") return;
            at.push_back(go.GetTransform().GetPosition());
            EXPECT_LT(Distance(PixelAt(run, go.GetTransform().GetPosition()), GameStyle::kTrackRim), 0.15f) << "an arrow on the face";
        });
        return at;
    };
    const std::vector<glm::vec3> early = arrows(1.0);
    const std::vector<glm::vec3> later = arrows(1.2);
    ASSERT_GE(early.size(), 3u);
    ASSERT_EQ(early.size(), later.size());
    // Level 007's belt runs Forward along a path drawn from right to left: its arrows glide left.
    int movedLeft = 0;
    for (std::size_t i = 0; i < early.size(); ++i)
        if (later[i].x < early[i].x - 0.05f) ++movedLeft;
    EXPECT_GE(movedLeft, static_cast<int>(early.size()) - 1) << "one may wrap round to the far end";
}

// The stars of the complete panel stand on two points with one point up: down the middle
// of a star its gold reaches from the centre far higher (the top point) than lower (the
// notch between the two points it stands on).
TEST(RenderTest, TheCompletePanelsStarsPointUp) {
    RenderRun run(WonLevel());
    const auto [min, max] = ScreenRect(RectIn(run.App().GetSession(), "LevelCompleteUI", "StarFill"));
    const int x = static_cast<int>((min.x + max.x) * 0.5f);
    const int centre = static_cast<int>((min.y + max.y) * 0.5f);
    const auto goldRun = [&](int step) {
        int length = 0;
        for (int y = centre; y > static_cast<int>(min.y) - 4 && y < static_cast<int>(max.y) + 4; y += step) {
            const glm::u8vec4 p = run.Image().AtScreenPoint(x, y);
            if (!(p.r > 180 && p.g > 100 && p.b < 110)) break;
            ++length;
        }
        return length;
    };
    const int up = goldRun(1);  // screen points count from the bottom
    const int down = goldRun(-1);
    EXPECT_GT(up, down * 3 / 2) << up << " up against " << down << " down";
}

struct ReferenceCase {
    const char* name;
    RenderRun::Setup (*setup)();
};

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, MatchesItsReferencePicture) {
    RenderRun run(GetParam().setup());
    EXPECT_TRUE(run.MatchesReference(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Screens, ReferenceTest,
                         ::testing::Values(ReferenceCase{"level-in-play", LevelInPlay}, ReferenceCase{"level-complete", WonLevel},
                                           ReferenceCase{"tutorial-complete", WonTutorial},
                                           ReferenceCase{"level-failed", LostLevel}, ReferenceCase{"settings", SettingsOpen}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace tavimo
