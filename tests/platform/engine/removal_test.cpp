// Removing many objects at once keeps the order of what stays: roots and children in sibling order,
// behaviours in the order they became active and enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Filled in the order in which the engine calls Update, which makes the order of its internal list
// visible.
std::vector<std::string> g_updates;

class Named : public Behaviour {
public:
    void Update() override { g_updates.push_back(name()); }
};

// Destroy takes the object out of the scene, Deactivate leaves it there switched off, and Disable
// touches only the behaviour. In each case the Update calls must stop.
enum class Removal { Destroy, Deactivate, Disable };

class RemovalTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, RemovingEveryOtherObjectKeepsTheOrderOfTheRest) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(make("o" + std::to_string(i)));
        objects.back()->AddComponent<Named>();
    }
    // Lets all forty behaviours start and update once, so the removals hit a list already in use.
    step();
    for (int i = 0; i < 40; i += 2) switch (GetParam()) {
            case Removal::Destroy:
                Destroy(objects[static_cast<std::size_t>(i)]);
                break;
            case Removal::Deactivate:
                objects[static_cast<std::size_t>(i)]->SetActive(false);
                break;
            case Removal::Disable:
                objects[static_cast<std::size_t>(i)]->GetComponent<Named>()->setEnabled(false);
                break;
        }
    // Destroy only marks the objects; this step removes them. The late object is made after it, so
    // it joins a list that has already shrunk.
    step();
    // One more made after the removals joins at the end.
    make("late")->AddComponent<Named>();
    // Drops the names gathered in the earlier frames, so just one frame is compared.
    g_updates.clear();
    step();
    std::vector<std::string> expected;
    for (int i = 1; i < 40; i += 2) expected.push_back("o" + std::to_string(i));
    expected.push_back("late");
    EXPECT_EQ(g_updates, expected);
    std::vector<std::string> roots;
    for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(root->name());
    // Only Destroy changes the roots. The 20 odd-numbered objects and "late" make 21, and o39, the
    // last of the odd ones, moves from index 39 to 19. In the other two cases all 40 remain, and
    // "late" makes 41.
    if (GetParam() == Removal::Destroy) {
        EXPECT_EQ(roots, expected);
        EXPECT_EQ(scene->rootCount(), 21);
        EXPECT_EQ(objects[39]->transform()->GetSiblingIndex(), 19);
    } else {
        EXPECT_EQ(scene->rootCount(), 41);
    }
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalTest,
                         ::testing::Values(Removal::Destroy, Removal::Deactivate, Removal::Disable));

class RemovalSweepTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> seen_;
};

TEST_F(RemovalSweepTest, RootsReadDuringTheSweepAreTheOnesLeftInOrder) {
    struct Watcher : Behaviour {
        std::vector<std::string>* seen = nullptr;
        // Runs in the middle of the sweep and reads the scene from there. The object being
        // destroyed still counts as a root: the first reads 11, for ten watchers and "keep", with
        // itself in front.
        void OnDestroy() override {
            Scene* s = gameObject()->scene();
            seen->push_back(std::to_string(s->rootCount()) + ":" + s->GetRootGameObjects().front()->name());
        }
    };
    std::vector<std::string> seen;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10; ++i) {
        objects.push_back(make("w" + std::to_string(i)));
        objects.back()->AddComponent<Watcher>()->seen = &seen;
    }
    make("keep");
    // All ten are queued before one step, so they leave in a single sweep and each callback sees
    // the removals before it already done.
    for (int i = 0; i < 10; ++i) Destroy(objects[static_cast<std::size_t>(i)]);
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"11:w0", "10:w1", "9:w2", "8:w3", "7:w4", "6:w5", "5:w6", "4:w7", "3:w8",
                                              "2:w9"}));
    ASSERT_EQ(scene->rootCount(), 1);
    EXPECT_EQ(scene->GetRootGameObjects()[0]->name(), "keep");
}

TEST_F(RemovalSweepTest, ChildrenReadDuringTheSweepAreTheOnesLeftInOrder) {
    struct Watcher : Behaviour {
        std::vector<std::string>* seen = nullptr;
        void OnDestroy() override {
            // The parent link must still hold during OnDestroy, since it is followed without a
            // null check.
            Transform* parent = transform()->parent();
            std::string line = std::to_string(parent->childCount()) + ":";
            for (Transform* sibling : parent->children()) line += sibling->name() + ",";
            seen->push_back(line);
        }
    };
    GameObject* parent = make("parent");
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(make("w" + std::to_string(i), parent->transform()));
        objects.back()->AddComponent<Watcher>()->seen = &seen_;
    }
    make("keep", parent->transform());
    for (GameObject* o : objects) Destroy(o);
    step();
    // Each line still includes the watcher that wrote it and omits those destroyed before it, with
    // no gaps among the remaining siblings.
    EXPECT_EQ(seen_,
              (std::vector<std::string>{"5:w0,w1,w2,w3,keep,", "4:w1,w2,w3,keep,", "3:w2,w3,keep,", "2:w3,keep,"}));
    ASSERT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->GetChild(0)->name(), "keep");
}

TEST_F(RemovalSweepTest, ChildrenKeepTheirOrderThroughRemovalsSiblingMovesAndReparenting) {
    GameObject* parent = make("parent");
    GameObject* other = make("other");
    std::vector<GameObject*> c;
    for (int i = 0; i < 12; ++i) c.push_back(make("c" + std::to_string(i), parent->transform()));
    Transform* p = parent->transform();
    // Reads through childCount and GetChild by index, so a wrong slot or a hole would show in the
    // text.
    auto names = [&] {
        std::string out;
        for (int i = 0; i < p->childCount(); ++i) out += p->GetChild(i)->name() + " ";
        return out;
    };
    c[11]->transform()->SetAsFirstSibling();  // every later sibling moves: their slots go stale
    // Reparenting takes effect at once, with no step needed. The order is now c11 c0 c1 c3 c4 c6
    // and so on, which puts c6 at index 5.
    c[2]->transform()->SetParent(other->transform());
    c[5]->transform()->SetParent(other->transform());
    EXPECT_EQ(c[6]->transform()->GetSiblingIndex(), 5);
    for (int i : {0, 4, 7, 8, 9}) Destroy(c[static_cast<std::size_t>(i)]);
    step();
    EXPECT_EQ(names(), "c11 c1 c3 c6 c10 ");
    // The index counts places after the move: c3 leaves index 2 and ends at 4, behind c10.
    // Reparenting c2 then appends it at the end instead of restoring its old place.
    c[3]->transform()->SetSiblingIndex(4);
    c[2]->transform()->SetParent(p);
    EXPECT_EQ(names(), "c11 c1 c6 c10 c3 c2 ");
    // Each child's own idea of its index must agree with the parent's list after the moves.
    for (int i = 0; i < p->childCount(); ++i) EXPECT_EQ(p->GetChild(i)->GetSiblingIndex(), i);
    Destroy(c[1]);
    Destroy(c[10]);
    step();
    EXPECT_EQ(names(), "c11 c6 c3 c2 ");
    // Only c5 is left here, as c2 went back to its first parent.
    EXPECT_EQ(other->transform()->childCount(), 1);
    EXPECT_EQ(p->Find("c2"), c[2]->transform());
}

}  // namespace
