#pragma once
#include <iosfwd>
#include <string>

#include "tools/levels/SolveReport.h"

namespace tavimo {

// Where a search's win goes: a level without a stored solution gets it; a stored one is
// kept unless the designer asks for a replacement, and even then only a shorter win
// (fewer taps, or as many and a quicker clear) or a stored one that no longer wins is
// replaced, so a search never makes a level's answer worse.
class SolutionStore {
public:
    // One line on `out` saying what happened; false when the file could not be written.
    static bool Offer(const std::string& levelFile, const SolveReport& report, bool update, std::ostream& out);

private:
    static bool Write(const std::string& solution, const SolveReport& report, std::ostream& out);
};

}  // namespace tavimo
