/*
 * Keeps sprite looks in one map by name, with a default look for unknown names.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, SpriteLook, std::less<>>& Looks() {
    static std::map<std::string, SpriteLook, std::less<>> looks;
    return looks;
}

}  // namespace

// Registering a name again overwrites its look in place.
void SpriteLibrary::Register(const std::string& name, const SpriteLook& look) { Looks()[name] = look; }

// The reference stays valid while other names are registered, but not past Clear.
const SpriteLook& SpriteLibrary::Find(const std::string& name) {
    static const SpriteLook plain;
    const auto it = Looks().find(name);
    return it == Looks().end() ? plain : it->second;
}

void SpriteLibrary::Clear() { Looks().clear(); }

}  // namespace engine
