#include "samples/JobRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class JobRenderTest : public testing_support::EngineTest {
protected:
    Mesh* mesh = engine.createAsset<Mesh>("mesh");
    Material* mat = engine.createAsset<Material>("mat");
    JobRender* helix = nullptr;

    JobRender* makeHelix(int computeSize = 100000) {
        GameObject* go = make("helix");
        go->SetActive(false);
        helix = go->AddComponent<JobRender>();
        helix->mesh = mesh;
        helix->mat = mat;
        helix->computeSize = computeSize;
        go->SetActive(true);
        return helix;
    }
    const std::vector<InstancedDraw>& draws() { return engine.service<GraphicsService>().draws(); }
};

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(JobRenderTest, Defaults) {
    JobRender* c = make("defaults")->AddComponent<JobRender>();
    EXPECT_EQ(c->computeSize, 100000);
    EXPECT_EQ(c->batchSize, 100);
    EXPECT_EQ(c->scale, 3);
}

TEST_F(JobRenderTest, ComputesEveryMatrixAndDrawsTheFirst1023) {
    makeHelix();
    step();  // time 0
    const std::vector<Matrix4x4>& m = helix->computedMatrices();
    ASSERT_EQ(m.size(), 100000u);
    ASSERT_EQ(draws().size(), 1u);
    const InstancedDraw& draw = draws()[0];
    EXPECT_EQ(draw.mesh.get(), mesh);
    EXPECT_EQ(draw.material.get(), mat);
    EXPECT_EQ(draw.submeshIndex, 0);
    ASSERT_EQ(draw.matrices.size(), 1023u);
    EXPECT_TRUE(std::equal(draw.matrices.begin(), draw.matrices.end(), m.begin()));

    // Index 0 at (0, 3, 0) unturned; index 100 at (3 sin 1, 3 cos 1, 3) turned 100 degrees about that position.
    expectNear(m[0].GetPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(
        Quaternion::Angle(Quaternion::identity(), Quaternion::LookRotation(m[0].MultiplyVector(Vector3::forward()),
                                                                           m[0].MultiplyVector(Vector3::up()))),
        0);
    const Vector3 p(3 * std::sin(1.0f), 3 * std::cos(1.0f), 3);
    expectNear(m[100].GetPosition(), p);
    expectNear(m[100].MultiplyVector(p), p);  // the axis stays put
    const Vector3 across = Vector3::Cross(p, Vector3::up()).normalized();
    EXPECT_NEAR(Vector3::Angle(across, m[100].MultiplyVector(across)), 100, 1e-2f);
    // The last index is computed too: 999.99 radians along.
    expectNear(m[99999].GetPosition(), Vector3(3 * std::sin(999.99f), 3 * std::cos(999.99f), 999.99f * 3));
}

// The job's float formulas against the library's double-precision AngleAxis and TRS, for every index: each column
// within 1e-5 of its own size (the rotation columns are unit, the last is the position). Times and scales
// cover the start, long runs (past the fast sine's range the lanes take the library's), a negative time, a
// zero axis and a negative radius; odd batch sizes leave partial vector groups.
TEST(JobRenderJob, MatchesTheDoublePrecisionFormulasWithin1e5) {
    struct Case {
        float time, scale;
        int batch;
    };
    constexpr int kSize = 100000;
    NativeArray<Matrix4x4> output(kSize, Allocator::Persistent);
    for (Case c : {Case{0, 3, 100}, Case{0.5f, 3, 7}, Case{123.45f, 3, 100}, Case{7000.5f, 0.25f, 13},
                   Case{9000.25f, 3, 100}, Case{2.0f, 0, 100}, Case{1.0f, -2, 64}, Case{-4000.75f, 3, 100}}) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", scale " << c.scale << ", batches of " << c.batch);
        ScheduleParallelFor(JobRender::RenderJob{c.time, output, c.scale}, kSize, c.batch).Complete();
        int wrong = 0;
        float worst = 0;
        for (int i = 0; i < kSize; ++i) {
            const float a = static_cast<float>(i) / 100.0f;
            const Vector3 p(c.scale * std::sin(a + c.time), c.scale * std::cos(a + c.time), a * c.scale);
            const Matrix4x4 expected =
                Matrix4x4::TRS(p, Quaternion::AngleAxis(c.time * 10 + static_cast<float>(i), p), Vector3::one());
            for (int col = 0; col < 4; ++col) {
                const Vector4 e = expected.GetColumn(col), d = output[i].GetColumn(col) - e;
                const float size = std::max({std::fabs(e.x), std::fabs(e.y), std::fabs(e.z), std::fabs(e.w), 1.0f});
                const float error = std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z), std::fabs(d.w)}) / size;
                worst = std::max(worst, error);
                wrong += !(error <= 1e-5f);
            }
        }
        EXPECT_EQ(wrong, 0) << "worst relative error " << worst;
    }
    // One index alone writes that index only.
    for (int i : {4, 5, 6}) output[i] = Matrix4x4::zero();
    JobRender::RenderJob{0.5f, output, 3}.Execute(5);
    expectNear(output[5].GetPosition(), Vector3(3 * std::sin(0.55f), 3 * std::cos(0.55f), 0.15f));
    EXPECT_EQ(output[4], Matrix4x4::zero());
    EXPECT_EQ(output[6], Matrix4x4::zero());
    output.Dispose();
}

TEST_F(JobRenderTest, TheHelixTurnsWithTimeAndIgnoresTheObject) {
    makeHelix(2000);
    helix->transform()->setPosition(Vector3(50, -20, 7));
    step(31);
    const float t = 0.5f;  // the last frame's start
    const std::vector<Matrix4x4>& m = helix->computedMatrices();
    expectNear(m[0].GetPosition(), Vector3(3 * std::sin(t), 3 * std::cos(t), 0));
    const Vector3 p = m[0].GetPosition();
    const Vector3 across = Vector3::Cross(p, Vector3::forward()).normalized();
    EXPECT_NEAR(Vector3::Angle(across, m[0].MultiplyVector(across)), t * 10, 1e-2f);
    EXPECT_EQ(draws().size(), 1u);
}

TEST_F(JobRenderTest, EachEnableAllocatesAnewAndDisablingStopsDrawing) {
    makeHelix(5000);
    step();
    EXPECT_EQ(helix->computedMatrices().size(), 5000u);
    helix->setEnabled(false);
    step();
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(helix->computedMatrices().size(), 5000u);  // kept until the next enable

    helix->computeSize = 1500;
    helix->setEnabled(true);
    step();
    EXPECT_EQ(helix->computedMatrices().size(), 1500u);
    EXPECT_EQ(draws().size(), 1u);
    // Growing computeSize while enabled computes no further than the buffer.
    helix->computeSize = 9000;
    step();
    EXPECT_EQ(helix->computedMatrices().size(), 1500u);

    helix->setEnabled(false);  // releases the buffer
    Destroy(helix);            // releases nothing a second time
    step();
    EXPECT_TRUE(draws().empty());
}

TEST_F(JobRenderTest, DestroyedWhileEnabledReleasesItsBuffer) {
    makeHelix(1023);
    step();
    Destroy(helix->gameObject());
    step();  // still drawn in the frame it is destroyed in
    EXPECT_EQ(draws().size(), 1u);
    step();
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(log().empty());
}

TEST_F(JobRenderTest, ASizeBeyondTheLimitIsAnErrorAndComputesNothing) {
    makeHelix(2000000000);
    step(2);
    ASSERT_EQ(logTexts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log()[0].context.get(), static_cast<Object*>(helix));
    EXPECT_NE(log()[0].text.find("JobRender on \"helix\": computeSize 2000000000"), std::string::npos) << log()[0].text;
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(helix->computedMatrices().empty());
    helix->setEnabled(false);  // nothing to release
    helix->computeSize = JobRender::kMaxComputeSize;
    helix->setEnabled(true);
    step();
    EXPECT_EQ(helix->computedMatrices().size(), static_cast<std::size_t>(JobRender::kMaxComputeSize));
    EXPECT_EQ(draws().size(), 1u);
}

}  // namespace
