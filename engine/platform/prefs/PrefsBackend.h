#pragma once
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A stored preference: the store is typed, so an int and a float under the same name are
// different values, and reading one as the other finds nothing.
using PrefValue = std::variant<int, float>;

// Where PlayerPrefs keeps its values: memory for tests, a file on desktop, browser
// storage on the web.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    virtual std::optional<PrefValue> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, PrefValue value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace engine
