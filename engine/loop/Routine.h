#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct WaitForSeconds {
    float seconds;  // game time
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};

namespace detail {
struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Until };
    Kind kind = Kind::None;
    std::int64_t startFrame = 0;
    double resumeAt = 0.0;
    std::function<bool()> predicate;

    bool IsOver(double now, std::int64_t frame) const;
};
}  // namespace detail

// A timed routine: a member function returning Routine that uses co_await on the waits
// above, or on anything with `bool IsDone() const` (an asynchronous operation). Started with
// Behaviour::StartCoroutine, which runs its first step at once.
class Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        template <class Operation>
            requires requires(const Operation& op) { { op.IsDone() } -> std::convertible_to<bool>; }
        std::suspend_always await_transform(const Operation& op) {
            return await_transform(WaitUntil{[&op] { return op.IsDone(); }});
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the runner that will own it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names one started routine; stays valid (and reports done) after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
