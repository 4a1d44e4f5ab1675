#pragma once
#include <memory>

namespace engine {

class Object;
class Scene;

namespace detail {
// Shared by an object and every Ref to it; `owner` is cleared when the object dies, so a
// Ref can tell a live target from a destroyed one without owning it.
struct Anchor {
    Object* owner = nullptr;
};
}  // namespace detail

// Base of everything the scene owns (game objects, transforms, components). An object's
// identity is its anchor: copying an object makes a new identity, never a second handle to
// the old one, so copies made by Instantiate are distinct objects.
class Object {
public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return anchor_; }

    // True from the Destroy call until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Gives the object a new identity, as if a new object stood in its place: every Ref made
    // to it so far reads as empty from now on, as after a destroy, while the object lives
    // on. A stock of spare objects takes one back this way instead of freeing it. `fresh`
    // must be owned by no object; the old anchor comes back, owned by none, for the stock
    // to use again once no Ref holds it (so that taking back allocates nothing).
    std::shared_ptr<detail::Anchor> Renew(std::shared_ptr<detail::Anchor> fresh);

private:
    friend class Scene;
    friend void Destroy(Object* object);
    std::shared_ptr<detail::Anchor> anchor_;
    bool destroyPending_ = false;
};

// Marks the object (a GameObject with its whole tree, or a single Component) to be destroyed
// at the end of the current frame. A second call, or a call with nullptr, does nothing.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }

// Destroys at once. For tools and set-up code; never while the frame loop walks the scene.
void DestroyImmediate(Object* object);

}  // namespace engine
