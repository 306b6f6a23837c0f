/*
 * Assembles a complete topic menu from its parts and drives NewMenuManager through it: showing a
 * book, opening a topic, returning with ShowUI and loading scenes. ShowMyData turns a book's
 * topics into carousel items; a click on one runs the card animation, whose BookOpened event leads
 * to the spawned template and then to the fade-out. Probes note the frame numbers of these events,
 * so that their order and spacing can be checked to the frame. Books and scenes are written as
 * content files and loaded by name.
 */
#include "menu/NewMenuManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu/Beta_SceneManger.h"
#include "platform/content/content_fixture.h"
#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "support/audio.h"

using namespace platform;

namespace {

// On the model templates: the frame in which each copy woke (templates themselves never wake).
std::vector<std::int64_t> g_spawnFrames;
class SpawnProbe : public Behaviour {
public:
    void Awake() override { g_spawnFrames.push_back(Time::frameCount()); }
};
// Registered by name, because the JSON templates further down ask for a component of type
// "SpawnProbe".
REFLECT(SpawnProbe) { reflect<SpawnProbe>("SpawnProbe").base<Behaviour>(); }

// A listener that content stores in BookOpened: the frames it was raised in.
class OpenProbe : public Behaviour {
public:
    std::vector<std::int64_t> frames;
    void Opened() { frames.push_back(Time::frameCount()); }
};
// A stored listener holds only the object and the name "Opened"; without this registration the
// name could not be resolved to the method.
REFLECT(OpenProbe) { reflect<OpenProbe>("OpenProbe").base<Behaviour>().op("Opened", &OpenProbe::Opened); }

// The closing slash belongs to it, as the scene name is simply appended: "Science prefabs/" and
// "Heart" give "Science prefabs/Heart".
constexpr const char* kFolder = "Science prefabs/";

class MenuTest : public testing_support::ContentTest {
protected:
    MenuTest() {
        // The list is global and outlives each test, so it is emptied before the next one builds
        // its templates.
        g_spawnFrames.clear();
        frameTime = 0.25f;  // exact in binary: the 2 s, 1 s and 1 s stages end on whole frames
        mount();

        GameObject* canvas = make("Menu");
        menuCanvas = canvas->AddComponent<Canvas>();
        group = canvas->AddComponent<CanvasGroup>();
        title = make("Title", canvas->transform())->AddComponent<Text>();
        back = make("Back", canvas->transform());
        back->AddComponent<Button>();
        loading = make("Loading");
        topicCanvas = make("TopicCanvas");
        GameObject* scroll = make("Scroll", topicCanvas->transform());
        pages = scroll->AddComponent<ScrollRect>();
        GameObject* barObject = make("Scrollbar", scroll->transform());
        barObject->AddComponent<Scrollbar>();
        layout = make("VerticalLayout", scroll->transform());
        // Placed away from the origin, so that items which keep their world position when parented
        // can be told from items which keep their local one.
        layout->transform()->setPosition({100, 50, 0});
        layout->AddComponent<CanvasGroup>();
        carousel = layout->AddComponent<swipe_menu>();
        carousel->scrollbar = barObject;
        carousel->scrollRect = pages;
        openProbe = make("OpenProbe")->AddComponent<OpenProbe>();
        // This listener is a stored one and is counted apart from the run-time listeners, so the
        // run-time count shows just what was added by code.
        carousel->BookOpened.AddStoredListener(StoredListener{openProbe, "Opened", {}});

        item = GameObject::CreateTemplate("TopicItem");
        item->AddComponent<Button>();
        // The card has to be the first child of the item, because card() looks it up by index 0.
        GameObject* card = GameObject::CreateTemplate("Card");
        card->transform()->SetParent(item->transform(), false);
        card->AddComponent<Image>();

        AudioClip* clip = testing_support::makeClip(engine, "tick", 10);
        click = audio("Click", clip);
        music = audio("Music", clip);

        GameObject* spawnerObject = make("Spawner");
        spawner = spawnerObject->AddComponent<VRSpawner>();
        Button* controls[6];
        // A reference to the array slot, so that the loop fills the six pointers and not copies of
        // them.
        for (Button*& c : controls) c = make("Control", spawnerObject->transform())->AddComponent<Button>();
        spawner->play = controls[0];
        spawner->legends = controls[1];
        spawner->pause = controls[2];
        spawner->voice = controls[3];
        spawner->restart = controls[4];
        spawner->sfx = controls[5];
        // Heart is the one registered template. Other names, such as "Eye" or "Lungs", can fill a
        // carousel, but opening them finds nothing.
        Resources::Register(cat(kFolder, "Heart"), buildTemplate("Heart"));

        // Made inactive so that its fields are set before it is created.
        GameObject* host = make("MenuManager");
        host->SetActive(false);
        menu = host->AddComponent<NewMenuManager>();
        menu->TopicItem = item;
        menu->TopicTitle = title;
        menu->retourBtn = back;
        menu->LoadingText = loading;
        menu->VerticalLayout = layout->transform();
        menu->PagesScroll = pages;
        menu->Menu = menuCanvas;
        menu->TopicCanvas = topicCanvas;
        menu->Swipe_Menu = carousel;
        menu->clicksound = click;
        menu->backgroundMusic = music;
        menu->canvasGroup = group;
        menu->vRSpawner = spawner;
        // OnClickTopic is raised when the fade-out has finished, so its frame marks the end of the
        // whole opening.
        menu->OnClickTopic.AddListener(nullptr, "probe", [this] { clickTopicFrames.push_back(Time::frameCount()); });
        host->SetActive(true);
    }

    AudioSource* audio(const char* name, AudioClip* clip) { return testing_support::addSource(make(name), clip); }

    GameObject* buildTemplate(const char* name) {
        GameObject* root = GameObject::CreateTemplate(name);
        auto* meta = root->AddComponent<PrefabMetadata>();
        meta->animator = root->AddComponent<Animator>();
        GameObject* legends = GameObject::CreateTemplate("Legends");
        legends->transform()->SetParent(root->transform(), false);
        meta->legendsParent = legends->transform();
        meta->transformData = engine.createAsset<TransformData>();
        root->AddComponent<SpawnProbe>();
        return root;
    }

    /// A book file with one topic per scene name, each with a sprite of its own; loaded from the content folder.
    TopicMenuData* book(const std::string& file, const std::string& bookTitle, const std::vector<std::string>& scenes) {
        Json topics = Json::array();
        Json sprites = Json::array();
        for (std::size_t k = 0; k < scenes.size(); ++k) {
            // The same id stands in the topic and in the asset list and ties the two together:
            // topic 1 refers to "picture 1" and gets that sprite.
            std::string id = cat("picture ", k);
            sprites.push_back({{"id", id}, {"type", "Sprite"}});
            topics.push_back({{"TopicImage", {{"id", id}}},
                              {"TopicName", cat("topic ", k)},
                              {"Scene", {{"m_SceneName", scenes[k]}}}});
        }
        Json doc = {{"type", "TopicMenuData"},
                    {"fields", {{"TopicTitle", bookTitle}, {"Topics", topics}}},
                    {"assets", sprites}};
        write(file, doc.dump());
        // The cast is not checked at run time; it relies on the "type" written into the document
        // above.
        return static_cast<TopicMenuData*>(library().loadAsset(file));
    }

    /// The carousel's items: the children of the list that are not being destroyed.
    std::vector<GameObject*> items() const {
        std::vector<GameObject*> out;
        for (Transform* child : layout->transform()->children())
            if (!child->gameObject()->destroying()) out.push_back(child->gameObject());
        return out;
    }
    Image* card(GameObject* topicItem) const { return topicItem->transform()->GetChild(0)->GetComponent<Image>(); }
    Json carouselField(const char* name) const {
        return carousel->type().findField(name)->get(static_cast<const Object*>(carousel));
    }
    int runtimeOpenedListeners() const { return carousel->BookOpened.runtimeListenerCount(); }

    /// Shows a book and lets one frame centre its first item.
    void show(TopicMenuData* data) {
        menu->ShowMyData(data);
        step();
    }
    /// Clicks item `k` between frames; answers the index of the frame that follows the click.
    std::int64_t clickItem(std::size_t k) {
        // at() throws if there are fewer items than expected, so a wrong index ends the test
        // instead of reading past the list.
        EXPECT_TRUE(items().at(k)->GetComponent<Button>()->Click());
        return engine.time().frameCount;
    }

    Canvas* menuCanvas = nullptr;
    CanvasGroup* group = nullptr;
    Text* title = nullptr;
    GameObject* back = nullptr;
    GameObject* loading = nullptr;
    GameObject* topicCanvas = nullptr;
    ScrollRect* pages = nullptr;
    GameObject* layout = nullptr;
    swipe_menu* carousel = nullptr;
    OpenProbe* openProbe = nullptr;
    GameObject* item = nullptr;
    AudioSource* click = nullptr;
    AudioSource* music = nullptr;
    VRSpawner* spawner = nullptr;
    NewMenuManager* menu = nullptr;
    std::vector<std::int64_t> clickTopicFrames;
};

TEST_F(MenuTest, CreationDisablesTheScrollViewAndStartSetsTheFrameRateAndSubscribesOnce) {
    // No frame has run yet, so this is the work of the creation alone; the frame rate and the
    // subscription follow with the first step.
    EXPECT_FALSE(pages->enabled());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    step(3);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // Still one after three frames, so the subscription is not repeated per frame.
    EXPECT_EQ(engine.scenes().sceneLoaded.runtimeListenerCount(), 1);

    // A book control reaches it by name with its book as the argument.
    EXPECT_TRUE(callByName(menu, "ShowMyData", Arg::of(book("Books/Life.json", "Life science", {"Heart", "Eye"}))));
    EXPECT_TRUE(pages->enabled());
    EXPECT_EQ(title->text, "Life science");
    EXPECT_EQ(items().size(), 2u);
}

TEST_F(MenuTest, AMenuThatIsGoneNoLongerHearsOfLoadedScenes) {
    write("Scenes/Lab.json", R"({"roots": []})");
    // The menu must have started, and so subscribed, before it is destroyed; otherwise the test
    // would hold without any unsubscribing.
    step();
    Destroy(menu->gameObject());
    step();
    engine.scenes().LoadSceneAsync("Lab");
    step(2);
    EXPECT_TRUE(menuCanvas->enabled());
    EXPECT_TRUE(topicCanvas->activeSelf());
    EXPECT_EQ(engine.scenes().GetActiveScene(), scene);
}

TEST_F(MenuTest, OpeningATopicSpawnsItsTemplateWhenTheCardHasOpenedAndFadesTheMenuOut) {
    show(book("Books/Life.json", "Life science", {"Heart", "Eye"}));
    clearLog();
    const std::int64_t first = clickItem(0);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(back->activeSelf());
    // The click itself adds the listener for BookOpened, which waits there until the card has
    // opened.
    EXPECT_EQ(runtimeOpenedListeners(), 1);

    // Four seconds are sixteen frames: twelve for the card and four for the fade.
    stepSeconds(4);
    // The card takes 3 s (twelve frames): BookOpened, the two lines and the copy share the twelfth frame.
    const std::int64_t opened = first + 11;
    EXPECT_EQ(openProbe->frames, std::vector<std::int64_t>{opened});
    EXPECT_EQ(g_spawnFrames, std::vector<std::int64_t>{opened});
    ASSERT_EQ(logTexts(), (std::vector<std::string>{"Found prefab for scene: Heart", "Heart"}));
    for (const LogEntry& e : log()) {
        EXPECT_EQ(e.level, LogLevel::Info);
        EXPECT_EQ(e.frame, opened);
    }
    // The fade starts after the card's cancelling and ends 1 s later.
    EXPECT_EQ(clickTopicFrames, std::vector<std::int64_t>{opened + 4});
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(group->interactable);  // only the alpha fades
    EXPECT_FALSE(back->activeSelf());
    EXPECT_TRUE(menuCanvas->enabled());
}

// Scene names whose template is missing, or that climb out of the template folder: the same one error line,
// and nothing read from outside that folder (a template-shaped file waits at each place they lead to).
class MissingTemplate : public MenuTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingTemplate, LogsOneErrorSpawnsNothingAndStillFadesOut) {
    const std::string name = GetParam();
    // The template carries a SpawnProbe, so a copy made from one of these files would leave an
    // entry in g_spawnFrames.
    const std::string loose = R"({"root": {"name": "Loose", "components": [{"type": "SpawnProbe"}]}})";
    write("Loose.json", loose);
    write("Resources/Loose.json", loose);
    std::ofstream(base / "Loose.json") << loose;

    show(book("Books/Odd.json", "Odd", {name}));
    clearLog();
    const std::int64_t first = clickItem(0);
    stepSeconds(5);

    const std::string path = cat(kFolder, name);
    // One entry in all levels together, so neither the lines of a successful spawn nor a second
    // error may appear.
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].level, LogLevel::Error);
    EXPECT_EQ(log()[0].text, cat("Prefab not found for scene: ", name, " at path: ", path));
    EXPECT_EQ(log()[0].frame, first + 11);
    EXPECT_TRUE(g_spawnFrames.empty());
    // The same frame as for an existing template: opening ends at first + 11 and the fade four
    // frames later, whether or not there was something to spawn.
    EXPECT_EQ(clickTopicFrames, std::vector<std::int64_t>{first + 15});
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(back->activeSelf());
}

// One plain name without a template, then paths that climb one, two and three folders, one that
// climbs after entering a folder, and one that starts at a slash.
INSTANTIATE_TEST_SUITE_P(Names, MissingTemplate,
                         ::testing::Values("Lungs", "../Loose", "../../Loose", "../../../Loose", "x/../../Loose",
                                           "/Loose"));

TEST_F(MenuTest, AnItemWithoutASceneNameIsCentredLikeTheOthersButItsClickDoesNothing) {
    show(book("Books/Odd.json", "Odd", {"", "Heart"}));
    step(10);
    GameObject* first = items()[0];
    EXPECT_EQ(card(first)->color, Color(1, 1, 1, 1));
    EXPECT_GT(first->transform()->localScale().x, items()[1]->transform()->localScale().x);
    clearLog();
    clickItem(0);
    // A real opening would be over after 4 s, so each of its effects would show by now.
    stepSeconds(5);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(card(first)->gameObject()->activeSelf());  // no card animation
    EXPECT_TRUE(layout->GetComponent<CanvasGroup>()->interactable);
    // The item has no click action from the menu, so nothing was added to BookOpened either.
    EXPECT_EQ(runtimeOpenedListeners(), 0);
    EXPECT_TRUE(openProbe->frames.empty());
    EXPECT_TRUE(clickTopicFrames.empty());
    EXPECT_TRUE(logTexts().empty());
    EXPECT_EQ(group->alpha, 1);
}

TEST_F(MenuTest, ANewBookReplacesTheItemsAndTheSlotsAtOnce) {
    TopicMenuData* five = book("Books/Five.json", "Five", {"a", "b", "c", "d", "e"});
    TopicMenuData* three = book("Books/Three.json", "Three", {"Heart", "", "Eye"});
    struct Case {
        TopicMenuData* before;
        TopicMenuData* after;
    };
    // The first case shrinks from five slots to three, the second shows the same book again, where
    // slots left over or items reused would not be seen from the count alone.
    for (Case c : {Case{five, three}, Case{three, three}}) {
        show(c.before);
        std::vector<Ref<GameObject>> old;
        for (GameObject* g : items()) old.push_back(g);

        menu->ShowMyData(c.after);
        // The old items have left the carousel but are still there until the end of the frame.
        EXPECT_EQ(carouselField("pos").size(), 3u);
        // Three slots spread evenly over 0..1 are 1 / (3 - 1) = 0.5 apart. Old items still counted
        // would make the spacing smaller.
        EXPECT_EQ(carouselField("distance").get<float>(), 0.5f);
        for (const Ref<GameObject>& g : old) EXPECT_TRUE(g);
        step();
        for (const Ref<GameObject>& g : old) EXPECT_FALSE(g);
        EXPECT_EQ(carouselField("pos").get<std::vector<float>>(), (std::vector<float>{0, 0.5f, 1}));
        EXPECT_EQ(title->text, "Three");

        ASSERT_EQ(layout->transform()->childCount(), 3);
        for (int k = 0; k < 3; ++k) {
            GameObject* made = layout->transform()->GetChild(k)->gameObject();
            // The child order must follow the topic order, since each image is compared with the
            // topic of the same index.
            EXPECT_EQ(card(made)->sprite.get(), three->Topics[static_cast<std::size_t>(k)].TopicImage.get());
            // A local zero under a list at (100, 50, 0) shows up as that world position, which the
            // next line confirms.
            EXPECT_EQ(made->transform()->localPosition(), Vector3::zero());  // local placement kept, not world
            EXPECT_EQ(made->transform()->position(), Vector3(100, 50, 0));
        }
        // Only the items with a scene name carry the click action.
        EXPECT_EQ(items()[0]->GetComponent<Button>()->onClick.runtimeListenerCount(), 1);
        EXPECT_EQ(items()[1]->GetComponent<Button>()->onClick.runtimeListenerCount(), 0);
        EXPECT_EQ(items()[2]->GetComponent<Button>()->onClick.runtimeListenerCount(), 1);
    }
}

TEST_F(MenuTest, ABookWithoutTopicsShowsItsTitleAndEmptiesTheSlots) {
    show(book("Books/Five.json", "Five", {"a", "b", "c", "d", "e"}));
    menu->ShowMyData(book("Books/Empty.json", "Nothing yet", {}));
    EXPECT_TRUE(carouselField("pos").empty());
    // The carousel now runs a frame of its own with no items at all and must leave the slots
    // empty.
    step();
    EXPECT_TRUE(carouselField("pos").empty());
    EXPECT_EQ(layout->transform()->childCount(), 0);
    EXPECT_EQ(title->text, "Nothing yet");
}

TEST_F(MenuTest, TheSameItemOpenedInTwoVisitsHoldsOneRunTimeListenerAtAnyMoment) {
    // Tells the spawner about every return, as content would, so that the second visit starts with
    // the copy of the first already reported as gone.
    menu->OnShowUI.AddStoredListener(StoredListener{spawner, "OnPrefabDespawn", {}});
    show(book("Books/Life.json", "Life science", {"Heart", "Eye"}));
    for (int visit = 0; visit < 2; ++visit) {
        clickItem(0);
        // Twenty frames cover the sixteen of the opening and some more, so the count is checked
        // before, during and after BookOpened.
        for (int frame = 0; frame < 20; ++frame) {
            step();
            ASSERT_EQ(runtimeOpenedListeners(), 1) << visit << " " << frame;
        }
        menu->ShowUI();
        // ShowUI takes away the run-time listener but not the stored one. If it stayed, the second
        // visit would call it twice and the totals below would be three instead of two.
        EXPECT_EQ(runtimeOpenedListeners(), 0);
        EXPECT_EQ(carousel->BookOpened.storedListenerCount(), 1);
        // The card needs two seconds to return, one for each stage, so it is at rest again before
        // the next click.
        stepSeconds(3);
    }
    EXPECT_EQ(openProbe->frames.size(), 2u);
    EXPECT_EQ(g_spawnFrames.size(), 2u);
    EXPECT_EQ(clickTopicFrames.size(), 2u);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Found prefab for scene: Heart", "Heart",
                                                    "Found prefab for scene: Heart", "Heart"}));
}

TEST_F(MenuTest, ShowUIRaisesOnShowUIFirstThenReturnsTheCardPlaysTheMusicAndFadesTheMenuIn) {
    show(book("Books/Life.json", "Life science", {"Heart", "Eye"}));
    GameObject* opened = card(items()[0])->gameObject();
    // Measured before the click, as the animation moves the card and its return must end at this
    // height.
    const float restY = opened->transform()->position().y;
    clickItem(0);
    stepSeconds(5);
    ASSERT_FALSE(opened->activeSelf());

    struct Seen {
        bool back, music;
        int listeners;
    };
    std::vector<Seen> seen;
    menu->OnShowUI.AddListener(nullptr, "probe", [&] {
        // Records the state at the moment of the event: ShowUI has not yet touched the back
        // button, the music or the listener, so whoever listens still finds the menu as the
        // opening left it.
        seen.push_back({back->activeSelf(), music->isPlaying(), runtimeOpenedListeners()});
    });
    menu->ShowUI();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].back);
    EXPECT_FALSE(seen[0].music);
    EXPECT_EQ(seen[0].listeners, 1);

    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(topicCanvas->activeSelf());
    EXPECT_TRUE(opened->activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(runtimeOpenedListeners(), 0);
    // The card's first stage and the fade-in are due in the same frame: both reach their ends before the
    // card's completion cancels every tween, so the menu is opaque after 1 s.
    step();
    // A linear fade over one second has covered 0.25 after the first frame, which equals the frame
    // time.
    EXPECT_EQ(group->alpha, frameTime);
    // The remaining three frames complete the first second.
    stepSeconds(1 - frameTime);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(Tween::Count(), 1);  // the card's move down alone
    // The second stage of the return, the move down, takes the other second.
    stepSeconds(1);
    EXPECT_EQ(opened->transform()->position().y, restY);
}

TEST_F(MenuTest, AnySceneLoadedLaterHidesTheMenuForGoodAndBecomesActive) {
    write("Scenes/Lab.json", R"({"roots": [{"name": "Bench"}]})");
    write("Scenes/Yard.json", R"({"roots": [{"name": "Fence"}]})");
    GameObject* other = make("Other");
    step();  // the menu starts
    // An endless tween on the loading indicator, next to one on an unrelated object, to tell a
    // stop limited to the indicator from a stop of all tweens.
    Tween::Scale(loading, {2, 2, 2}, 10).setLoopPingPong();
    Tween::Scale(other, {2, 2, 2}, 10);

    engine.scenes().LoadSceneAsync("Lab", LoadSceneMode::Additive);
    // Asking for a scene changes nothing yet; the menu reacts only when the scene has been loaded,
    // within the two frames below.
    EXPECT_TRUE(loading->activeSelf());
    step(2);
    Scene* lab = engine.scenes().GetSceneByName("Lab");
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(engine.scenes().GetActiveScene(), lab);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(Tween::IsTweening(loading));
    EXPECT_TRUE(Tween::IsTweening(other));  // only the indicator's tweens stop
    EXPECT_FALSE(menuCanvas->enabled());
    EXPECT_FALSE(topicCanvas->activeSelf());

    menu->ShowUI();
    // ShowUI activates the topic canvas again but does not enable the menu canvas, so after a
    // loaded scene the menu itself stays hidden.
    EXPECT_TRUE(topicCanvas->activeSelf());
    EXPECT_FALSE(menuCanvas->enabled());

    // A scene that the app shell's loader brings in hides the topic canvas again.
    make("Loader")->AddComponent<Beta_SceneManger>()->LoadScene("Yard");
    step(2);
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Yard");
    EXPECT_FALSE(topicCanvas->activeSelf());
    EXPECT_FALSE(menuCanvas->enabled());
}

TEST_F(MenuTest, ExitAppEndsTheRun) {
    step();
    menu->ExitApp();
    // ExitApp only asks for the end; the run is over once the next frame has been stepped.
    EXPECT_FALSE(engine.ended());
    step();
    EXPECT_TRUE(engine.ended());
}

}  // namespace
