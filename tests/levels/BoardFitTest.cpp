#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/Game/LevelSetup/Level.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "app/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

namespace tavimo {
namespace {

struct ScreenSpan {
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    void Add(float y) {
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// Where every drawn piece of the level's board lands on the screen, top and bottom.
ScreenSpan BoardOnScreen(engine::GameObject& level, const engine::Camera& camera) {
    ScreenSpan span;
    for (const engine::Renderer* renderer : level.GetComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds b = renderer->GetBounds();
        for (float x : {b.Min().x, b.Max().x})
            for (float y : {b.Min().y, b.Max().y})
                for (float z : {b.Min().z, b.Max().z}) span.Add(camera.WorldToScreenPoint({x, y, z}).y);
    }
    return span;
}

float BottomOf(GameSession& session, const char* name) {
    const auto* rect = session.GetScene().Find(name)->GetComponent<engine::RectTransform>();
    return rect->LocalPointToScreenPoint(rect->GetRect().min).y;
}

TEST(BoardFitTest, PrintsExtents) {
    for (int idx = -3; idx < 40; ++idx) {
        test::TempDir dir;
        RunOptions options;
        options.headless = true;
        options.dataDir = dir.Sub("data");
        options.startLevel = idx;
        GameSession session(options);
        session.Start();
        for (int i = 0; i < 20; ++i) session.Step(1.0f / 60.0f);
        engine::GameObject& level = session.GetManagers().levelSetup->GetCurLvl()->GetGameObject();
        const ScreenSpan board = BoardOnScreen(level, *engine::Camera::Main());
        const float buttons = std::min(BottomOf(session, "Retry"), BottomOf(session, "LevelText"));
        std::printf("%3d %-40s top %7.1f bottom %7.1f buttons %7.1f\n", idx, session.GetManagers().levelSetup->GetCurTemplateName().c_str(), board.top, board.bottom, buttons);
    }
}

}  // namespace
}  // namespace tavimo
