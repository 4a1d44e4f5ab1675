/*
 * Drives ButtonClicks with injected pointer events on a small canvas and counts the clicks that
 * reach each button's listener. Box builds the images, Counted puts a counting button on one, and
 * Press sends a down and an up through Input and Update. Input and Screen hold static state, so it
 * is reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/ButtonClicks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using engine::Input;

namespace {

// A 1080 x 1920 screen, so canvas units are pixels; the origin is the screen's centre.
class ButtonClicksTest : public tavimo::test::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        Input::Reset();
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        Input::Reset();
        engine::Screen::Reset();
    }

    engine::GameObject& Box(engine::GameObject& parent, const char* name, glm::vec2 centre, glm::vec2 size) {
        auto& go = parent.CreateChild(name);
        auto& rect = go.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        go.AddComponent<engine::Image>();
        return go;
    }

    int& Counted(engine::GameObject& go) {
        auto& button = go.AddComponent<engine::Button>();
        // A std::map keeps its nodes in place as it grows, so this pointer and the returned
        // reference stay valid when later buttons are added. Two buttons with one name would share
        // a counter.
        int* count = &counts[go.GetName()];
        button.onClick.AddListener([count] { ++*count; });
        return *count;
    }

    // Press at one screen point and release at another, a frame each.
    void Press(glm::vec2 down, glm::vec2 up) {
        Input::InjectPointerDown(down);
        // The down gets a frame of its own, so ButtonClicks has to remember what was pressed until
        // a later Update sees the up.
        Frame();
        Input::InjectPointerUp(up);
        Frame();
    }
    void Frame() {
        Input::BeginFrame();
        clicks.Update(*scene);
    }

    engine::GameObject& canvas = scene->CreateGameObject("Canvas");
    engine::ButtonClicks clicks;
    std::map<std::string, int> counts;
};

const glm::vec2 kCentre{540.0f, 960.0f};

TEST_F(ButtonClicksTest, ADownAndUpOnTheSameButtonClicksIt) {
    int& ok = Counted(Box(canvas, "Ok", {0.0f, 0.0f}, {200.0f, 100.0f}));
    // The box reaches 100 units to each side and 50 up and down: (90, 40) is still inside, 101
    // across is just out.
    Press(kCentre, kCentre + glm::vec2(90.0f, 40.0f));
    EXPECT_EQ(ok, 1);
    Press(kCentre + glm::vec2(101.0f, 0.0f), kCentre + glm::vec2(101.0f, 0.0f));
    EXPECT_EQ(ok, 1) << "outside the rectangle";
}

TEST_F(ButtonClicksTest, ReleasingElsewhereOrOnAnotherButtonClicksNothing) {
    int& a = Counted(Box(canvas, "A", {-300.0f, 0.0f}, {200.0f, 100.0f}));
    int& b = Counted(Box(canvas, "B", {300.0f, 0.0f}, {200.0f, 100.0f}));
    Press(kCentre + glm::vec2(-300.0f, 0.0f), kCentre + glm::vec2(300.0f, 0.0f));
    Press(kCentre + glm::vec2(-300.0f, 0.0f), kCentre);
    EXPECT_EQ(a + b, 0);
}

TEST_F(ButtonClicksTest, TheTopmostImageDecidesSoAPopUpShieldsTheButtonsBeneath) {
    int& under = Counted(Box(canvas, "Under", {0.0f, 0.0f}, {200.0f, 100.0f}));
    engine::GameObject& popUp = Box(canvas, "PopUp", {0.0f, 0.0f}, {800.0f, 800.0f});
    int& onTop = Counted(Box(popUp, "Close", {0.0f, -300.0f}, {200.0f, 100.0f}));
    // The centre lies on the pop-up's own image, which has no button, and misses Close, whose box
    // spans y from -350 to -250.
    Press(kCentre, kCentre);
    EXPECT_EQ(under, 0);
    Press(kCentre + glm::vec2(0.0f, -300.0f), kCentre + glm::vec2(0.0f, -300.0f));
    EXPECT_EQ(onTop, 1);
    popUp.SetActive(false);
    Press(kCentre, kCentre);
    EXPECT_EQ(under, 1) << "with the pop-up gone the button is reachable again";
}

TEST_F(ButtonClicksTest, AClickOnACaptionChildClicksItsButton) {
    engine::GameObject& button = Box(canvas, "Next", {0.0f, 0.0f}, {400.0f, 140.0f});
    int& next = Counted(button);
    // The caption has an image but no button and covers the centre, so the click must pass from
    // the image hit to its parent.
    Box(button, "Caption", {0.0f, 0.0f}, {300.0f, 100.0f});
    Press(kCentre, kCentre);
    EXPECT_EQ(next, 1);
}

}  // namespace
