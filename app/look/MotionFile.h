#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/ui/AnimatorController.h"

namespace tavimo {

// The interface's motion, kept as data (content/interface/motion.json, described in the
// README beside it): animator controllers by name, each a clip per trigger, each clip a scale
// and an alpha curve of keys [time, value] or [time, value, in slope, out slope]. A file
// that cannot be used is refused whole with its name, the JSON path of the first fault and
// the reason, as one std::runtime_error.
class MotionFile {
public:
    using Controllers = std::map<std::string, engine::AnimatorController>;

    static Controllers Read(const std::filesystem::path& path);
    static Controllers Parse(const std::string& text, const std::string& fileName);
    // Reads the file and registers its controllers with the engine's AnimatorLibrary.
    static void Register(const std::filesystem::path& path);

    // A clip longer than this is a typo: the interface would hang in mid-motion.
    static constexpr float kMaxSeconds = 3.0f;
    static constexpr float kMaxScale = 4.0f;
    static constexpr int kFormat = 1;
};

}  // namespace tavimo
