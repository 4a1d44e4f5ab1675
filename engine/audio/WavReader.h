#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound file that cannot be read: "FILE: at byte N: reason".
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads RIFF WAVE files into clips: PCM at 8 or 16 bits or 32-bit float, mono or stereo
// (stereo is mixed down: the game's sounds are mono). Unknown chunks are skipped. Every
// length in the file is checked against the bytes that are really there, so a damaged or
// truncated file is an error with its place, never a read past the end.
class WavReader {
public:
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
    // `name` is the file name the errors give and the clip's name.
    static std::shared_ptr<const AudioClip> Decode(const std::string& bytes, const std::string& name);
};

}  // namespace engine
