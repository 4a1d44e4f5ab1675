#pragma once
#include <string>

#include "Scripts/Game/LevelFiles/LevelJsonReader.h"

namespace tavimo {

// The one layout level files are written in: two-space indents, keys in their stored
// order, and arrays of plain values (a point, a triangle list) on one line, so a file reads
// one point a line and rewriting an unchanged file gives the same bytes.
class PrettyJson {
public:
    static std::string Dump(const LevelJson& value);

private:
    static void Write(const LevelJson& value, int depth, std::string& out);
    static bool IsFlat(const LevelJson& array);
};

}  // namespace tavimo
