/*
 * ShowMyData turns a book into carousel items and gives each item that names a scene its own click
 * action. A click opens the card and registers the topic; ClickTopic follows when the carousel
 * raises BookOpened. ShowUI is the way back and clears those registrations, so one topic's action
 * does not run when another card opens. An unset sound, canvas or back control drops just its own
 * step.
 */
#include "menu/NewMenuManager.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/content/resources.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

using namespace platform;

namespace {

constexpr const char* kTemplateFolder = "Science prefabs/";

// The click action of one topic item: the item, its own copy of the topic, and the per-topic action made at
// the first click and kept for the later ones.
struct ItemClickAction {
    // Held as references, not raw pointers, so a click can find out that the menu or item no
    // longer exists.
    Ref<NewMenuManager> menu;
    Ref<GameObject> item;
    // Shared with the per-topic action, so the scene name stays valid whatever happens to the item
    // or the book's array.
    std::shared_ptr<const Topic> topic;
    std::function<void()> perTopic;

    void operator()() {
        NewMenuManager* m = menu.get();
        if (!m) return;
        if (swipe_menu* carousel = m->Swipe_Menu.get()) carousel->ClickBook();
        if (AudioSource* sound = m->clicksound.get()) sound->Play();
        if (GameObject* back = m->retourBtn.get()) back->SetActive(false);
        // Captures the menu and topic but not this struct, so the carousel can hold the action
        // independently of the button's listener.
        if (!perTopic)
            perTopic = [menu = menu, topic = topic] {
                if (NewMenuManager* target = menu.get()) target->ClickTopic(topic->Scene);
            };
        // The carousel is looked up from the item's current parent; an item that is gone or has no
        // parent registers nothing.
        Transform* list = item ? item->transform()->parent() : nullptr;
        if (swipe_menu* carousel = list ? list->GetComponent<swipe_menu>() : nullptr)
            carousel->BookOpened.AddListener(m, "ClickTopic", perTopic);
    }
};

}  // namespace

void NewMenuManager::Awake() {
    if (ScrollRect* scroll = PagesScroll.get()) scroll->setEnabled(false);
}

void NewMenuManager::Start() {
    Application::setTargetFrameRate(60);
    Engine::current().scenes().sceneLoaded.AddListener<&NewMenuManager::SceneHdri>(this);
}

void NewMenuManager::ShowMyData(TopicMenuData* topicMenuData) {
    if (!topicMenuData) return;
    if (ScrollRect* scroll = PagesScroll.get()) scroll->setEnabled(true);
    topics = &topicMenuData->Topics;
    if (Text* title = TopicTitle.get()) title->text = topicMenuData->TopicTitle;

    Transform* list = VerticalLayout.get();
    // Without a container the title and topics are already updated, but no items are built.
    if (!list) return;
    // Objects being destroyed no longer count as carousel items, so the old ones are out of the slots at once.
    for (Transform* child : std::vector<Transform*>(list->children())) Destroy(child->gameObject());
    // The loop below rebuilds the slots after each item, but an empty book never enters it;
    // without this call the slots would still describe the previous book.
    if (topics->empty())
        if (swipe_menu* carousel = list->GetComponent<swipe_menu>()) carousel->rebuildSlots();

    for (const Topic& topic : *topics) {
        GameObject* copy = Instantiate(TopicItem.get(), Vector3::zero(), Quaternion::identity());
        // Every item comes from the same template, so a failed copy ends the whole fill.
        if (!copy) return;
        Transform* card = copy->transform()->GetChild(0);
        if (Image* image = card ? card->GetComponent<Image>() : nullptr) image->sprite = topic.TopicImage;
        // False keeps the copy's local placement relative to the list instead of preserving the
        // world placement it was created with.
        copy->transform()->SetParent(list, false);
        copy->transform()->SetAsLastSibling();
        if (swipe_menu* carousel = copy->transform()->parent()->GetComponent<swipe_menu>()) carousel->rebuildSlots();
        // Comes after the slot rebuild: a topic without a scene name still appears in the
        // carousel, but its button gets no action.
        if (topic.Scene.SceneName().empty()) continue;
        if (Button* button = copy->GetComponent<Button>()) {
            // Shared ownership matters because the listener's callable may be copied: all copies
            // then use one action, and the per-topic function made at the first click is found
            // again at the second.
            auto action = std::make_shared<ItemClickAction>(
                ItemClickAction{this, copy, std::make_shared<const Topic>(topic), nullptr});
            button->onClick.AddListener(this, "TopicItemClick", [action] { (*action)(); });
        }
    }
}

void NewMenuManager::ClickTopic(const SceneField& scenename) {
    // The fade runs by itself for 1 s; loading and spawning below do not wait for it.
    if (CanvasGroup* group = canvasGroup.get())
        Tween::Alpha(group, 0, 1).setOnComplete([this] { OnClickTopic.Invoke(); }, this);
    const std::string& name = scenename;
    // A scene named "Atom" gives "Science prefabs/Atom".
    const std::string path = cat(kTemplateFolder, name);
    // The name is a template of the folder: one that would climb out of it names none.
    GameObject* prefab = Resources::StaysInside(name) ? Resources::Load(path) : nullptr;
    // A refused name and a missing template both arrive here as null and share one message.
    if (!prefab) {
        Debug::LogError(cat("Prefab not found for scene: ", name, " at path: ", path));
        return;
    }
    Debug::Log(cat("Found prefab for scene: ", name));
    Debug::Log(prefab->name());
    if (VRSpawner* spawner = vRSpawner.get()) spawner->Spawn(prefab);
}

void NewMenuManager::ShowUI() {
    OnShowUI.Invoke();
    if (GameObject* canvas = TopicCanvas.get()) canvas->SetActive(true);
    if (GameObject* back = retourBtn.get()) back->SetActive(true);
    if (swipe_menu* carousel = Swipe_Menu.get()) {
        carousel->resetUI();
        // Drops the actions gathered from earlier clicks; otherwise the next opened card would
        // also launch the previous topics.
        carousel->BookOpened.RemoveAllListeners();
    }
    if (AudioSource* music = backgroundMusic.get()) music->Play();
    if (CanvasGroup* group = canvasGroup.get()) Tween::Alpha(group, 1, 1);
}

void NewMenuManager::SceneHdri(Scene* scene, LoadSceneMode ldm) {
    (void)ldm;
    if (GameObject* loading = LoadingText.get()) loading->SetActive(false);
    if (Canvas* menu = Menu.get()) menu->setEnabled(false);
    if (GameObject* canvas = TopicCanvas.get()) canvas->SetActive(false);
    // Hiding the indicator is separate from its animation, so the tweens are cancelled explicitly.
    Tween::Cancel(LoadingText.get());
    Engine::current().scenes().SetActiveScene(scene);
}

void NewMenuManager::ExitApp() { Application::Quit(); }

namespace platform {
// The menu's topics field: run-time state pointing at a data asset's array; dumps show the array.
template <>
struct FieldTraits<const std::vector<Topic>*> {
    // A null pointer is written as an empty value, which differs from a book with no topics.
    static Json write(const std::vector<Topic>* v) { return v ? FieldTraits<std::vector<Topic>>::write(*v) : Json(); }
    // A pointer into an asset cannot be rebuilt from stored values, so reading is refused.
    static void read(const std::vector<Topic>*&, const Json&, ReadContext& ctx) { ctx.fail("run-time state"); }
    // Copies the pointer only: a cloned menu shares the asset's array and owns nothing.
    static void copy(const std::vector<Topic>*& d, const std::vector<Topic>* const& s, const CopyContext&) { d = s; }
};
}  // namespace platform

REFLECT(NewMenuManager) {
    reflect<NewMenuManager>("NewMenuManager")
        .base<Behaviour>()
        .field("TopicItem", &NewMenuManager::TopicItem)
        .field("TopicTitle", &NewMenuManager::TopicTitle)
        .field("retourBtn", &NewMenuManager::retourBtn)
        .field("LoadingText", &NewMenuManager::LoadingText)
        .field("VerticalLayout", &NewMenuManager::VerticalLayout)
        .field("PagesScroll", &NewMenuManager::PagesScroll)
        .field("topics", &NewMenuManager::topics, Access::Private)
        .field("Menu", &NewMenuManager::Menu)
        .field("TopicCanvas", &NewMenuManager::TopicCanvas)
        .field("Swipe_Menu", &NewMenuManager::Swipe_Menu)
        .field("clicksound", &NewMenuManager::clicksound)
        .field("backgroundMusic", &NewMenuManager::backgroundMusic)
        .field("canvasGroup", &NewMenuManager::canvasGroup)
        .field("vRSpawner", &NewMenuManager::vRSpawner)
        .field("OnClickTopic", &NewMenuManager::OnClickTopic)
        .field("OnShowUI", &NewMenuManager::OnShowUI)
        .op("ShowMyData", &NewMenuManager::ShowMyData)
        .op("ShowUI", &NewMenuManager::ShowUI)
        .op("ExitApp", &NewMenuManager::ExitApp);
}
