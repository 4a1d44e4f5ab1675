/*
 * Runs the game once in a temporary folder, has it save a screenshot at the wanted time, and reads
 * that file back as an image. The script is optional and is written to the same folder before the
 * run.
 */
#include "tools/levels/LevelShot.h"

#include <sstream>

#include "engine/platform/io/OutputFile.h"
#include "tools/levels/ChildRun.h"
#include "tools/levels/PngReader.h"

namespace tavimo {

std::optional<engine::CapturedImage> LevelShot::Take(const std::string& levelFile, double time,
                                                     const std::string& scriptText, std::string& error) {
    const ChildRun run;
    if (run.Folder().empty()) {
        error = "cannot make a temporary folder";
        return std::nullopt;
    }
    const auto picture = run.Folder() / "shot.png";
    const auto err = run.Folder() / "stderr.txt";
    std::ostringstream command;
    // The driver setting stands in front of the program, so the shell applies it to this child
    // alone. The run is limited to 0.1 game seconds past the shot: a shot at 3 ends at 3.1.
    command << "SDL_VIDEODRIVER=offscreen " << ChildRun::Quote(TAVIMO_BINARY) << " --start-level 0 --level-file "
            << ChildRun::Quote(levelFile) << " --data-dir " << ChildRun::Quote((run.Folder() / "data").string())
            << " --window " << kWidth << "x" << kHeight << " --screenshot " << time << " "
            << ChildRun::Quote(picture.string()) << " --max-seconds " << time + 0.1;
    if (!scriptText.empty()) {
        const auto script = run.Folder() / "script.json";
        error = engine::OutputFile::WriteWhole(script, scriptText, "the script");
        if (!error.empty()) return std::nullopt;
        command << " --script " << ChildRun::Quote(script.string());
    }
    command << " >/dev/null 2>" << ChildRun::Quote(err.string()) << " </dev/null";
    const int status = ChildRun::Run(command.str());
    // Success is judged by whether the picture can be read, not by the exit status, which only
    // goes into the message.
    std::optional<engine::CapturedImage> image = PngReader::Read(picture.string(), error);
    if (!image) error = "the game drew no picture (status " + std::to_string(status) + "): " + ChildRun::ReadAll(err);
    return image;
}

}  // namespace tavimo
