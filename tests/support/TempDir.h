#pragma once
#include <filesystem>
#include <string>

namespace tavimo::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in
// it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Path() / name, as a string, for APIs that take folder names.
    std::string Sub(const std::string& name) const;

    // Whole-file helpers for arranging and checking what a test finds on disk.
    static void WriteText(const std::filesystem::path& file, const std::string& text);
    static std::string ReadText(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};

}  // namespace tavimo::test
