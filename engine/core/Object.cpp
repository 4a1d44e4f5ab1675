/*
 * Ties each object to one anchor, whose owner pointer tells Refs when to read as empty.
 */
#include "engine/core/Object.h"

#include <stdexcept>

namespace engine {

Object::Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->owner = nullptr; }

std::shared_ptr<detail::Anchor> Object::Renew(std::shared_ptr<detail::Anchor> fresh) {
    if (!fresh || fresh->owner) throw std::logic_error("Object::Renew: the new anchor is missing or owned");
    anchor_->owner = nullptr;
    fresh->owner = this;
    // After the swap `fresh` holds the old anchor, which goes back to the caller.
    anchor_.swap(fresh);
    return fresh;
}

}  // namespace engine
