/*
 * Fronts the content library for resource lookups by path, turning bad content into a report and a
 * null result.
 */
#include "platform/content/resources.h"

#include <algorithm>

#include "platform/content/content.h"

namespace platform {

// Works on the text alone, tracking depth: "a/../b" goes 1, 0, 1 and passes, while "a/../../b"
// reaches -1 and fails. Empty parts and "." leave the depth unchanged.
bool Resources::StaysInside(std::string_view path) {
    if (!path.empty() && path.front() == '/') return false;
    int depth = 0;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            if (--depth < 0) return false;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

GameObject* Resources::Load(std::string_view path) {
    // A path that leaves the folder names no resource: nothing is read and nothing is reported.
    if (!StaysInside(path)) return nullptr;
    ContentLibrary& library = Engine::current().service<ContentLibrary>();
    try {
        // Only ContentError is handled here; other exceptions reach the caller.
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
