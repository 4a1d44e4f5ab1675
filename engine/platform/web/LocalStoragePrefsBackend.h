#pragma once
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/prefs/SavingPrefsBackend.h"

namespace engine {

// Browser preferences: the whole store as one JSON text (the desktop file's format) under
// one localStorage key, written with a single setItem on every change. A reload at any
// moment therefore finds either the old or the new text, never half of each.
//
// Problems never stop play:
// - a damaged text is copied to the key "<key>.damaged", one console warning names the
//   reason, and the store starts empty;
// - storage that is missing, blocked (private mode, disabled cookies) or full gives one
//   console warning; the values stay in memory and every later change tries again.
class LocalStoragePrefsBackend : public SavingPrefsBackend {
public:
    static constexpr const char* kDefaultKey = "tavimo.prefs";

    explicit LocalStoragePrefsBackend(std::string key = kDefaultKey);

private:
    void Load();
    void Save() override;

    std::string storageKey_;
    FailureNotice storageFailure_;
    FailureNotice unsavableValue_;
};

}  // namespace engine
