/*
 * Covers when a button runs its click handlers, how those handlers behave when the list changes or
 * the object is copied, and how an input field edits, submits and holds the focus. Buttons are
 * driven by calling Click directly, so no pointer input or layout is involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/support/EngineFixture.h"

using engine::Button;
using engine::InputField;

namespace {

// A component rather than a plain object, so a template can hold it and instantiating the template
// makes a second one with its own count.
class ClickCounter : public engine::Behaviour {
public:
    int clicks = 0;
    void OnClicked() { ++clicks; }
};

class ButtonTest : public tavimo::test::EngineFixture {
protected:
    Button& AddButton() { return scene->CreateGameObject("button").AddComponent<Button>(); }
};

}  // namespace

TEST_F(ButtonTest, AClickRunsTheHandlersInOrderOnlyWhenTheButtonCanBeUsed) {
    struct Case {
        const char* state;
        void (*setUp)(Button&);
        bool runs;
    };
    const Case cases[] = {
        {"usable", [](Button&) {}, true},
        {"not interactable", [](Button& b) { b.interactable = false; }, false},
        {"disabled", [](Button& b) { b.SetEnabled(false); }, false},
        {"inactive object", [](Button& b) { b.GetGameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        // A new button for each case keeps one case's state out of the next. Its handlers refer to
        // this iteration's vector, so it must not be clicked after the iteration ends.
        Button& button = AddButton();
        std::vector<int> calls;
        button.onClick.AddListener([&] { calls.push_back(1); });
        button.onClick.AddListener([&] { calls.push_back(2); });
        c.setUp(button);
        EXPECT_EQ(button.Click(), c.runs) << c.state;
        EXPECT_EQ(calls, c.runs ? std::vector<int>({1, 2}) : std::vector<int>()) << c.state;
    }
}

TEST_F(ButtonTest, AHandlerAddedDuringAClickWaitsForTheNextOne) {
    Button& button = AddButton();
    int late = 0;
    // The first click adds one inner handler without running it. The second runs that one and adds
    // another, so late is 1 and not 2.
    button.onClick.AddListener([&] { button.onClick.AddListener([&] { ++late; }); });
    button.Click();
    EXPECT_EQ(late, 0);
    button.Click();
    EXPECT_EQ(late, 1);
    button.onClick.RemoveAllListeners();
    EXPECT_EQ(button.onClick.GetListenerCount(), 0);
}

TEST_F(ButtonTest, ABindingInsideATemplateMovesToTheCopy) {
    engine::Template popup("popup");
    auto& counter = popup.Root().AddComponent<ClickCounter>();
    auto& button = popup.Root().CreateChild("button").AddComponent<Button>();
    // Bound by component and member function, not by a lambda, so the copy can point the binding
    // at its own counter. The counter sits on the root and the button on a child, so the target
    // lies outside the button's own object.
    button.onClick.AddListener(counter, &ClickCounter::OnClicked);

    auto& copy = engine::Instantiate(popup.Root());
    copy.GetChild(0).GetComponent<Button>()->Click();
    EXPECT_EQ(copy.GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(counter.clicks, 0);

    // Once its target is gone the binding is skipped.
    engine::DestroyImmediate(copy.GetComponent<ClickCounter>());
    // Click still returns true although its one handler is skipped: the result tells whether the
    // button could be used, not whether anything ran.
    EXPECT_TRUE(copy.GetChild(0).GetComponent<Button>()->Click());
}

TEST_F(ButtonTest, AnInputFieldReportsTheSubmittedText) {
    auto& field = scene->CreateGameObject("field").AddComponent<InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& text) {
        ended.push_back(text);
        // Changing the field here must not alter what the second handler receives: both get " -7 "
        // as submitted, spaces included.
        field.text = "rewritten";
    });
    field.onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    EXPECT_TRUE(field.SetTextAndSubmit(" -7 "));
    EXPECT_EQ(ended, (std::vector<std::string>{" -7 ", " -7 "}));

    // A field that is not interactable still takes the text but reports no submission, so the list
    // stays at two entries.
    field.interactable = false;
    EXPECT_FALSE(field.SetTextAndSubmit("12"));
    EXPECT_EQ(field.text, "12");
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ButtonTest, AFocusedInputFieldEditsByWholeCharactersAndGivesTheFocusUpOnSubmit) {
    auto& field = scene->CreateGameObject("field").AddComponent<InputField>();
    auto& other = scene->CreateGameObject("other").AddComponent<InputField>();
    field.ActivateInputField();
    other.ActivateInputField();
    EXPECT_EQ(InputField::GetFocused(), &other) << "one field has the focus at a time";
    field.ActivateInputField();
    field.AppendText("a\xC3\xA9");  // "aé": the é is two bytes
    field.Backspace();
    EXPECT_EQ(field.text, "a");
    field.Backspace();
    // The text is already empty here, and a further backspace must leave it so.
    field.Backspace();
    EXPECT_EQ(field.text, "");
    EXPECT_TRUE(field.Submit());
    EXPECT_EQ(InputField::GetFocused(), nullptr);

    field.ActivateInputField();
    field.GetGameObject().SetActive(false);
    EXPECT_EQ(InputField::GetFocused(), nullptr) << "a hidden field loses the focus";
}
