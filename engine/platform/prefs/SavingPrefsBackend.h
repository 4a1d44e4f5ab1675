#pragma once
#include "engine/platform/prefs/MemoryPrefsBackend.h"

namespace engine {

// Preferences held in memory and saved whole after every change: the shape of both the
// desktop file and the browser store, which differ only in where Save writes.
class SavingPrefsBackend : public MemoryPrefsBackend {
public:
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

protected:
    // Writes every value; a failure is the backend's to report, the values stay in memory.
    virtual void Save() = 0;
};

}  // namespace engine
