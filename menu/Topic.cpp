#include "menu/Topic.h"

using namespace platform;

REFLECT(Topic) {
    reflect<Topic>("Topic")
        .field("TopicImage", &Topic::TopicImage)
        .field("TopicName", &Topic::TopicName)
        .field("Scene", &Topic::Scene);
}
