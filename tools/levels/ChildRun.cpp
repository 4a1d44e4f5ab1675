/*
 * Gives a child process a temporary folder that lives as long as the object, along with helpers to
 * quote arguments, run a shell command and read back a file.
 */
#include "tools/levels/ChildRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tavimo {

namespace fs = std::filesystem;

ChildRun::ChildRun() {
    std::string pattern = (fs::temp_directory_path() / "tavimo-levels-XXXXXX").string();
    // mkdtemp fills in the X's inside `pattern`; on failure folder_ stays empty, which callers
    // must check.
    if (mkdtemp(pattern.data())) folder_ = pattern;
}

ChildRun::~ChildRun() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

// This is the value of std::system, a wait status on POSIX; zero means a normal exit with code 0.
int ChildRun::Run(const std::string& command) { return std::system(command.c_str()); }

std::string ChildRun::Quote(const std::string& arg) {
    std::string quoted = "'";
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ChildRun::ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tavimo
