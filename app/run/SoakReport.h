#pragma once
#include <chrono>
#include <string>

#include "app/run/AutoPlayer.h"
#include "engine/platform/io/OutputFile.h"

namespace tavimo {

// One JSON line per level attempt of a long autoplay: what the level showed (result, game
// time, the board at each pull, scene objects after its start) and what it cost the
// process (resident memory, wall time). Memory and wall time differ from run to run, so
// they stay out of the event log; the soak test reads this file.
class SoakReport {
public:
    SoakReport(const std::string& path, AutoPlayer& player);
    SoakReport(const SoakReport&) = delete;
    SoakReport& operator=(const SoakReport&) = delete;

    // "" when every line reached the file, else the first failure, naming it.
    std::string Close() { return file_.Close(); }

private:
    void Write(const AutoPlayer::Attempt& attempt);
    static long ResidentKilobytes();

    engine::OutputFile file_;
    int written_ = 0;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace tavimo
