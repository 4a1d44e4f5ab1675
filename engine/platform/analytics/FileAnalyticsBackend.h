#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/FailureNotice.h"
#include "engine/platform/analytics/AnalyticsBackend.h"

namespace engine {

// Appends each call as one JSON line to <data folder>/analytics.jsonl, with the clock's
// time, flushed at once so a crash keeps every event logged before it. A folder that
// cannot be written warns once and the game plays on; each later call tries again.
class FileAnalyticsBackend : public AnalyticsBackend {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit FileAnalyticsBackend(const std::string& dataDir);
    ~FileAnalyticsBackend() override;
    FileAnalyticsBackend(const FileAnalyticsBackend&) = delete;
    FileAnalyticsBackend& operator=(const FileAnalyticsBackend&) = delete;

    void Record(const AnalyticsCall& call) override;

    const std::filesystem::path& FilePath() const { return file_; }

private:
    bool Open();
    void Close();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::FILE* out_ = nullptr;
    FailureNotice failure_;
};

}  // namespace engine
