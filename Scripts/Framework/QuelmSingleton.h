#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace tavimo {

// The type's name without its namespace, for naming a created manager object.
template <class T>
std::string_view SingletonTypeName();

// Base of every one-per-scene manager. The first component of T to wake registers itself;
// a later one destroys its own object. Instance finds, or creates, the one instance.
template <class T>
class QuelmSingleton : public engine::Behaviour {
public:
    // Never empty on return: an active T in the scene, or a new "T (Singleton)" object.
    static T& Instance() {
        if (!instance_) instance_ = engine::Scene::Current()->template FindObjectOfType<T>();
        if (!instance_) {
            engine::GameObject& go = engine::Scene::Current()->CreateGameObject();
            T& created = go.AddComponent<T>();  // its Awake registers it
            instance_ = &created;
            go.SetName(std::string(SingletonTypeName<T>()) + " (Singleton)");
        }
        return *instance_.Get();
    }

    void Awake() override { RegisterSingleton(); }

protected:
    // Registers this component, or destroys its whole object when another instance is
    // registered already. Returns false in that case, so that a derived class skips its own
    // creation steps: a duplicate must not, say, count the launch a second time.
    bool RegisterSingleton() {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_.Get() != self) {
            engine::Destroy(GetGameObject());
            return false;
        }
        instance_ = self;
        return true;
    }

private:
    static inline engine::Ref<T> instance_;
};

template <class T>
std::string_view SingletonTypeName() {
    // "…[with T = tavimo::GameRater; …]" → "GameRater"
    std::string_view pretty = __PRETTY_FUNCTION__;
    const auto start = pretty.find("T = ") + 4;
    auto name = pretty.substr(start, pretty.find_first_of(";]", start) - start);
    const auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

}  // namespace tavimo
