/*
 * Static front for one process-wide store and one optional write observer, both held in
 * function-local statics. Reads go to whichever backend is installed and settle type mismatches
 * here; SetInt and SetFloat meet in Write, which stores first and then notifies. Deletions do not
 * reach the observer.
 */
#include "engine/platform/prefs/PlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/io/FloatText.h"

namespace engine {
namespace {

// Created on first use, so code running during static initialisation already finds a working
// store.
std::unique_ptr<PrefsBackend>& Backend() {
    static std::unique_ptr<PrefsBackend> backend = std::make_unique<MemoryPrefsBackend>();
    return backend;
}

PlayerPrefs::WriteObserver& Observer() {
    static PlayerPrefs::WriteObserver observer;
    return observer;
}

template <class T>
T GetAs(const std::string& key, T defaultValue) {
    const auto value = Backend()->Get(key);
    if (!value) return defaultValue;
    // The stored type must match T: an int under this key gives GetFloat its default.
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : defaultValue;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Backend()->Get(key).has_value(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const auto value = Backend()->Get(key);
    if (!value) return defaultValue;
    if (const int* i = std::get_if<int>(&*value)) return *i;
    return WholeNumber(key, std::get<float>(*value), defaultValue);
}

// Written by hand or by another tool, a count may come as 12.0: it is still that count, and
// reading it as "no value" would send a player back to the first level.
int PlayerPrefs::WholeNumber(const std::string& key, float stored, int defaultValue) {
    const std::string what = "preference \"" + key + "\" holds " + FloatText::Shortest(stored) + ", ";
    // NaN must go first: it would pass through the clamp unchanged, and converting it to int is
    // undefined.
    if (std::isnan(stored)) {
        FailureNotice().Report(what + "not a number; reading " + std::to_string(defaultValue));
        return defaultValue;
    }
    const double whole = std::trunc(static_cast<double>(stored));
    // Clamping comes before the cast because an out-of-range conversion is undefined. 3e9 reads as
    // 2147483647 and differs from whole, giving the range warning; 12.7 gives 12, which equals
    // whole but not stored; 12.0 warns of nothing.
    const int read = static_cast<int>(std::clamp(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    if (whole != read) FailureNotice().Report(what + "beyond the range of an int; reading " + std::to_string(read));
    else if (whole != stored) FailureNotice().Report(what + "not a whole number; reading its whole part " + std::to_string(read));
    return read;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetAs<float>(key, defaultValue); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }

void PlayerPrefs::Write(const std::string& key, PrefValue value) {
    Backend()->Set(key, value);
    if (Observer()) Observer()(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) { Backend()->Delete(key); }
void PlayerPrefs::DeleteAll() { Backend()->DeleteAll(); }

// The old store is destroyed and its values are not carried over; the observer stays.
void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
}

void PlayerPrefs::SetWriteObserver(WriteObserver observer) { Observer() = std::move(observer); }

}  // namespace engine
