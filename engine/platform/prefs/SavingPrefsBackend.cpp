/*
 * Applies each change to the map first and then calls Save, which therefore sees the new values;
 * deleting an absent key saves nothing.
 */
#include "engine/platform/prefs/SavingPrefsBackend.h"

namespace engine {

void SavingPrefsBackend::Set(const std::string& key, PrefValue value) {
    MemoryPrefsBackend::Set(key, value);
    Save();
}

void SavingPrefsBackend::Delete(const std::string& key) {
    if (!Get(key)) return;
    MemoryPrefsBackend::Delete(key);
    Save();
}

void SavingPrefsBackend::DeleteAll() {
    MemoryPrefsBackend::DeleteAll();
    Save();
}

}  // namespace engine
