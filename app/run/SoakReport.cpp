/*
 * Turns each finished attempt the player reports into one numbered JSON line, joining the game's
 * figures with the process's memory and wall time. The constructor hooks into the player, and that
 * callback drives all writing. The line count and the last clock reading carry over between lines.
 */
#include "app/run/SoakReport.h"

#include <unistd.h>

#include <cstdio>

#include <nlohmann/json.hpp>

namespace tavimo {

SoakReport::SoakReport(const std::string& path, AutoPlayer& player)
    : file_(path, "the soak report"), last_(std::chrono::steady_clock::now()) {
    // The callback holds this object's address, so the report must outlive the last attempt the
    // player ends.
    player.onAttemptEnded = [this](const AutoPlayer::Attempt& attempt) { Write(attempt); };
}

void SoakReport::Write(const AutoPlayer::Attempt& attempt) {
    const auto now = std::chrono::steady_clock::now();
    const nlohmann::ordered_json line{{"attempt", ++written_},
                                      {"level", attempt.level},
                                      {"deal", attempt.deal},
                                      {"won", attempt.won},
                                      {"game_seconds", attempt.gameSeconds},
                                      {"taps_hash", attempt.tapsHash},
                                      {"objects", attempt.objects},
                                      {"rss_kb", ResidentKilobytes()},
                                      {"wall_seconds", std::chrono::duration<double>(now - last_).count()}};
    // Reuses the reading taken on entry, so time spent building and writing this line counts
    // towards the next one.
    last_ = now;
    file_.Write(line.dump() + "\n");
}

long SoakReport::ResidentKilobytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    // The second statm field counts pages: 250 pages of 4096 bytes give 250 * 4 = 1000. An
    // unreadable count gives 0.
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace tavimo
