/*
 * Stores textures and materials as plain data that can be set, read back and reflected. Material
 * values live in one list per kind, searched in order by exact name; the setters overwrite the
 * first match or append, and the getters fall back to a default without adding an entry. A
 * texture, its offset and its scale share one slot, created by whichever is set first. The same
 * name may exist in several kinds at once.
 */
#include "platform/render/material.h"

#include <algorithm>

#include "platform/engine/reflect.h"

namespace platform {

namespace {
// The pointer leads into the vector's own storage, so appending an entry can invalidate it; use it
// before anything is added. Null when the name is absent.
template <class Entry>
Entry* findNamed(std::vector<Entry>& entries, std::string_view name) {
    for (Entry& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}
template <class Entry>
const Entry* findNamed(const std::vector<Entry>& entries, std::string_view name) {
    // Constness is cast away only to reuse the search above, which writes nothing; the result is
    // const again on return.
    return findNamed(const_cast<std::vector<Entry>&>(entries), name);
}
template <class Entry, class V>
void setNamed(std::vector<Entry>& entries, std::string_view name, V value) {
    if (Entry* e = findNamed(entries, name))
        e->value = value;
    else
        entries.push_back(Entry{std::string(name), value});
}
}  // namespace

Texture2D::Texture2D(int w, int h) { allocate(w, h); }

Texture2D* Texture2D::Create(int width, int height) {
    Texture2D* texture = Engine::current().createAsset<Texture2D>();
    texture->allocate(width, height);
    return texture;
}

// Negative sizes become 0, which leaves no pixels and puts every coordinate outside. Both factors
// are widened before multiplying, since 50000 x 50000 would overflow a 32-bit int. Earlier pixels
// are discarded for white ones.
void Texture2D::allocate(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::white());
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
    // Rows follow one another, width pixels each: in a texture 4 wide, (1, 2) is at index 2 * 4 +
    // 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = color;
}

void Material::SetFloat(std::string_view name, float value) { setNamed(floats, name, value); }
float Material::GetFloat(std::string_view name) const {
    const MaterialFloat* e = findNamed(floats, name);
    return e ? e->value : 0.0f;
}
void Material::SetVector(std::string_view name, Vector4 value) { setNamed(vectors, name, value); }
Vector4 Material::GetVector(std::string_view name) const {
    const MaterialVector* e = findNamed(vectors, name);
    return e ? e->value : Vector4{};
}
void Material::SetColor(std::string_view name, Color value) { setNamed(colors, name, value); }
Color Material::GetColor(std::string_view name) const {
    const MaterialColor* e = findNamed(colors, name);
    return e ? e->value : Color::white();
}

// A new slot starts with no texture, zero offset and scale (1, 1), so setting one of the three
// leaves the others at the defaults the getters report. The reference holds only until another
// slot is appended.
MaterialTexture& Material::textureSlot(std::string_view name) {
    if (MaterialTexture* e = findNamed(textures, name)) return *e;
    textures.push_back(MaterialTexture{std::string(name), nullptr, {}, {1, 1}});
    return textures.back();
}
const MaterialTexture* Material::findTexture(std::string_view name) const { return findNamed(textures, name); }

void Material::SetTexture(std::string_view name, Texture* texture) { textureSlot(name).texture = texture; }
Texture* Material::GetTexture(std::string_view name) const {
    const MaterialTexture* e = findTexture(name);
    return e ? e->texture.get() : nullptr;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) { textureSlot(name).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const MaterialTexture* e = findTexture(name);
    return e ? e->offset : Vector2{};
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) { textureSlot(name).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view name) const {
    const MaterialTexture* e = findTexture(name);
    return e ? e->scale : Vector2{1, 1};
}

// A texture slot counts even when only its offset or scale was set and GetTexture still gives
// null.
bool Material::HasProperty(std::string_view name) const {
    return findNamed(floats, name) || findNamed(vectors, name) || findNamed(colors, name) || findTexture(name);
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps a keyword from being listed twice, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) { std::erase(keywords, keyword); }
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// Replaces each list whole instead of merging: a value that only this material had is gone
// afterwards. The textures themselves are shared by both materials, not duplicated.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shader = other.shader;
    floats = other.floats;
    vectors = other.vectors;
    colors = other.colors;
    textures = other.textures;
    keywords = other.keywords;
}

REFLECT(Texture) {
    reflect<Texture>("Texture", "platform.Texture")
        .base<Object>()
        .field("width", &Texture::width)
        .field("height", &Texture::height);
}

// Registers no fields of its own, so the pixels and the apply count are not reflected; width and
// height come from the base.
REFLECT(Texture2D) { reflect<Texture2D>("Texture2D", "platform.Texture2D").base<Texture>(); }

REFLECT(MaterialFloat) {
    reflect<MaterialFloat>("MaterialFloat", "platform.MaterialFloat")
        .field("name", &MaterialFloat::name)
        .field("value", &MaterialFloat::value);
}
REFLECT(MaterialVector) {
    reflect<MaterialVector>("MaterialVector", "platform.MaterialVector")
        .field("name", &MaterialVector::name)
        .field("value", &MaterialVector::value);
}
REFLECT(MaterialColor) {
    reflect<MaterialColor>("MaterialColor", "platform.MaterialColor")
        .field("name", &MaterialColor::name)
        .field("value", &MaterialColor::value);
}
REFLECT(MaterialTexture) {
    reflect<MaterialTexture>("MaterialTexture", "platform.MaterialTexture")
        .field("name", &MaterialTexture::name)
        .field("texture", &MaterialTexture::texture)
        .field("offset", &MaterialTexture::offset)
        .field("scale", &MaterialTexture::scale);
}

REFLECT(Material) {
    reflect<Material>("Material", "platform.Material")
        .base<Object>()
        .field("shader", &Material::shader)
        .field("floats", &Material::floats)
        .field("vectors", &Material::vectors)
        .field("colors", &Material::colors)
        .field("textures", &Material::textures)
        .field("keywords", &Material::keywords);
}

}  // namespace platform
