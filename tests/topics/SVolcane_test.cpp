/*
 * Checks a volcano whose lava level and smoke follow a slider that is read once per frame. Start
 * stops the smoke and writes 3.5 to the material; the frame update then copies the slider's value
 * over it and plays or stops the smoke around a threshold of 0.567. Unlike a per-renderer effect,
 * the write goes to the shared material, so the cone and the crater change together.
 */
#include "topics/SVolcane.h"

#include <cmath>
#include <limits>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

class SVolcaneTest : public testing_support::EngineTest {
protected:
    Material* lava = engine.createAsset<Material>("Volcano");
    MeshRenderer* cone = renderer("Cone");
    MeshRenderer* crater = renderer("Crater");
    Slider* slider = make("Slider")->AddComponent<Slider>();
    ParticleSystem* smoke = make("Smoke")->AddComponent<ParticleSystem>();
    ParticleSystem* plume = make("Plume", smoke->transform())->AddComponent<ParticleSystem>();
    SVolcane* volcano = make("Volcano")->AddComponent<SVolcane>();

    MeshRenderer* renderer(std::string name) {
        auto* r = make(std::move(name))->AddComponent<MeshRenderer>();
        r->sharedMaterial = lava;
        return r;
    }
    void SetUp() override {
        volcano->VolcanoM = lava;
        volcano->mainSlider = slider;
        volcano->smoke = smoke;
        // Above the threshold, so the smoke stays off until a test lowers the slider.
        slider->setValue(0.8f);
    }
    // The plume is a child of the smoke, so this also shows that playing and stopping reach the
    // children.
    void expectSmoke(bool playing) {
        EXPECT_EQ(smoke->isEmitting(), playing);
        EXPECT_EQ(plume->isEmitting(), playing);
    }
};

TEST_F(SVolcaneTest, TheSharedMaterialFollowsTheSliderFromTheFirstFrame) {
    step();
    EXPECT_EQ(lava->GetFloat("Lava"), 0.8f) << "the start value 3.5 is overwritten at once";
    expectSmoke(false);
    slider->setValue(0.25f);
    step();
    EXPECT_EQ(lava->GetFloat("Lava"), 0.25f);
    for (MeshRenderer* r : {cone, crater}) {
        EXPECT_EQ(r->drawnMaterial(), lava) << "no instance is made";
        EXPECT_EQ(r->drawnMaterial()->GetFloat("Lava"), 0.25f);
    }
}

TEST_F(SVolcaneTest, StartStopsTheSmokeAndSetsTheLavaTo3Point5) {
    volcano->mainSlider = nullptr;  // no frame step: the start values stay
    expectSmoke(true);              // plays on awake
    step(3);
    EXPECT_EQ(lava->GetFloat("Lava"), 3.5f);
    expectSmoke(false);
}

TEST_F(SVolcaneTest, TheSmokePlaysAtOrBelowTheDoubleThreshold) {
    const float threshold = 0.567f;  // below the double 0.567
    ASSERT_LT(static_cast<double>(threshold), 0.567);
    // The next float up is the smallest value that must give no smoke, which pins the threshold
    // between two neighbouring floats.
    const float above = std::nextafter(threshold, 1.0f);
    ASSERT_GT(static_cast<double>(above), 0.567);
    struct Case {
        float value;
        bool smoke;
    };
    // NaN fails the comparison, so there is no smoke, yet it is still written to the material.
    const Case cases[] = {{threshold, true}, {above, false}, {0, true},
                          {1, false},        {0.5f, true},   {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValueWithoutNotify(c.value);
        step();
        expectSmoke(c.smoke);
        // NaN is unequal to itself, so it needs a check of its own.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(lava->GetFloat("Lava")));
        else
            EXPECT_EQ(lava->GetFloat("Lava"), c.value);
    }
}

TEST_F(SVolcaneTest, PlayingEveryFrameLeavesARunningSmokeRunning) {
    slider->setValue(0.1f);
    step();
    // Taken as a baseline after the first frame instead of assuming a number, because the smoke
    // also plays on awake.
    const int plays = smoke->playCount();
    step(30);
    EXPECT_EQ(smoke->playCount(), plays);
    // One frame before the baseline plus thirty after it; a restart would have set the time back
    // to zero.
    EXPECT_NEAR(smoke->time(), 31 * frameTime, 1e-4f) << "not restarted";
    slider->setValue(0.9f);
    step(5);
    EXPECT_GT(smoke->particleCount(), 0) << "stopping emission keeps the particles alive";
    slider->setValue(0.1f);
    step(5);
    // Five frames below the threshold add a single play, the one that follows the stop.
    EXPECT_EQ(smoke->playCount(), plays + 1);
}

}  // namespace
