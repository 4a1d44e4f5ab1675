/*
 * Makes a uniquely named folder for a test and deletes it, contents included, in the destructor.
 * The static text helpers work on whole files anywhere and do not touch the object.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tavimo::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tavimo-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = buffer.data();
}

// A test may have made parts of the tree read-only; give them back before removing.
TempDir::~TempDir() {
    std::error_code ec;
    // The iterator enters a folder after the loop body has run on it, so a locked subfolder gets
    // its permissions back before it is read.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::Sub(const std::string& name) const { return (path_ / name).string(); }

void TempDir::WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string TempDir::ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file throws, so it cannot pass for an empty one.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tavimo::test
