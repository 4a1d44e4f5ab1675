#pragma once
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/SavingPrefsBackend.h"

namespace engine {

// Browser preferences: the whole store as one JSON text (the desktop file's format) under
// one localStorage key, written with a single setItem on every change. A reload at any
// moment therefore finds either the old or the new text, never half of each. Before each
// write the text it replaces is copied to "<key>.previous", the last good save.
//
// Problems never stop play, and are read as the desktop reads its file:
// - a key whose value is not an int or a float is left out and every other key kept; the
//   text as it was is copied to "<key>.damaged" and one console warning names the keys;
// - a text that is no JSON object at all is copied to "<key>.damaged" exactly as stored,
//   and play starts from the last good save with one warning that it may be one save
//   behind (empty preferences when there is none);
// - storage that is missing, blocked (private mode, disabled cookies) or full gives one
//   console warning; the values stay in memory and every later change tries again.
class LocalStoragePrefsBackend : public SavingPrefsBackend {
public:
    static constexpr const char* kDefaultKey = "tavimo.prefs";

    explicit LocalStoragePrefsBackend(std::string key = kDefaultKey);

private:
    void Load();
    void Save() override;
    // Copies the stored text to "<key>.damaged" as it is, and names it for the warning.
    std::string SetAside();
    std::string StartFromPrevious();

    std::string storageKey_;
    std::string previousKey_;
    FailureNotice storageFailure_;
    FailureNotice unsavableValue_;
    bool currentIsGood_ = false;  // the stored text may become the last good save
};

}  // namespace engine
