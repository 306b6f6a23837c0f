// Components come from pools by type, a small behaviour in one cache line; storage stays sound for over-aligned
// and very large components and is reused after removal.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/engine_internal.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class alignas(64) Aligned : public Behaviour {
public:
    float values[4] = {1, 2, 3, 4};
    void Update() override { values[0] += 1; }
};

class Large : public Behaviour {
public:
    char bytes[100000] = {};
    void Update() override { bytes[sizeof(bytes) - 1] += 1; }
};

class alignas(128) Wide : public Component {
public:
    float values[4] = {5, 6, 7, 8};
};

class Small : public Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A behaviour with a word of state of its own fits one cache line with its vtable pointer.
static_assert(sizeof(Small) <= 64);

using ComponentStorageTest = testing_support::EngineTest;

class Medium : public Behaviour {
public:
    float hot = 0;
    char rest[24] = {};
};

TEST_F(ComponentStorageTest, PooledComponentsStartOnACacheLine) {
    if (!detail::kPooledObjects) GTEST_SKIP() << "under the address sanitizer components come from the heap";
    for (int i = 0; i < 3000; ++i) {  // several pool blocks
        GameObject* go = make("o");
        const Component* made[] = {go->AddComponent<Small>(), go->AddComponent<Medium>(), go->transform()};
        for (const Component* c : made)
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(c) % 64, 0u) << c->type().shortName << " " << i;
    }
}

TEST_F(ComponentStorageTest, EveryKindOfComponentIsStoredAlignedAndWorks) {
    for (int round = 0; round < 3; ++round) {  // later rounds reuse what the earlier ones gave back
        std::vector<GameObject*> objects;
        for (int i = 0; i < 50; ++i) {
            GameObject* go = make("o");
            auto* a = go->AddComponent<Aligned>();
            auto* big = static_cast<Large*>(go->AddComponent(typeOf<Large>()));
            auto* small = go->AddComponent<Small>();
            auto* wide = go->AddComponent<Wide>();
            ASSERT_NE(big, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 64, 0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 128, 0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(go->transform()) % alignof(Transform), 0u);
            EXPECT_EQ(wide->values[3], 8.0f);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big) % alignof(Large), 0u);
            EXPECT_EQ(small->ticks, 0) << "reused storage starts from the construction values";
            objects.push_back(go);
        }
        step(2);
        for (GameObject* go : objects) {
            EXPECT_EQ(go->GetComponent<Aligned>()->values[0], 3.0f);
            EXPECT_EQ(go->GetComponent<Large>()->bytes[99999], 2);
            EXPECT_EQ(go->GetComponent<Small>()->ticks, 2);
            Destroy(go);
        }
        step();
        EXPECT_EQ(EngineInternals::behaviours(engine).count(1), 0u);
    }
}

}  // namespace
