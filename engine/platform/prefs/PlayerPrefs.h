#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/io/DataDir.h"
#include "engine/platform/prefs/FilePrefsBackend.h"
#include "engine/platform/prefs/MemoryPrefsBackend.h"
#include "engine/platform/prefs/PrefsBackend.h"

namespace engine {

// The game's key-value preference store. Values are typed: GetFloat of an int key returns
// the default (a volume stored as 0.0 stays a float, so a muted player stays muted). GetInt
// of a float key reads its whole number: a fraction gives its whole part and a value
// beyond the int range the nearest int, each with a warning.
class PlayerPrefs {
public:
    using WriteObserver = std::function<void(const std::string& key, const PrefValue& value)>;

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Replaces the store; nullptr gives a fresh, empty in-memory one (the start-up state).
    static void UseBackend(std::unique_ptr<PrefsBackend> backend);
    // Called after every SetInt and SetFloat, e.g. for the headless event log; nullptr stops it.
    static void SetWriteObserver(WriteObserver observer);

private:
    static int WholeNumber(const std::string& key, float stored, int defaultValue);
    static void Write(const std::string& key, PrefValue value);
};

}  // namespace engine
