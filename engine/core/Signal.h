#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of observers called in the order they connected. The game raises signals for what
// outside observers (the event log, tests) want to see; nothing in play depends on them.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    int Connect(Slot slot) {
        slots_.push_back({nextId_, std::move(slot)});
        return nextId_++;
    }
    void Disconnect(int id) {
        std::erase_if(slots_, [id](const Entry& e) { return e.id == id; });
    }
    void DisconnectAll() { slots_.clear(); }
    void Emit(Args... args) const {
        for (const Entry& e : slots_) e.slot(args...);
    }

private:
    struct Entry {
        int id;
        Slot slot;
    };
    std::vector<Entry> slots_;
    int nextId_ = 1;
};

}  // namespace engine
