#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// The handlers of an interface event (a click, an edit), called in the order they were
// added. A handler bound to a component holds it by Ref: when the event's owner is copied
// with Instantiate, a binding into the copied tree moves to the copy, as scene data bound on
// a template must; a binding whose target is gone is skipped.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { listeners_.push_back({Ref<Component>(), {}, std::move(handler)}); }

    template <class T>
    void AddListener(T& target, void (T::*method)(Args...)) {
        auto call = [method](Component& c, Args... args) { (static_cast<T&>(c).*method)(args...); };
        listeners_.push_back({Ref<Component>(&static_cast<Component&>(target)), std::move(call), {}});
    }

    void RemoveAllListeners() { listeners_.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Walks a snapshot, so a handler may add or remove handlers without upsetting this call.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (l.handler) {
                l.handler(args...);
            } else if (Component* target = l.target.Get()) {
                l.bound(*target, args...);
            }
        }
    }

private:
    struct Listener {
        Ref<Component> target;
        std::function<void(Component&, Args...)> bound;
        Handler handler;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
