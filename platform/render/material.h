#pragma once
// Textures and materials. A material is a bag of named shader values (floats, vectors, colours, textures with
// their offsets) and enabled keywords; nothing is shaded, but everything set can be read back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// A texture: its size in pixels. Loaded content or made in code.
class Texture : public NamedObject {
public:
    int width = 0;
    int height = 0;
};

/// A texture made in code, with its pixels (row by row from the bottom).
class Texture2D : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height);
    /// A texture made in code, owned by the engine until the run ends.
    static Texture2D* Create(int width, int height);
    /// Black transparent outside the texture.
    Color GetPixel(int x, int y) const;
    /// Ignored outside the texture.
    void SetPixel(int x, int y, Color color);
    /// Uploading is a no-op here; counted so that tests can see it happened.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }
    const std::vector<Color>& pixels() const { return pixels_; }

private:
    void allocate(int width, int height);
    std::vector<Color> pixels_;
    int applyCount_ = 0;
};

struct MaterialFloat {
    std::string name;
    float value = 0;
};
struct MaterialVector {
    std::string name;
    Vector4 value;
};
struct MaterialColor {
    std::string name;
    Color value;
};
struct MaterialTexture {
    std::string name;
    Ref<Texture> texture;
    Vector2 offset;
    Vector2 scale{1, 1};
};

/// Named shader values and keywords. Names are matched exactly; reading a name never set answers the
/// default (0, zero vector, white, no texture, zero offset).
class Material : public NamedObject {
public:
    std::string shader;  // the shader's name, for reading back only
    std::vector<MaterialFloat> floats;
    std::vector<MaterialVector> vectors;
    std::vector<MaterialColor> colors;
    std::vector<MaterialTexture> textures;
    std::vector<std::string> keywords;  // enabled keywords

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    /// The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void setColor(Color value) { SetColor("_Color", value); }
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    /// The main texture, "_MainTex".
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }
    /// True when any kind of value of this name was set.
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Copies every value and keyword (not the name) from `other`.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    MaterialTexture& textureSlot(std::string_view name);
    const MaterialTexture* findTexture(std::string_view name) const;
};

}  // namespace platform
