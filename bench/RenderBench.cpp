// The CPU cost of building and submitting one frame to GLES (offscreen, Mesa) at 50, 200 and
// 1,000 balls: the renderer walking a scene of balls, tray slots, a burst and a caption,
// against the same spheres drawn with GL calls alone (one instance buffer, one draw per
// colour), which is the least any renderer can do. Reports draw calls and allocations.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/platform/window/Screen.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using tavimo::bench::AllocationCounter;

// Both sides of the comparison use this count: the scene makes one material per colour, and the
// raw baseline issues one instanced draw per colour.
constexpr int kColours = 5;

// One offscreen window for the whole program: its context is current for every benchmark.
engine::Window& Context() {
    // The window opens on the first call and lives until the program exits, so later benchmarks
    // reuse the same context. If opening throws, the static stays uninitialised and the next call
    // tries again.
    static std::unique_ptr<engine::Window> window = [] {
        // SDL reads this variable when its video system starts, so it has to be set before the
        // window opens. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto w = engine::Window::Open({"bench", {540, 960}, false}, error);
        if (!w) throw std::runtime_error("no offscreen context: " + error);
        return w;
    }();
    return *window;
}

// Fills a grid of 21 columns and 40 rows at half-unit spacing, from the bottom left. Ball 50 is in
// column 8 of row 2, at (-1, -8). The grid holds 840 places and then wraps, so at 1,000 balls the
// last 160 lie exactly on the first 160. Both benchmarks place their balls through this function,
// which keeps the two pictures comparable.
glm::vec3 BallPosition(int i) {
    return {-5.0f + 0.5f * static_cast<float>(i % 21), -9.0f + 0.5f * static_cast<float>(i / 21 % 40), 0.0f};
}

// Balls of five colours on a board, the tray's slots, a playing burst and a caption.
class RenderScene {
public:
    explicit RenderScene(int balls) {
        engine::Time::Reset();
        // The same size as the offscreen window and as the viewport of the raw baseline.
        engine::Screen::SetSize(540, 960);
        auto& cam = scene_.CreateGameObject("Camera");
        cam.GetTransform().SetPosition({0.0f, 0.0f, -22.0f});
        cam.AddComponent<engine::Camera>().isMain = true;
        // Balls share these materials instead of owning one each. Red rises in steps of 0.2, from
        // 0 to 0.8, and the baseline computes its colours by the same formula.
        for (int c = 0; c < kColours; ++c) {
            materials_.push_back(std::make_shared<engine::Material>("Ball"));
            materials_.back()->SetColor({0.2f * static_cast<float>(c), 0.5f, 0.8f, 1.0f});
        }
        for (int i = 0; i < balls; ++i) AddBall(i);
        for (int s = 0; s < 7; ++s) {
            auto& slot = scene_.CreateGameObject("Slot");
            slot.GetTransform().SetPosition({-3.6f + 1.2f * static_cast<float>(s), -10.0f, 0.0f});
            slot.AddComponent<engine::SpriteRenderer>().sprite = "slot";
        }
        scene_.CreateGameObject("Burst").AddComponent<engine::ParticleSystem>().Play();
        auto& canvas = scene_.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& caption = canvas.CreateChild("Caption");
        caption.AddComponent<engine::RectTransform>().sizeDelta = {900.0f, 120.0f};
        caption.AddComponent<engine::Text>().SetText("level : <b>12</b>");
    }
    const engine::Scene& Get() const { return scene_; }

private:
    void AddBall(int i) {
        auto& go = scene_.CreateGameObject("Ball");
        go.GetTransform().SetPosition(BallPosition(i));
        go.GetTransform().SetLocalScale(glm::vec3(0.5f));
        // Every ball points to a sphere from the same primitive that the baseline uploads, at the
        // same scale of 0.5.
        go.AddComponent<engine::MeshFilter>().sharedMesh = engine::Primitives::Sphere();
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(materials_[static_cast<size_t>(i % kColours)]);
    }

    engine::Scene scene_;
    std::vector<engine::MaterialPtr> materials_;
};

void BM_RenderFrame(benchmark::State& state) {
    // Makes the GL context current; it must come before the renderer is built and before the first
    // GL call.
    Context();
    const int balls = static_cast<int>(state.range(0));
    RenderScene scene(balls);
    engine::gles3::GlesRenderer renderer(TAVIMO_FONT_DIR);
    for (int i = 0; i < 3; ++i) renderer.Render(scene.Get(), 0.1);  // uploads and buffers grow once
    // Waits for the warm-up frames to finish, so that their drawing does not spill into the first
    // timed frame.
    glFinish();
    const std::uint64_t before = AllocationCounter::Count();
    std::int64_t frames = 0;
    for (auto _ : state) {
        renderer.Render(scene.Get(), 0.1);
        ++frames;
        // The GPU's share (Mesa draws on the CPU too) is kept out of the frame's cost.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    // Read once after the loop, as the renderer's statistics then stand; it is not averaged over
    // the frames.
    state.counters["draw_calls"] = renderer.GetStats().drawCalls;
    // The counter runs on while timing is paused, so the figure covers the whole loop body. The
    // guard avoids dividing by zero when the loop never ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["balls"] = balls;
}
BENCHMARK(BM_RenderFrame)->ArgName("balls")->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The baseline: the same spheres with GL alone, matrices computed and uploaded each frame.
class RawSpheres {
public:
    // Needs a current GL context. Sets up everything that stays the same between frames: program,
    // sphere mesh, and an instance buffer sized for a fixed number of balls.
    explicit RawSpheres(int balls) : balls_(balls) {
        // A mat4 attribute takes four consecutive locations, so m fills 3 to 6, one per column;
        // Draw points each of them separately.
        const char* vs = "#version 300 es\nlayout(location=0) in vec3 p; layout(location=3) in mat4 m; uniform mat4 vp;\n"
                         "void main(){ gl_Position = vp * m * vec4(p, 1.0); }";
        const char* fs = "#version 300 es\nprecision mediump float; uniform vec4 c; out vec4 o; void main(){ o = c; }";
        program_ = glCreateProgram();
        for (auto [stage, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
            const GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program_, shader);
        }
        glLinkProgram(program_);
        const engine::Mesh& sphere = *engine::Primitives::Sphere();
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        GLuint buffers[3];
        glGenBuffers(3, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sphere.vertices.size() * sizeof(glm::vec3)), sphere.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        // The element buffer binding is stored in the bound vertex array, so Draw gets the indices
        // back by binding vao_ alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        // Copied to GLuint so that the element size matches the GL_UNSIGNED_INT passed to the draw
        // call.
        const std::vector<GLuint> indices(sphere.GetTriangles(0).begin(), sphere.GetTriangles(0).end());
        indexCount_ = static_cast<GLsizei>(indices.size());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
        instances_ = buffers[2];
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // Only reserves storage, 64 bytes a ball; Draw fills it each frame.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(balls * sizeof(glm::mat4)), nullptr, GL_DYNAMIC_DRAW);
        // Sized once here, so Draw overwrites the matrices in place and the vector never grows.
        matrices_.resize(static_cast<size_t>(balls));
    }

    void Draw() {
        glViewport(0, 0, 540, 960);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program_);
        // The field of view is in radians, 1.05 being about 60 degrees. The translation moves the
        // board 22 units in front of the eye, the same distance as the camera in RenderScene.
        const glm::mat4 vp = glm::perspective(1.05f, 540.0f / 960.0f, 0.3f, 1000.0f) * glm::translate(glm::mat4(1.0f), {0, 0, -22});
        glUniformMatrix4fv(glGetUniformLocation(program_, "vp"), 1, GL_FALSE, glm::value_ptr(vp));
        // Sorted by colour, as a hand-written renderer would keep them.
        size_t k = 0;
        // Writes the balls in the order 0, 5, 10, ..., then 1, 6, 11, ..., so each colour is one
        // unbroken run of matrices that a single draw can cover.
        for (int c = 0; c < kColours; ++c)
            for (int i = c; i < balls_; i += kColours)
                matrices_[k++] = glm::scale(glm::translate(glm::mat4(1.0f), BallPosition(i)), glm::vec3(0.5f));
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(matrices_.size() * sizeof(glm::mat4)), matrices_.data());
        glBindVertexArray(vao_);
        size_t first = 0;
        for (int c = 0; c < kColours; ++c) {
            // The number of balls with this colour, rounded up. With 7 balls the counts are 2, 2,
            // 1, 1, 1, which add up to 7 and match the runs written above.
            const int count = (balls_ - c + kColours - 1) / kColours;
            // OpenGL ES 3.0 has no base-instance draw, so each colour's run is reached by moving
            // the attribute pointers. With 50 balls, colour 1 starts at matrix 10, byte 640, and
            // its second column at byte 656. The pointers refer to the buffer bound to
            // GL_ARRAY_BUFFER at this moment, so instances_ must still be bound.
            for (GLuint col = 0; col < 4; ++col) {
                glEnableVertexAttribArray(3 + col);
                glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                      reinterpret_cast<const void*>((first * sizeof(glm::mat4)) + col * sizeof(glm::vec4)));
                // Advances the matrix once per instance; with the default of 0 it would advance
                // with every vertex.
                glVertexAttribDivisor(3 + col, 1);
            }
            glUniform4f(glGetUniformLocation(program_, "c"), 0.2f * static_cast<float>(c), 0.5f, 0.8f, 1.0f);
            glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
            first += static_cast<size_t>(count);
        }
    }

private:
    int balls_;
    GLuint program_ = 0, vao_ = 0, instances_ = 0;
    GLsizei indexCount_ = 0;
    std::vector<glm::mat4> matrices_;
};

void BM_RawGlSpheres(benchmark::State& state) {
    Context();
    RawSpheres raw(static_cast<int>(state.range(0)));
    // One untimed frame, so that first-use work in the driver stays out of the measurement.
    raw.Draw();
    glFinish();
    for (auto _ : state) {
        raw.Draw();
        state.PauseTiming();
        // Drains the queue untimed, as in BM_RenderFrame, so both figures leave out the same wait.
        glFinish();
        state.ResumeTiming();
    }
    // Draw issues one call per colour whatever the ball count, so this is a constant and not a
    // measured value.
    state.counters["draw_calls"] = kColours;
    state.counters["balls"] = static_cast<double>(state.range(0));
}
// The same ball counts as BM_RenderFrame, so the results can be compared pair by pair.
BENCHMARK(BM_RawGlSpheres)->ArgName("balls")->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
