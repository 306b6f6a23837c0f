/*
 * Registers the topic record's fields by name so content can fill them.
 */
#include "menu/Topic.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(Topic) {
    reflect<Topic>("Topic")
        .field("TopicImage", &Topic::TopicImage)
        .field("TopicName", &Topic::TopicName)
        .field("Scene", &Topic::Scene);
}
