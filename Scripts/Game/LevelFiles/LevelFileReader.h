#pragma once
#include <vector>

#include "Scripts/Game/LevelFiles/LevelData.h"
#include "Scripts/Game/LevelFiles/LevelFileProblem.h"
#include "Scripts/Game/LevelFiles/LevelJsonReader.h"

namespace tavimo {

// The schema of a level file (format 1): every key known, every value of the right kind
// and range. What the elements mean together is LevelValidator's part.
class LevelFileReader {
public:
    static constexpr int kFormat = 1;
    // The value of "baked" in a file that leaves its bake to the loader.
    static constexpr const char* kBakeAtLoad = "at load";

    explicit LevelFileReader(std::vector<LevelFileProblem>& problems) : json_(problems) {}

    // Fills `out` from the document; false when any problem was noted.
    bool Read(const LevelJson& doc, LevelData& out);

private:
    bool ReadFormat(const LevelJson& format, LevelData& out);
    void ReadSettings(const LevelJson& value, const std::string& path, LevelSettingsData& out);
    template <class T, class F>
    void ReadList(const LevelJson& doc, const char* key, std::vector<T>& out, F readOne);
    void ReadTrack(const LevelJson& value, const std::string& path, TrackData& out);
    void ReadPath(const LevelJson& value, const std::string& path, TrackData& out);
    void ReadBezier(const LevelJson& value, const std::string& path, engine::AuthoredPath& out);
    void ReadRamp(const LevelJson& value, const std::string& path, RampData& out);
    void ReadBall(const LevelJson& value, const std::string& path, PlacedBallData& out);
    void ReadGroup(const LevelJson& value, const std::string& path, GroupData& out);
    void ReadDropper(const LevelJson& value, const std::string& path, DropperData& out);
    void ReadPin(const LevelJson& value, const std::string& path, PinData& out);
    void ReadHint(const LevelJson& value, const std::string& path, PinData& out);
    void ReadBaked(const LevelJson& value, const std::string& path, LevelData& out);
    void ReadBake(const LevelJson& value, const std::string& path, TrackBakeData& out);
    void ReadMesh(const LevelJson& value, const std::string& path, TrackMeshData& out);
    template <class V, class F>
    void ReadVectors(const LevelJson& value, const std::string& path, std::vector<V>& out, F readOne);
    bool ReadVec3(const LevelJson& value, const std::string& path, glm::vec3& out);

    LevelJsonReader json_;
};

}  // namespace tavimo
