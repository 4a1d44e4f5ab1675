/*
 * Keeps started coroutines in a vector: Start runs the first step at once, ResumeAll the later
 * ones, and Compact frees what has ended. Stopping only sets a flag, so a routine may stop itself
 * or others in mid-step. A resumed routine may also call Start and reallocate the vector, so
 * entries are looked up again by index or id after a resume.
 */
#include "engine/loop/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back({handle, Ref<Component>(&owner), id, false, false});
    // The entry may move while the first step starts more routines, so find it by id after.
    Entry first = entries_.back();
    first.running = true;
    // Marked in the vector as well as in the copy, since a nested ResumeAll reads the flag there
    // to skip this entry, and Compact to keep it.
    entries_.back().running = true;
    const bool alive = Step(first);
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    it->running = false;
    if (!alive) it->stopped = true;
    // A failed first step leaves a stopped entry that the next pass frees.
    if (first.handle.promise().exception) std::rethrow_exception(first.handle.promise().exception);
    return {id};
}

bool RoutineRunner::Step(Entry& entry) {
    entry.handle.resume();
    return !entry.handle.done();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    // Ids start at 1, so a default handle with id 0 matches no entry.
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner.Get() == &owner) e.stopped = true;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped && !e.handle.done(); });
}

int RoutineRunner::Count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineRunner::ResumeAll() {
    const size_t count = entries_.size();
    std::exception_ptr error;
    // An error ends the pass early, and later routines wait for the next call; Compact still runs
    // before the rethrow.
    for (size_t i = 0; i < count && !error; ++i) {
        if (entries_[i].stopped || entries_[i].running) continue;
        Component* owner = entries_[i].owner.Get();
        if (!owner || owner->IsDestroyPending() || !owner->GetGameObject().IsActiveInHierarchy()) {
            // This is an end, not a pause: the flag is not cleared again when the object is
            // switched back on.
            entries_[i].stopped = true;
            continue;
        }
        Routine::Handle handle = entries_[i].handle;
        if (!handle.promise().wait.IsOver(Time::timeAsDouble, Time::frameCount)) continue;
        entries_[i].running = true;
        handle.resume();
        entries_[i].running = false;
        if (handle.done()) entries_[i].stopped = true;
        // The promise is still readable after the end because final_suspend suspends; the
        // exception must be copied out before Compact destroys the frame.
        error = handle.promise().exception;
    }
    Compact();
    if (error) std::rethrow_exception(error);
}

// Frees ended and stopped routines; a routine that is running (it stopped itself) is freed
// once it has suspended.
void RoutineRunner::Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped && !e.running) {
            e.handle.destroy();
            continue;
        }
        // Kept entries slide down in order: with A, B, C and B stopped, C moves from index 2 to 1.
        if (kept != i) entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept, Entry{});
}

}  // namespace engine
