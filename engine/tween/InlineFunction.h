/*
 * Type-erases a callable into a byte buffer plus a pointer to a table of four functions for its
 * type. The converting constructor builds the callable in the buffer and sets the pointer; calls,
 * copies, moves and destruction then go through the table. A null ops_ means the buffer holds no
 * object, so the two must change together.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A callable kept inside the object, never on the heap: tweens are made and dropped all
// through play, and each of them holds two callables. A callable (with its captures) that
// does not fit is refused when the code is compiled, so growing one cannot quietly start
// allocating.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // Shuts out InlineFunction itself: otherwise copying a non-const one would match this template
    // better than the copy constructor and try to nest it.
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity, "InlineFunction: the callable's captures do not fit");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "InlineFunction: the callable is over-aligned");
        new (storage_) Stored(std::forward<F>(f));
        ops_ = &kOps<Stored>;
    }
    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Must not be called while empty, as ops_ is then null; test with operator bool first.
    R operator()(Args... args) { return ops_->invoke(storage_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);
        void (*destroy)(void*);
    };

    // One table per stored type. It includes a copy entry, so a callable with a move-only capture
    // does not compile.
    template <class F>
    static constexpr Ops kOps{
        [](void* f, Args&&... args) -> R { return (*static_cast<F*>(f))(std::forward<Args>(args)...); },
        [](void* to, const void* from) { new (to) F(*static_cast<const F*>(from)); },
        [](void* to, void* from) { new (to) F(std::move(*static_cast<F*>(from))); },
        [](void* f) { static_cast<F*>(f)->~F(); },
    };

    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }
    void CopyFrom(const InlineFunction& other) {
        if (other.ops_) other.ops_->copy(storage_, other.storage_);
        // Set after the copy, so a copy constructor that throws during assignment leaves this
        // empty.
        ops_ = other.ops_;
    }
    void MoveFrom(InlineFunction& other) {
        if (other.ops_) other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        // Destroys the moved-from callable, so the source tests as empty afterwards.
        other.Reset();
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
