#include "engine/core/Object.h"

namespace engine {

Object::Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { anchor_->owner = nullptr; }

}  // namespace engine
