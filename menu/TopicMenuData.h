#pragma once
// The data of one book: its title and its topics in menu order. Authored content, never changed at run time;
// the menu reads its topic array in place.
#include <string>
#include <vector>

#include "menu/Topic.h"
#include "platform/engine/core.h"

class TopicMenuData : public platform::NamedObject {
public:
    std::string TopicTitle;     // shown above the book's topic list
    std::vector<Topic> Topics;  // one topic item each, in this order
};
