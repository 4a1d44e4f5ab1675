/*
 * Checks how OutputFile writes and how it reports trouble. A path that cannot be opened throws
 * from the constructor, a later write error is kept for Failure and Close, and the one-call
 * WriteWhole returns the message instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/io/OutputFile.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using tavimo::test::TempDir;

TEST(OutputFileTest, WritesEveryLineAndClosesClean) {
    TempDir dir;
    const auto path = dir.Path() / "log.jsonl";
    OutputFile out(path.string(), "the event log");
    out.Write("{\"a\":1}\n");
    out.Write("{\"b\":2}\n");
    // Read before Close, so text still waiting in a buffer would show up as missing.
    EXPECT_EQ(TempDir::ReadText(path), "{\"a\":1}\n{\"b\":2}\n") << "each line is on disk as soon as it is written";
    EXPECT_EQ(out.Close(), "");
}

// A full disk accepts the buffered write and fails only at the flush: it must not pass.
TEST(OutputFileTest, AFullDiskIsTheFirstFailureNamingTheFile) {
    OutputFile out("/dev/full", "the soak report");
    out.Write("{\"attempt\":1}\n");
    out.Write("{\"attempt\":2}\n");
    EXPECT_EQ(out.Failure(), "/dev/full: cannot write the soak report: No space left on device");
    // Close repeats the stored failure, so a caller that checks only at the end still learns of
    // it.
    EXPECT_EQ(out.Close(), out.Failure());
    EXPECT_EQ(OutputFile::WriteWhole("/dev/full", "png", "the screenshot"),
              "/dev/full: cannot write the screenshot: No space left on device");
}

TEST(OutputFileTest, AFileThatCannotBeOpenedIsRefusedAtOnce) {
    TempDir dir;
    // The folder "missing" is never created, so the open itself fails.
    const std::string path = (dir.Path() / "missing" / "shot.png").string();
    EXPECT_THROW(OutputFile(path, "the event log"), std::runtime_error);
    EXPECT_EQ(OutputFile::WriteWhole(path, "x", "the screenshot"),
              path + ": cannot write the screenshot: No such file or directory");
}

}  // namespace
}  // namespace engine
