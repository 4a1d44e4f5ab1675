#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/platform/prefs/PrefsBackend.h"

namespace engine {

// Preferences that live as long as the object: what tests use, and the working copy that
// the file backend saves.
class MemoryPrefsBackend : public PrefsBackend {
public:
    std::optional<PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, PrefValue value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

    // In key order, which is also the order the file backend writes them in.
    const std::map<std::string, PrefValue>& Values() const { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace engine
