/*
 * Turns each co_await in a routine into a wait record in its promise, stamped with the current
 * frame and, for timed waits, the game time to resume at. Whoever resumes the routine is expected
 * to ask IsOver first.
 */
#include "engine/loop/Routine.h"

#include "engine/loop/Time.h"

namespace engine {

bool detail::RoutineWait::IsOver(double now, std::int64_t frame) const {
    // A routine suspended in frame 7 cannot go on before frame 8, even after a zero-second wait or
    // with a predicate that already holds.
    if (frame <= startFrame) return false;
    switch (kind) {
        case Kind::None:
        case Kind::Frame: return true;
        case Kind::Seconds: return now >= resumeAt;
        case Kind::Until: return !predicate || predicate();
    }
    return true;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = {detail::RoutineWait::Kind::Seconds, Time::frameCount, Time::timeAsDouble + w.seconds, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {detail::RoutineWait::Kind::Frame, Time::frameCount, 0.0, {}};
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {detail::RoutineWait::Kind::Until, Time::frameCount, 0.0, std::move(w.predicate)};
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
