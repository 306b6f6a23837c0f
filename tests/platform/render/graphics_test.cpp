/*
 * Checks that instanced draws and debug lines requested through static calls appear in the
 * graphics service once a frame has run, and how long they stay there. The fixture supplies a
 * mesh, a material and a reference to the service. A test queues requests, calls step() to run a
 * frame, then reads draws() or debugLines(), so the order of request, step and check matters.
 */
#include "platform/render/graphics.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class GraphicsTest : public testing_support::EngineTest {
protected:
    // These initializers need the engine, which the base fixture has already set up when they run.
    Mesh* mesh = engine.createAsset<Mesh>("mesh");
    Material* material = engine.createAsset<Material>("material");
    GraphicsService& graphics = engine.service<GraphicsService>();

    // Matrix i shifts x by i, so a test can tell which elements were kept and in what order.
    static std::vector<Matrix4x4> translations(int n) {
        std::vector<Matrix4x4> out;
        for (int i = 0; i < n; ++i) out.push_back(Matrix4x4::Translate(Vector3(static_cast<float>(i), 0, 0)));
        return out;
    }
};

TEST_F(GraphicsTest, InstancedDrawsBelongToTheFrameThatRecordsThem) {
    std::vector<Matrix4x4> matrices = translations(2000);
    // The count takes the first 1023 of 2000 matrices, so index 1022 is the last one drawn.
    Graphics::DrawMeshInstanced(mesh, 0, material, matrices, 1023);
    // A count of -1 means the whole vector, here 3. The vector is a temporary that dies before
    // step(), so the queued draw must hold its own matrices.
    Graphics::DrawMeshInstanced(mesh, 0, material, translations(3), -1, ShadowCastingMode::Off, false, 5);
    EXPECT_TRUE(graphics.draws().empty());  // recorded in the next render phase
    step();
    ASSERT_EQ(graphics.draws().size(), 2u);
    const InstancedDraw& first = graphics.draws()[0];
    EXPECT_EQ(first.mesh.get(), mesh);
    EXPECT_EQ(first.material.get(), material);
    ASSERT_EQ(first.matrices.size(), 1023u);
    EXPECT_EQ(first.matrices[1022], matrices[1022]);
    EXPECT_EQ(first.castShadows, ShadowCastingMode::On);
    EXPECT_TRUE(first.receiveShadows);
    EXPECT_EQ(first.layer, 0);
    EXPECT_EQ(first.lightProbeUsage, LightProbeUsage::BlendProbes);
    const InstancedDraw& second = graphics.draws()[1];
    EXPECT_EQ(second.matrices.size(), 3u);
    EXPECT_EQ(second.castShadows, ShadowCastingMode::Off);
    EXPECT_FALSE(second.receiveShadows);
    EXPECT_EQ(second.layer, 5);
    // A frame without new calls has no draws: they must be requested again for every frame.
    step();
    EXPECT_TRUE(graphics.draws().empty());
}

TEST_F(GraphicsTest, BadDrawsAreLoggedAndNotDrawn) {
    std::vector<Matrix4x4> many = translations(1100);
    std::vector<Matrix4x4> few = translations(10);
    Graphics::DrawMeshInstanced(mesh, 0, material, many, 1024);
    Graphics::DrawMeshInstanced(mesh, 0, material, many);  // all 1100: too many
    // A count may not exceed the 10 matrices given, and -1 is the one negative count with a
    // meaning, so -2 is refused too.
    Graphics::DrawMeshInstanced(mesh, 0, material, few, 11);
    Graphics::DrawMeshInstanced(mesh, 0, material, few, -2);
    Graphics::DrawMeshInstanced(nullptr, 0, material, few);
    Graphics::DrawMeshInstanced(mesh, 0, nullptr, few);
    Graphics::DrawMeshInstanced(mesh, 1, material, few);
    step();
    EXPECT_TRUE(graphics.draws().empty());
    // One error for each of the seven refused calls.
    EXPECT_EQ(logTexts(LogLevel::Error).size(), 7u);
}

TEST_F(GraphicsTest, DebugLinesLastTheirDuration) {
    // 0.04 s covers the frames at 0, 0.017 and 0.033 s but not the one at 0.05 s. The line without
    // a duration shows for one frame, which gives 2, 1, 1, 0.
    DebugDraw::Line(Vector3(0, 0, 0), Vector3(1, 1, 0), Color::green(), 0.04f);
    DebugDraw::Line(Vector3(0, 0, 0), Vector3(0, 0, 1));
    std::vector<std::size_t> shown;
    for (int frame = 0; frame < 4; ++frame) {
        step();  // frames at 0, 1/60, 2/60 and 3/60 s
        shown.push_back(graphics.debugLines().size());
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{2, 1, 1, 0}));

    DebugDraw::Line(Vector3(1, 2, 3), Vector3(4, 5, 6), Color::red(), 100);
    step();
    ASSERT_EQ(graphics.debugLines().size(), 1u);
    const DebugLine& line = graphics.debugLines()[0];
    EXPECT_EQ(line.start, Vector3(1, 2, 3));
    EXPECT_EQ(line.end, Vector3(4, 5, 6));
    EXPECT_EQ(line.color, Color::red());
    EXPECT_EQ(line.duration, 100);

    graphics.developmentBuild = false;
    // Outside a development build the new line is dropped; the count of 1 is the 100 s line from
    // before.
    DebugDraw::Line(Vector3(0, 0, 0), Vector3(1, 0, 0), Color::red(), 100);
    step();
    EXPECT_EQ(graphics.debugLines().size(), 1u);
}

}  // namespace
