#include "engine/platform/FilePrefsBackend.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/JsonFloat.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Values = std::map<std::string, PrefValue>;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Enough of a bad value to recognise it, without pasting a whole nested document.
std::string Excerpt(const json& value) {
    constexpr size_t kMax = 40;
    const std::string text = value.dump();
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

std::optional<std::string> ReadWhole(const fs::path& file, std::string& reason) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        reason = std::string("cannot open it: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(in) != 0;
    const int error = errno;
    std::fclose(in);
    if (failed) {
        reason = std::string("cannot read it: ") + std::strerror(error);
        return std::nullopt;
    }
    return text;
}

std::optional<PrefValue> ToPrefValue(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (value.is_number_float()) {
        const auto f = static_cast<float>(value.get<double>());
        if (std::isfinite(f)) return f;
    }
    return std::nullopt;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest names the
// line and column, which is what a player sending in the file needs.
std::string ParseReason(const json::parse_error& e) {
    const std::string what = e.what();
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

std::optional<Values> ParseValues(const std::string& text, std::string& reason) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        reason = ParseReason(e);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        reason = std::string("expected an object of preferences, found ") + doc.type_name();
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : doc.items()) {
        auto pref = ToPrefValue(value);
        if (!pref) {
            reason = "the value of \"" + key + "\" is not an int or a float: " + Excerpt(value);
            return std::nullopt;
        }
        values.emplace(key, *pref);
    }
    return values;
}

fs::path FreeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

}  // namespace

FilePrefsBackend::FilePrefsBackend(const std::string& dataDir)
    : folder_(dataDir.empty() ? "." : dataDir), file_(folder_ / kFileName) {
    Load();
}

void FilePrefsBackend::Load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;  // a first launch
    std::string reason;
    const auto text = ReadWhole(file_, reason);
    const auto values = text ? ParseValues(*text, reason) : std::nullopt;
    if (!values) return SetAside(reason);
    for (const auto& [key, value] : *values) MemoryPrefsBackend::Set(key, value);
}

void FilePrefsBackend::SetAside(const std::string& reason) {
    const fs::path aside = FreeAsideName(file_);
    std::error_code ec;
    fs::rename(file_, aside, ec);
    const std::string what = "preferences file " + Quoted(file_) + " is damaged (" + reason + "); ";
    const std::string done = ec ? "could not move it aside: " + ec.message() : "moved it to " + Quoted(aside);
    FailureNotice().Report(what + done + "; starting from empty preferences");
}

void FilePrefsBackend::Set(const std::string& key, PrefValue value) {
    MemoryPrefsBackend::Set(key, value);
    Save();
}

void FilePrefsBackend::Delete(const std::string& key) {
    if (!Get(key)) return;
    MemoryPrefsBackend::Delete(key);
    Save();
}

void FilePrefsBackend::DeleteAll() {
    MemoryPrefsBackend::DeleteAll();
    Save();
}

void FilePrefsBackend::Save() {
    static const std::string kKept = "; preferences are kept in memory and saved at the next change";
    if (const std::string error = CreateDataFolder(folder_); !error.empty()) return saveFailure_.Report(error + kKept);
    if (const std::error_code ec = WriteFileAtomically(file_, Serialize()))
        return saveFailure_.Report("cannot write " + Quoted(file_) + ": " + ec.message() + kKept);
    saveFailure_.Clear();
}

// JSON has no NaN or infinity; writing one would make the whole file unreadable at the
// next launch, so such a value stays in memory only.
std::string FilePrefsBackend::Serialize() {
    json doc = json::object();
    for (const auto& [key, value] : Values()) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float f = std::get<float>(value); std::isfinite(f)) {
            doc[key] = JsonFloat(f);
        } else {
            unsavableValue_.Report("preference \"" + key + "\" is not a finite number; it is not saved");
        }
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
