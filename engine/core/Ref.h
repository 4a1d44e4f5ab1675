#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/CloneContext.h"
#include "engine/core/Object.h"

namespace engine {

// Raised when code follows a Ref whose target is gone: a clear failure instead of a wild
// pointer.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak handle to a scene object or component. It reads as empty once its target has been
// destroyed, so holders test it on every use. While Instantiate copies a tree, every Ref
// copied along with a component is noted, and afterwards those pointing into the copied tree
// are moved onto the copies.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? AnchorOf(target) : nullptr), ptr_(target) {}
    Ref(T& target) : Ref(&target) {}

    Ref(const Ref& other) : anchor_(other.anchor_), ptr_(other.ptr_) { detail::NoteCopiedRef(this, &Retarget); }
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

    T* Get() const { return anchor_ && anchor_->owner ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    static std::shared_ptr<detail::Anchor> AnchorOf(T* target) {
        return static_cast<const Object*>(target)->GetAnchor();
    }

    T& Checked() const {
        T* target = Get();
        if (!target) throw MissingReferenceError("Ref: the referenced object is empty or destroyed");
        return *target;
    }

    // The copy has the same dynamic type as the original, so the target sits at the same
    // offset from its anchor's owner in both.
    static void Retarget(void* self, const detail::CloneMap& map) {
        auto& ref = *static_cast<Ref*>(self);
        if (!ref.Get()) return;
        Object* oldOwner = ref.anchor_->owner;
        Object* newOwner = map.Find(oldOwner);
        if (!newOwner) return;
        const auto offset = reinterpret_cast<const char*>(ref.ptr_) - reinterpret_cast<const char*>(oldOwner);
        ref.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(newOwner) + offset);
        ref.anchor_ = newOwner->GetAnchor();
    }

    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace engine
