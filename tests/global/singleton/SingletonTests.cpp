#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "utilities/singleton/GlobalSingleton.h"
#include "utilities/singleton/LazySingleton.h"
#include "utilities/singleton/SceneSingleton.h"

namespace Lumivane::Utilities::Singleton {
namespace {

class GlobalProbe : public GlobalSingleton<GlobalProbe> {};
class SceneProbe : public SceneSingleton<SceneProbe> {};
class LazyProbe : public LazySingleton<LazyProbe> {};

class SingletonTest : public Engine::Testing::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        GlobalProbe::ResetInstanceForTesting();
        Engine::SceneRegistry::Register("Tests/Next Scene.scene", [](Engine::Scene) {});
    }
    void TearDown() override {
        GlobalProbe::ResetInstanceForTesting();
        CoreTest::TearDown();
    }

    // Loads another scene in place of every loaded one and lets the frame finish.
    void ChangeScene() {
        Engine::SceneManager::LoadScene("Next Scene", Engine::LoadSceneMode::Single);
        Frames(1);
    }
};

// With no T loaded the first access creates one object "[T]" kept across scene changes; later
// accesses return it and create nothing.
TEST_F(SingletonTest, GlobalSingletonCreatesOneKeptObject) {
    const std::size_t before = Engine::ObjectStore::Instance().Count();
    GlobalProbe& first = GlobalProbe::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "[GlobalProbe]");
    const std::size_t after_first = Engine::ObjectStore::Instance().Count();
    EXPECT_GT(after_first, before);
    EXPECT_EQ(&GlobalProbe::Instance(), &first);
    EXPECT_EQ(Engine::ObjectStore::Instance().Count(), after_first);
    ChangeScene();
    EXPECT_EQ(&GlobalProbe::Instance(), &first);
}

// An active T of the scene is adopted and survives the change to the next scene; an inactive one
// is ignored and a new object is made.
TEST_F(SingletonTest, GlobalSingletonAdoptsOnlyActiveComponents) {
    Engine::GameObject& sleeping = Engine::GameObject::Create("Sleeping");
    sleeping.AddComponent<GlobalProbe>();
    sleeping.SetActive(false);
    Engine::GameObject& placed = Engine::GameObject::Create("Placed");
    GlobalProbe& adopted = placed.AddComponent<GlobalProbe>();
    EXPECT_EQ(&GlobalProbe::Instance(), &adopted);
    ChangeScene();
    EXPECT_EQ(&GlobalProbe::Instance(), &adopted);
    EXPECT_EQ(adopted.GetGameObject().Name(), "Placed");

    GlobalProbe::ResetInstanceForTesting();
    Engine::Object::Destroy(placed);
    Frames(1);
    Engine::GameObject& again = Engine::GameObject::Create("Sleeping again");
    again.AddComponent<GlobalProbe>();
    again.SetActive(false);
    EXPECT_EQ(GlobalProbe::Instance().GetGameObject().Name(), "[GlobalProbe]");
}

// A scene singleton is made on an object named after its type, goes with its scene, and is made
// afresh after it was destroyed.
TEST_F(SingletonTest, SceneSingletonIsRecreatedAfterDestroy) {
    SceneProbe& first = SceneProbe::Instance();
    EXPECT_EQ(first.GetGameObject().Name(), "SceneProbe");
    EXPECT_EQ(&SceneProbe::Instance(), &first);
    const Engine::WeakHandle<SceneProbe> first_handle(first);
    ChangeScene();
    EXPECT_FALSE(first_handle.IsAlive());
    SceneProbe& second = SceneProbe::Instance();
    EXPECT_EQ(second.GetGameObject().Name(), "SceneProbe");
    Engine::Object::Destroy(second.GetGameObject());
    Frames(1);
    EXPECT_TRUE(Engine::WeakHandle<SceneProbe>(SceneProbe::Instance()).IsAlive());
}

// A lazy singleton is one object for every access.
TEST(LazySingletonTest, SameObjectOnEveryAccess) {
    LazyProbe& first = LazyProbe::Instance();
    EXPECT_EQ(&LazyProbe::Instance(), &first);
}

}  // namespace
}  // namespace Lumivane::Utilities::Singleton
