#include "engine/platform/MainThreadDispatcher.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/loop/Time.h"

namespace engine {
namespace {

// Ordered by due time, then by posting order.
using Key = std::pair<double, std::uint64_t>;
using Queue = std::map<Key, std::function<void()>>;

struct DispatcherState {
    std::mutex mutex;
    Queue queue;
    std::uint64_t nextSeq = 0;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

Queue TakeDue(double now) {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    Queue due;
    auto end = s.queue.upper_bound(Key{now, std::numeric_limits<std::uint64_t>::max()});
    due.insert(std::make_move_iterator(s.queue.begin()), std::make_move_iterator(end));
    s.queue.erase(s.queue.begin(), end);
    return due;
}

// Puts back what a throwing item left unrun; their keys keep them in their old places.
void Requeue(Queue& rest) {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.merge(rest);
}

}  // namespace

void MainThreadDispatcher::PostAt(double gameTime, std::function<void()> work) {
    if (!work) return;
    if (std::isnan(gameTime)) gameTime = -std::numeric_limits<double>::infinity();
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    s.queue.emplace(Key{gameTime, s.nextSeq++}, std::move(work));
}

void MainThreadDispatcher::PostAfter(double seconds, std::function<void()> work) {
    PostAt(Time::timeAsDouble + seconds, std::move(work));
}

void MainThreadDispatcher::Pump() {
    Queue due = TakeDue(Time::timeAsDouble);
    while (!due.empty()) {
        auto node = due.extract(due.begin());
        try {
            node.mapped()();
        } catch (...) {
            Requeue(due);
            throw;
        }
    }
}

std::size_t MainThreadDispatcher::PendingCount() {
    DispatcherState& s = State();
    std::lock_guard lock(s.mutex);
    return s.queue.size();
}

void MainThreadDispatcher::Reset() {
    DispatcherState& s = State();
    Queue dropped;
    {
        std::lock_guard lock(s.mutex);
        dropped.swap(s.queue);
    }
    // The dropped work is destroyed outside the lock, in case its captures post again.
}

}  // namespace engine
