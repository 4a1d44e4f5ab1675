/*
 * Keeps preferences in one ordered map. Get returns a copy, a second Set on a key replaces both
 * value and type, and deleting an unknown key does nothing.
 */
#include "engine/platform/prefs/MemoryPrefsBackend.h"

namespace engine {

std::optional<PrefValue> MemoryPrefsBackend::Get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefsBackend::Set(const std::string& key, PrefValue value) { values_[key] = value; }
void MemoryPrefsBackend::Delete(const std::string& key) { values_.erase(key); }
void MemoryPrefsBackend::DeleteAll() { values_.clear(); }

}  // namespace engine
