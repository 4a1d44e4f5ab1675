#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"

namespace engine {

class Component;

// Owns the started routines of a scene and resumes them, in the order they were started,
// once a frame. A routine ends when it returns, when it is stopped, or when its component is
// destroyed or its object switched off.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // Resumes every routine whose wait is over; routines started meanwhile wait for the
    // next frame. An exception thrown by a routine ends it and is passed on.
    void ResumeAll();

private:
    struct Entry {
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t id = 0;
        bool stopped = false;
        bool running = false;
    };
    // Runs one step; returns false when the routine has ended.
    bool Step(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
