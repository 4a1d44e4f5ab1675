#include "app/run/LevelFileStart.h"

#include <algorithm>

#include "Scripts/Game/Common/Constants.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/LevelFiles/LevelLibrary.h"
#include "app/run/RunOptions.h"
#include "engine/platform/prefs/PlayerPrefs.h"

namespace tavimo {

LevelFileStart::LevelFileStart(const RunOptions& options) : file_(options.levelFile), seed_(options.seed) {
    const std::string& stored = Constants::PPLevelClearedKey;
    if (options.startLevel) {
        from_ = From::StartLevel;
        idx_ = *options.startLevel;
    } else if (engine::PlayerPrefs::HasKey(stored)) {
        from_ = From::StoredProgress;
        // The scene brings it into range as it wakes, and warns then.
        idx_ = std::clamp(engine::PlayerPrefs::GetInt(stored), -LocalDataManager::TutorialCt, LocalDataManager::MaxLevelIdx);
    } else {
        from_ = From::FirstPass;
        idx_ = FirstPassIndex(file_);
    }
}

std::optional<std::int32_t> LevelFileStart::Jump() const {
    if (from_ == From::StoredProgress) return std::nullopt;
    return idx_;
}

nlohmann::ordered_json LevelFileStart::Describe() const {
    return {{"file", file_}, {"idx", idx_}, {"from", FromWord(from_)}, {"deal", DealWords()}};
}

std::int32_t LevelFileStart::FirstPassIndex(const std::filesystem::path& file) {
    if (!LevelLibrary::IsTutorial(file)) return 0;
    std::int32_t place = 0;
    for (const std::filesystem::path& other : LevelLibrary::ListFiles(file.parent_path())) {
        if (!LevelLibrary::IsTutorial(other)) continue;
        if (other.filename() == file.filename()) break;
        ++place;
    }
    // A tutorial past the ones a run plays (or one the folder listing missed) is shown as
    // the first, as a lone tutorial would be.
    if (place >= LocalDataManager::TutorialCt) place = 0;
    return place - LocalDataManager::TutorialCt;
}

// A lone level is the whole play order, so index 0 is its first pass and every index after
// it a later pass, seeded with the index; a tutorial index is seeded with itself.
std::string LevelFileStart::DealWords() const {
    if (seed_) return "seed " + std::to_string(*seed_) + ", chosen";
    const std::string proven = " where its board is proven, else its first seed";
    if (idx_ == 0) return "first pass, its own seed";
    if (idx_ > 0) return "later pass, seed " + std::to_string(idx_) + proven;
    return "tutorial " + std::to_string(idx_ + LocalDataManager::TutorialCt + 1) + " of " +
           std::to_string(LocalDataManager::TutorialCt) + ", seed " + std::to_string(idx_) + proven;
}

const char* LevelFileStart::FromWord(From from) {
    switch (from) {
        case From::StartLevel: return "--start-level";
        case From::StoredProgress: return "stored progress";
        case From::FirstPass: return "fresh run";
    }
    return "";
}

}  // namespace tavimo
