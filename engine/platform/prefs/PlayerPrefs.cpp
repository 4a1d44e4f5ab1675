#include "engine/platform/prefs/PlayerPrefs.h"

#include <utility>

namespace engine {
namespace {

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
    const T* typed = std::get_if<T>(&*value);
    return typed ? *typed : defaultValue;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Backend()->Get(key).has_value(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetAs<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetAs<float>(key, defaultValue); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }

void PlayerPrefs::Write(const std::string& key, PrefValue value) {
    Backend()->Set(key, value);
    if (Observer()) Observer()(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) { Backend()->Delete(key); }
void PlayerPrefs::DeleteAll() { Backend()->DeleteAll(); }

void PlayerPrefs::UseBackend(std::unique_ptr<PrefsBackend> backend) {
    Backend() = backend ? std::move(backend) : std::make_unique<MemoryPrefsBackend>();
}

void PlayerPrefs::SetWriteObserver(WriteObserver observer) { Observer() = std::move(observer); }

}  // namespace engine
