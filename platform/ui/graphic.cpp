/*
 * Registers the drawable types and the sprite asset for reflection, each with its base and its
 * named fields. Image, RawImage and Text name Graphic as their base, so color and raycastTarget
 * are listed once, there.
 */
#include "platform/ui/graphic.h"

#include "platform/engine/reflect.h"

namespace platform {

// Sprite is an asset, so its base chain goes to Object without Behaviour.
REFLECT(Sprite) { reflect<Sprite>("Sprite", "platform.Sprite").base<Object>().field("size", &Sprite::size); }

REFLECT(Graphic) {
    reflect<Graphic>("Graphic", "platform.Graphic")
        .base<Behaviour>()
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

REFLECT(Image) { reflect<Image>("Image", "platform.Image").base<Graphic>().field("sprite", &Image::sprite); }

REFLECT(RawImage) {
    reflect<RawImage>("RawImage", "platform.RawImage")
        .base<Graphic>()
        .field("texture", &RawImage::texture)
        .field("uvRect", &RawImage::uvRect);
}

REFLECT(Text) {
    reflect<Text>("Text", "platform.Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize);
}

}  // namespace platform
