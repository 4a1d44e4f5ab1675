#pragma once
#include <unordered_map>
#include <vector>

namespace engine {
class Object;

namespace detail {

// Old object → its copy, for every object and component of a tree being instantiated.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

using RetargetFn = void (*)(void* ref, const CloneMap& map);

// Collects the Refs copied while a tree is cloned, then points those that lead into the tree
// at the copies. Only one is active per thread, for the duration of one Instantiate.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    CloneMap& Map() { return map_; }
    void Note(void* ref, RetargetFn fn) { refs_.push_back({ref, fn}); }
    // Stops noting and moves every noted Ref that points into the copied tree.
    void RetargetAll();

    static CloneContext* Active() { return active_; }

private:
    struct NotedRef {
        void* ref;
        RetargetFn fn;
    };
    static thread_local CloneContext* active_;
    CloneContext* previous_;
    CloneMap map_;
    std::vector<NotedRef> refs_;
};

inline void NoteCopiedRef(void* ref, RetargetFn fn) {
    if (CloneContext* ctx = CloneContext::Active()) ctx->Note(ref, fn);
}

}  // namespace detail
}  // namespace engine
