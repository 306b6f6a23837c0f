#include "menu/TopicMenuData.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(TopicMenuData) {
    reflect<TopicMenuData>("TopicMenuData")
        .base<Object>()
        .attribute("menuName", "MenuData/TopicMenuData")
        .attribute("fileName", "TopicMenuData")
        .attribute("order", "1")
        .field("TopicTitle", &TopicMenuData::TopicTitle)
        .field("Topics", &TopicMenuData::Topics);
}
