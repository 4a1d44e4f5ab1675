#include "engine/platform/web/LocalStoragePrefsBackend.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <emscripten/emscripten.h>

#include "engine/platform/prefs/PrefsJson.h"

namespace engine {
namespace {

// localStorage itself can throw (a SecurityError where storage is blocked), as can
// getItem and setItem (a QuotaExceededError when full): every touch is guarded, and the
// reason comes back as text for the warning.
EM_JS(char*, TavimoStorageRead, (const char* key, int* found), {
    function copy(s) { var n = lengthBytesUTF8(s) + 1; var p = _malloc(n); stringToUTF8(s, p, n); return p; }
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        HEAP32[found >> 2] = value === null ? 0 : 1;
        return value === null ? 0 : copy(value);
    } catch (e) {
        HEAP32[found >> 2] = -1;
        return copy(String(e && e.name ? e.name + ": " + e.message : e));
    }
});

EM_JS(char*, TavimoStorageWrite, (const char* key, const char* text), {
    function copy(s) { var n = lengthBytesUTF8(s) + 1; var p = _malloc(n); stringToUTF8(s, p, n); return p; }
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return copy(String(e && e.name ? e.name + ": " + e.message : e));
    }
});

// The JavaScript side hands over malloc'd text; this takes ownership of it.
std::optional<std::string> Adopt(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

}  // namespace

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::string key) : storageKey_(std::move(key)) { Load(); }

void LocalStoragePrefsBackend::Load() {
    int found = 0;
    const std::optional<std::string> text = Adopt(TavimoStorageRead(storageKey_.c_str(), &found));
    if (found < 0)
        return storageFailure_.Report("browser storage is unavailable (" + text.value_or("") +
                                      "); progress and settings are kept only until the page closes");
    if (found == 0) return;  // a first visit
    std::string reason;
    const auto values = PrefsJson::Parse(*text, reason);
    if (!values) {
        const std::string aside = storageKey_ + ".damaged";
        Adopt(TavimoStorageWrite(aside.c_str(), text->c_str()));
        return FailureNotice().Report("stored preferences under \"" + storageKey_ + "\" are damaged (" + reason +
                                      "); kept them under \"" + aside + "\"; starting from empty preferences");
    }
    for (const auto& [key, value] : *values) MemoryPrefsBackend::Set(key, value);
}

void LocalStoragePrefsBackend::Save() {
    const std::string text = PrefsJson::Write(Values(), unsavableValue_);
    const std::optional<std::string> error = Adopt(TavimoStorageWrite(storageKey_.c_str(), text.c_str()));
    if (!error) return storageFailure_.Clear();
    storageFailure_.Report("cannot save to browser storage (" + *error +
                           "); progress and settings are kept in memory and saved at the next change");
}

}  // namespace engine
