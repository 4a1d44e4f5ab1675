/*
 * Turns a JSON value into indented text by recursion. Dump starts Write at depth 0 and adds the
 * final newline; Write appends to one shared string and calls itself one level deeper for each
 * child. Scalars, empty containers and arrays without nested containers end the recursion on the
 * current line.
 */
#include "tools/levels/PrettyJson.h"

namespace tavimo {

std::string PrettyJson::Dump(const LevelJson& value) {
    std::string out;
    Write(value, 0, out);
    return out + "\n";
}

bool PrettyJson::IsFlat(const LevelJson& array) {
    for (const LevelJson& item : array)
        if (item.is_structured()) return false;
    return true;
}

void PrettyJson::Write(const LevelJson& value, int depth, std::string& out) {
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    if (value.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    if (!object && IsFlat(value)) {
        out += "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
        return;
    }
    const std::string inner(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (const auto& item : value.items()) {
        out += first ? "" : ",\n";
        out += inner;
        first = false;
        // The key goes through a JSON string's dump so that quotes and backslashes in it come out
        // escaped.
        if (object) out += LevelJson(item.key()).dump() + ": ";
        Write(item.value(), depth + 1, out);
    }
    out += "\n";
    out.append(static_cast<std::size_t>(2 * depth), ' ');
    out += object ? "}" : "]";
}

}  // namespace tavimo
