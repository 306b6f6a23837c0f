#pragma once
// Graphics of the interface: images, raw images and text labels, each with a colour and an enabled switch
// (a disabled graphic is not drawn), and sprites, the pictures that images show.
#include <string>

#include "platform/engine/engine.h"

namespace platform {

/// A picture asset, made by Engine::createAsset<Sprite>(name) or loaded with the content.
class Sprite : public NamedObject {  // registered as "Sprite"
public:
    /// Size in pixels.
    Vector2 size{100, 100};
};

/// Base of everything drawn on a canvas.
class Graphic : public Behaviour {
public:
    /// Tint, multiplied into what is drawn; alpha 0 is invisible.
    Color color = Color::white();
    /// Whether the graphic can be addressed by the pointer.
    bool raycastTarget = true;
};

/// Shows a sprite.
class Image : public Graphic {  // registered as "Image"
public:
    /// The picture; unset draws a plain rectangle of the colour.
    Ref<Sprite> sprite;
};

/// Shows a texture (a video frame, a texture made in code) over a part of it.
class RawImage : public Graphic {  // registered as "RawImage"
public:
    /// Any picture asset; not owned.
    Ref<Object> texture;
    /// The part of the texture shown, in texture coordinates: x, y, width, height.
    Vector4 uvRect{0, 0, 1, 1};
};

/// A text label.
class Text : public Graphic {  // registered as "Text"
public:
    /// The text shown.
    std::string text;
    int fontSize = 14;
};

}  // namespace platform
