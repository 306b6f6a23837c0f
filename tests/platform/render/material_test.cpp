/*
 * Checks how materials store values by name and keywords without duplicates, and how textures
 * built in code keep their pixels. Setters create or overwrite an entry, while getters answer a
 * default for an unset name.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

using MaterialTest = testing_support::EngineTest;

TEST_F(MaterialTest, NamedValuesReadBackAndUnsetNamesAnswerDefaults) {
    auto* m = engine.createAsset<Material>("Lava");
    auto* tex = engine.createAsset<Texture2D>();
    m->SetFloat("_Glow", 0.5f);
    m->SetFloat("_Glow", 0.75f);
    m->SetVector("_Wind", {1, 2, 3, 4});
    m->setColor(Color(1, 0, 0, 0.5f));
    m->setMainTexture(tex);
    m->SetTextureOffset("_MainTex", {0.25f, 0});
    m->SetTextureOffset("_Detail", {0, 0.5f});  // an offset alone makes a slot without texture
    EXPECT_EQ(m->GetFloat("_Glow"), 0.75f);
    EXPECT_EQ(m->floats.size(), 1u);
    EXPECT_EQ(m->GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(m->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(m->mainTexture(), tex);
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
    EXPECT_EQ(m->GetTexture("_Detail"), nullptr);
    EXPECT_EQ(m->GetTextureScale("_Detail"), Vector2(1, 1));
    EXPECT_EQ(m->GetFloat("_glow"), 0) << "names match exactly";
    // Reading an unset color answers white without creating an entry, so HasProperty still says no
    // below.
    EXPECT_EQ(m->GetColor("_Tint"), Color::white());
    EXPECT_TRUE(m->HasProperty("_Detail"));
    EXPECT_FALSE(m->HasProperty("_Tint"));
}

TEST_F(MaterialTest, KeywordsAreASet) {
    auto* m = engine.createAsset<Material>();
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("_EMISSION");
    m->EnableKeyword("FOG");
    // The repeated keyword is kept once, and the order is that of first enabling; sorted by
    // character code, FOG would come first.
    EXPECT_EQ(m->keywords, (std::vector<std::string>{"_EMISSION", "FOG"}));
    m->DisableKeyword("_EMISSION");
    EXPECT_FALSE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m->IsKeywordEnabled("FOG"));
}

TEST_F(MaterialTest, TexturesMadeInCodeHoldTheirPixels) {
    Texture2D tex(2, 3);
    tex.SetPixel(1, 2, Color::red());
    tex.SetPixel(5, 5, Color::red());  // outside: ignored
    tex.Apply();
    EXPECT_EQ(tex.GetPixel(1, 2), Color::red());
    // Pixels start white, while reading outside answers transparent black: x = 2 is one past the
    // width of 2.
    EXPECT_EQ(tex.GetPixel(0, 0), Color::white());
    EXPECT_EQ(tex.GetPixel(2, 0), Color(0, 0, 0, 0));
    // 2 x 3 pixels; the write at (5, 5) has not enlarged the storage.
    EXPECT_EQ(tex.pixels().size(), 6u);
    EXPECT_EQ(tex.applyCount(), 1);
}

}  // namespace
