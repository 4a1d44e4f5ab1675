#include "app/run/ScriptPlayer.h"

#include "app/scene/PinLocator.h"

#include "Scripts/Framework/AnimatedButton.h"
#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/platform/io/JsonLimits.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace tavimo {
namespace {

// Whether one of the fields that name what an event is about holds `value`. Any of them
// will do: a pin line is found by its pin ("pin:Pin") as well as by its state
// ("pin:PulledOut"), a custom analytics line by its call as well as by its name.
bool NamesEvent(const nlohmann::ordered_json& line, const std::string& value) {
    for (const char* key : {"state", "name", "call", "preset", "op", "idx"}) {
        if (!line.contains(key)) continue;
        const auto& v = line[key];
        if ((v.is_string() ? v.get<std::string>() : v.dump()) == value) return true;
    }
    return false;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, engine::Scene& scene) : actions_(script.Actions().begin(), script.Actions().end()), scene_(scene) {}

void ScriptPlayer::Append(std::vector<ScriptAction> actions) {
    for (ScriptAction& action : actions) actions_.push_back(std::move(action));
}

bool ScriptPlayer::IsDone() const {
    return actions_.empty() && !releasePending_ && engine::Time::timeAsDouble + 1e-9 >= settleUntil_;
}

bool ScriptPlayer::OnlyWaitsLeft() const {
    for (const ScriptAction& action : actions_)
        if (action.kind != ScriptAction::Kind::WaitFor) return false;
    return !releasePending_;
}

bool ScriptPlayer::Matches(const std::string& pattern, const nlohmann::ordered_json& line) {
    const auto colon = pattern.find(':');
    const std::string kind = pattern.substr(0, colon);
    if (line.value("ev", "") != kind) return false;
    return colon == std::string::npos || NamesEvent(line, pattern.substr(colon + 1));
}

// Events that come before a wait_for begins are kept since the previous action, so that a
// wait for what that action caused at once (the level start after a button press) is met.
void ScriptPlayer::OnEvent(const nlohmann::ordered_json& line) {
    if (!waiting_) {
        sincePrevious_.push_back({line, engine::Time::timeAsDouble});
        return;
    }
    if (Matches(actions_.front().name, line)) EndWait(engine::Time::timeAsDouble);
}

// The game time of the event itself, not the log's rounded copy: an action due a fixed
// time after it then falls on the same frame at any point of a long run.
void ScriptPlayer::EndWait(double at) {
    waiting_ = false;
    lastDone_ = at;
    actions_.pop_front();  // a long autoplay keeps no record of what it did
}

void ScriptPlayer::BeforeFrame(double frameTime) {
    if (releasePending_) {
        engine::Input::InjectPointerUp({releaseX_, releaseY_});
        releasePending_ = false;
        return;  // one tap a frame pair, so down and up are both seen
    }
    while (!waiting_ && !actions_.empty()) {
        const ScriptAction& action = actions_.front();
        const double due = action.at ? *action.at : lastDone_ + action.after;
        if (due > frameTime + 1e-9) return;
        Perform(action, frameTime);
        if (releasePending_) return;
    }
}

void ScriptPlayer::Perform(const ScriptAction& action, double frameTime) {
    if (action.kind == ScriptAction::Kind::WaitFor) {
        waiting_ = true;
        for (const auto& [line, at] : sincePrevious_) {
            if (!Matches(action.name, line)) continue;
            EndWait(at);
            break;
        }
        sincePrevious_.clear();
        return;
    }
    sincePrevious_.clear();
    switch (action.kind) {
        case ScriptAction::Kind::TapPin: TapPin(action); break;
        case ScriptAction::Kind::Tap: TapAt(action.point.x, action.point.y); break;
        case ScriptAction::Kind::Button: PressButton(action); break;
        case ScriptAction::Kind::Type: TypeInto(action); break;
        case ScriptAction::Kind::FingerDown: FingerDown(action); break;
        case ScriptAction::Kind::FingerUp: FingerUp(action); break;
        case ScriptAction::Kind::WaitFor: break;
    }
    lastDone_ = frameTime;
    actions_.pop_front();  // a long autoplay keeps no record of what it did
}

void ScriptPlayer::TapAt(float x, float y) {
    engine::Input::InjectPointerDown({x, y});
    releasePending_ = true;
    releaseX_ = x;
    releaseY_ = y;
}

void ScriptPlayer::TapPin(const ScriptAction& action) {
    const glm::vec2 at = PinScreenPoint(action);
    TapAt(at.x, at.y);
}

glm::vec2 ScriptPlayer::PinScreenPoint(const ScriptAction& action) const {
    std::string whyNot;
    const std::optional<glm::vec3> screen = PinLocator::ScreenPoint(action.name, whyNot);
    if (!screen) Fail(action, whyNot);
    return glm::vec2(*screen);
}

// Fingers are a touch screen's: the first finger action switches the input to touch mode.
void ScriptPlayer::FingerDown(const ScriptAction& action) {
    if (fingersDown_.count(action.finger)) Fail(action, "finger " + std::to_string(action.finger) + " is down already");
    const glm::vec2 at = action.name.empty() ? action.point : PinScreenPoint(action);
    if (!engine::Input::IsTouchMode()) engine::Input::SetTouchMode(true);
    engine::Input::InjectTouchDown(action.finger, at);
    fingersDown_[action.finger] = at;
}

void ScriptPlayer::FingerUp(const ScriptAction& action) {
    const auto down = fingersDown_.find(action.finger);
    if (down == fingersDown_.end()) Fail(action, "finger " + std::to_string(action.finger) + " is not down");
    engine::Input::InjectTouchUp(action.finger, down->second);
    fingersDown_.erase(down);
}

void ScriptPlayer::PressButton(const ScriptAction& action) {
    engine::GameObject* go = scene_.Find(action.name);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) Fail(action, "no button named '" + action.name + "' is on screen");
    // An animated button runs its action a moment after the press.
    if (dynamic_cast<AnimatedButton*>(button) && button->Click())
        settleUntil_ = engine::Time::timeAsDouble + AnimatedButton::ActionDelay + 1.0 / 30.0;
    else
        button->Click();
}

void ScriptPlayer::TypeInto(const ScriptAction& action) {
    engine::GameObject* go = scene_.Find(action.name);
    engine::InputField* field = go ? go->GetComponent<engine::InputField>() : nullptr;
    if (!field) Fail(action, "no text field named '" + action.name + "' is on screen");
    field->SetTextAndSubmit(action.text);
}

void ScriptPlayer::Fail(const ScriptAction& action, const std::string& reason) const {
    throw ScriptError(action.Where() + ": " + engine::JsonLimits::Excerpt(reason, 300));
}

}  // namespace tavimo
