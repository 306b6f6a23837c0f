#pragma once
// The page of one book: its title above a carousel of topic items. ShowMyData builds the items; a click on the
// centred item opens its card, and when the card has opened ClickTopic loads the topic's model template from
// "Science prefabs/" and hands it to the lesson player while the menu fades out; ShowUI brings the menu back.
// Every scene that finishes loading after the menu's start hides the menu and becomes the active scene; once the
// menu's object is gone, later scenes no longer reach it.
//
// Each item with a scene name carries a click action that holds the item and its own copy of the topic. Its
// first click makes the per-topic action (which calls ClickTopic with the topic's scene); that same action is
// added to the carousel's BookOpened at every click, and ShowUI removes it with the other run-time listeners.
#include <vector>

#include "lesson/VRSpawner.h"
#include "menu/SceneField.h"
#include "menu/Topic.h"
#include "menu/TopicMenuData.h"
#include "menu/swipe_menu.h"
#include "platform/audio/audio.h"
#include "platform/engine/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"

class NewMenuManager : public platform::Behaviour {
public:
    /// Copied for every topic item: a button whose first child carries the card image.
    platform::Ref<platform::GameObject> TopicItem;
    /// Shows the book's title.
    platform::Ref<platform::Text> TopicTitle;
    /// The back control: hidden when a topic opens, shown by ShowUI.
    platform::Ref<platform::GameObject> retourBtn;
    /// The loading indicator: hidden, its tweens cancelled, when a scene has loaded.
    platform::Ref<platform::GameObject> LoadingText;
    /// The container of the topic items; carries the topic carousel.
    platform::Ref<platform::Transform> VerticalLayout;
    /// The topic list's scroll view: disabled on creation, enabled by ShowMyData.
    platform::Ref<platform::ScrollRect> PagesScroll;

private:
    REFLECT_PRIVATE(NewMenuManager);
    /// The current book's topics: the data asset's own array (assets live for the run); null before ShowMyData.
    const std::vector<Topic>* topics = nullptr;

public:
    /// The menu canvas: disabled for the rest of the run once a scene has loaded.
    platform::Ref<platform::Canvas> Menu;
    /// Hidden when a scene has loaded, shown by ShowUI.
    platform::Ref<platform::GameObject> TopicCanvas;
    /// The carousel on VerticalLayout.
    platform::Ref<swipe_menu> Swipe_Menu;
    /// Played when a topic item is clicked.
    platform::Ref<platform::AudioSource> clicksound;
    /// Played again by ShowUI.
    platform::Ref<platform::AudioSource> backgroundMusic;
    /// The whole menu: faded out when a topic opens, in by ShowUI.
    platform::Ref<platform::CanvasGroup> canvasGroup;
    /// The lesson player that receives the model template.
    platform::Ref<VRSpawner> vRSpawner;
    /// Raised when the fade-out after a topic choice has completed.
    platform::EventList<> OnClickTopic;
    /// Raised first in ShowUI.
    platform::EventList<> OnShowUI;

    /// Disables the topic scroll view.
    void Awake() override;
    /// Sets the target frame rate to 60 and subscribes SceneHdri to the scene-loaded event for the whole run.
    void Start() override;

    /// Replaces the topic items (the old ones stop counting as carousel items at once and are removed at the end
    /// of the frame) with one item per topic of the book, in order, rebuilding the carousel's slots after each.
    void ShowMyData(TopicMenuData* topicMenuData);
    /// Fades the menu out (OnClickTopic when done), loads "Science prefabs/<name>" at once and spawns it, or logs
    /// that it is missing. A name that climbs out of that folder (with "..") finds nothing.
    void ClickTopic(const SceneField& scenename);
    /// Back from a lesson: OnShowUI, the topic canvas and back control shown, the card returned, the run-time
    /// BookOpened listeners removed, the music played, the menu faded in over 1 s.
    void ShowUI();
    /// Asks the application to quit.
    void ExitApp();

private:
    /// A scene has finished loading: hide the menu and make the scene the active one. The mode is not read.
    void SceneHdri(platform::Scene* scene, platform::LoadSceneMode ldm);
};
