#include "platform/content/resources.h"

#include "platform/content/content.h"

namespace platform {

GameObject* Resources::Load(std::string_view path) {
    ContentLibrary& library = Engine::current().service<ContentLibrary>();
    try {
        return library.loadTemplate(path);
    } catch (const ContentError& e) {
        library.report(e);
        return nullptr;
    }
}

void Resources::Register(std::string path, GameObject* root) {
    Engine::current().service<ContentLibrary>().registerTemplate(std::move(path), root);
}

}  // namespace platform
