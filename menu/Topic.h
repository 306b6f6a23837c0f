#pragma once
// One topic of a book: the picture of its item, its name and the scene field that names its model template.
#include <string>

#include "menu/SceneField.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

/// A value record, set by content and copied by value.
struct Topic {
    platform::Ref<platform::Sprite> TopicImage;  // the picture on the item's card
    std::string TopicName;                       // stored with the book; the system does not read it
    SceneField Scene;                            // its name selects the model template
};
