#include "engine/platform/web/LocalStoragePrefsBackend.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <emscripten/emscripten.h>

#include "engine/platform/prefs/PrefsFileReader.h"
#include "engine/platform/prefs/PrefsJson.h"

namespace engine {
namespace {

// localStorage itself can throw (a SecurityError where storage is blocked), as can
// getItem and setItem (a QuotaExceededError when full): every touch is guarded, and the
// reason comes back as text for the warning. The length comes back too: a stored text may
// hold a NUL.
EM_JS(char*, TavimoStorageRead, (const char* key, int* found, int* length), {
    function copy(s) { var n = lengthBytesUTF8(s) + 1; var p = _malloc(n); stringToUTF8(s, p, n); HEAP32[length >> 2] = n - 1; return p; }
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

// The text is copied inside the browser, so it is kept exactly as stored (NULs, lone
// surrogates and all) rather than as its UTF-8 reading. Returns 0 when it was copied.
EM_JS(int, TavimoStorageCopy, (const char* from, const char* to), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(from));
        if (value === null) return 1;
        window.localStorage.setItem(UTF8ToString(to), value);
        return 0;
    } catch (e) {
        return 1;
    }
});

// The JavaScript side hands over malloc'd text; this takes ownership of it.
std::optional<std::string> Adopt(char* text, int length = -1) {
    if (text == nullptr) return std::nullopt;
    std::string copy = length < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(length));
    std::free(text);
    return copy;
}

std::optional<std::string> ReadStored(const std::string& key, int& found) {
    int length = 0;
    char* text = TavimoStorageRead(key.c_str(), &found, &length);
    return Adopt(text, length);
}

}  // namespace

LocalStoragePrefsBackend::LocalStoragePrefsBackend(std::string key)
    : storageKey_(std::move(key)), previousKey_(storageKey_ + ".previous") {
    Load();
}

void LocalStoragePrefsBackend::Load() {
    int found = 0;
    const std::optional<std::string> text = ReadStored(storageKey_, found);
    if (found < 0)
        return storageFailure_.Report("browser storage is unavailable (" + text.value_or("") +
                                      "); progress and settings are kept only until the page closes");
    if (found == 0) return;  // a first visit
    const PrefsFileReader::Result prefs = PrefsFileReader::Read(*text);
    const std::string where = "stored preferences under \"" + storageKey_ + "\"";
    if (!prefs.readable)
        return FailureNotice().Report(where + " are damaged (" + prefs.reason + "); " + SetAside() + "; " +
                                      StartFromPrevious());
    for (const auto& [key, value] : prefs.values) MemoryPrefsBackend::Set(key, value);
    currentIsGood_ = prefs.refused.empty();
    if (currentIsGood_) return;
    FailureNotice().Report(where + ": left out " + prefs.RefusedSummary() + "; " + SetAside() + "; every other preference is kept");
}

std::string LocalStoragePrefsBackend::SetAside() {
    const std::string aside = storageKey_ + ".damaged";
    if (TavimoStorageCopy(storageKey_.c_str(), aside.c_str()) != 0) return "could not keep a copy of them";
    return "kept them under \"" + aside + "\"";
}

std::string LocalStoragePrefsBackend::StartFromPrevious() {
    int found = 0;
    const std::optional<std::string> text = ReadStored(previousKey_, found);
    const PrefsFileReader::Result prefs = found > 0 ? PrefsFileReader::Read(*text) : PrefsFileReader::Result();
    if (!prefs.readable) return "starting from empty preferences";
    for (const auto& [key, value] : prefs.values) MemoryPrefsBackend::Set(key, value);
    return "starting from the last good save under \"" + previousKey_ + "\", which may be one save behind";
}

void LocalStoragePrefsBackend::Save() {
    const std::string text = PrefsJson::Write(Values(), unsavableValue_);
    if (currentIsGood_) TavimoStorageCopy(storageKey_.c_str(), previousKey_.c_str());
    const std::optional<std::string> error = Adopt(TavimoStorageWrite(storageKey_.c_str(), text.c_str()));
    if (!error) {
        currentIsGood_ = true;
        return storageFailure_.Clear();
    }
    storageFailure_.Report("cannot save to browser storage (" + *error +
                           "); progress and settings are kept in memory and saved at the next change");
}

}  // namespace engine
