#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/WeakHandle.h"

namespace Engine::Testing {
namespace {

class SceneTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (const char* name : {"Alpha", "Beta"}) {
            SceneRegistry::Register(std::string("Tests/") + name + ".scene", [this, name](Scene) {
                GameObject::Create(std::string(name) + " Root").AddComponent<Recorder>(journal_, name);
                GameObject::Create(std::string(name) + " Second");
            });
        }
        SceneManager::SceneLoaded().Add([this](Scene scene, LoadSceneMode mode) {
            journal_.push_back("loaded " + scene.Name() +
                               (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::ActiveSceneChanged().Add([this](Scene from, Scene to) {
            journal_.push_back("active " + from.Name() + " -> " + to.Name());
        });
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < SceneManager::SceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i).Name());
        return names;
    }
};

// A held load stops at 0.9 for as many frames as it is held, then activates on the frame after
// activation is allowed: the components wake, sceneLoaded fires and the operation completes.
TEST_F(SceneTest, HeldActivationStopsAtNinetyPercent) {
    auto operation = SceneManager::LoadSceneAsync("Alpha", LoadSceneMode::Additive);
    operation->SetAllowSceneActivation(false);
    int completions = 0;
    operation->AddCompleted([&](AsyncOperation& done) {
        ++completions;
        EXPECT_FLOAT_EQ(done.Progress(), 1.0f);
    });
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Alpha").IsValid());

    journal_.clear();
    operation->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal_, (Journal{"Alpha.Awake", "Alpha.OnEnable", "loaded Alpha additive", "Alpha.Start",
                                 "Alpha.Update", "Alpha.LateUpdate", "present"}));
    // A handler added after completion runs at once.
    operation->AddCompleted([&](AsyncOperation&) { ++completions; });
    EXPECT_EQ(completions, 2);
}

// Additive keeps the other scenes and the active one; Single unloads all of them (their objects
// are destroyed) but keeps the holder, and becomes active. The replaced scene is reported as the
// previous active one, already unloaded.
TEST_F(SceneTest, SingleAndAdditiveLoads) {
    SceneManager::LoadSceneAsync("Alpha", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Empty Scene", "Alpha"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Empty Scene");
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Alpha")));
    GameObject& kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    WeakHandle<GameObject> kept_handle(kept);

    journal_.clear();
    SceneManager::LoadSceneAsync("Tests/Beta.scene", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Beta");
    EXPECT_EQ(SceneManager::GetActiveScene().Path(), "Tests/Beta.scene");
    EXPECT_TRUE(kept_handle.IsAlive());
    EXPECT_EQ(kept.GetScene().Name(), "DontDestroyOnLoad");
    const Journal expected = {
        "Alpha.OnDisable",    "Alpha.OnDestroy", "active  -> Beta", "Beta.Awake",      "Beta.OnEnable",
        "loaded Beta single", "Beta.Start",      "Beta.Update",     "Beta.LateUpdate", "present"};
    EXPECT_EQ(journal_, expected);
    std::vector<GameObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Beta Root");
    EXPECT_EQ(roots[1]->Name(), "Beta Second");
}

// Unloading destroys the scene's objects on the next frame and hands the active role to the
// first remaining scene; the last scene and unknown names are refused without a crash.
TEST_F(SceneTest, UnloadAndRefusals) {
    SceneManager::LoadScene("Alpha", LoadSceneMode::Additive);
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Alpha")));
    Scene alpha = SceneManager::GetActiveScene();
    journal_.clear();
    auto unload = SceneManager::UnloadSceneAsync(alpha);
    ASSERT_NE(unload, nullptr);
    Log::ScopedCapture capture;
    EXPECT_EQ(SceneManager::UnloadSceneAsync(alpha), nullptr);
    Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(alpha.IsValid());
    EXPECT_EQ(journal_, (Journal{"Alpha.OnDisable", "Alpha.OnDestroy", "active  -> Empty Scene", "present"}));

    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
    auto unknown = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(unknown->Failed());
    EXPECT_NE(unknown->Error().find("Nowhere"), std::string::npos);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Nowhere"));
}

// A builder that throws leaves the loaded scenes as they were and fails the operation with its
// message; the objects it made are gone.
TEST_F(SceneTest, FailingBuilderKeepsTheOldScenes) {
    SceneRegistry::Register("Tests/Broken.scene", [](Scene) {
        GameObject::Create("Half");
        throw InvalidOperationException("bad scene data");
    });
    Log::ScopedCapture capture;
    auto operation = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Single);
    Frames(1);
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(operation->Error(), "bad scene data");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Empty Scene"}));
    EXPECT_EQ(SceneManager::GetActiveScene().RootCount(), 0u);
}

// Instantiating a template runs its builder with Awake after the fields are set, names the
// clone's root " (Clone)", and places it under the parent with its local pose; unknown
// locations throw, and a builder that throws leaves nothing behind and wakes nothing.
TEST_F(SceneTest, InstantiateRunsTheTemplateBuilder) {
    int value_in_awake = -1;
    TemplateRegistry::Register("Prefabs/Note View", [&]() -> GameObject& {
        GameObject& root = GameObject::Create("Note View");
        root.GetTransform().SetLocalPosition({0, 1, 0});
        Recorder& recorder = root.AddComponent<Recorder>(journal_, "note");
        recorder.on_awake = [&](Recorder& self) { value_in_awake = self.value; };
        recorder.value = 3;
        GameObject::Create("Body", &root.GetTransform());
        return root;
    });
    Transform& parent = GameObject::Create("Pool").GetTransform();
    parent.SetLocalPosition({5, 0, 0});
    GameObject& clone = Object::Instantiate("Prefabs/Note View", &parent);
    EXPECT_EQ(clone.Name(), "Note View (Clone)");
    EXPECT_EQ(clone.GetTransform().GetChild(0).GetGameObject().Name(), "Body");
    EXPECT_EQ(clone.GetTransform().Parent(), &parent);
    EXPECT_EQ(clone.GetTransform().Position(), Vector3(5, 1, 0));
    EXPECT_EQ(value_in_awake, 3);
    GameObject& root_clone = Object::Instantiate(*TemplateRegistry::Find("Prefabs/Note View"));
    EXPECT_EQ(root_clone.GetScene(), SceneManager::GetActiveScene());
    EXPECT_THROW(Object::Instantiate("Prefabs/Missing"), ArgumentException);

    TemplateRegistry::Register("Prefabs/Broken", [&]() -> GameObject& {
        GameObject& root = GameObject::Create("Broken");
        GameObject::Create("Child", &root.GetTransform()).AddComponent<Recorder>(journal_, "broken");
        GameObject::Create("Loose");
        throw InvalidOperationException("bad template");
    });
    const std::size_t objects_before = ObjectStore::Instance().Count();
    journal_.clear();
    EXPECT_THROW(Object::Instantiate("Prefabs/Broken", &parent), InvalidOperationException);
    EXPECT_EQ(ObjectStore::Instance().Count(), objects_before);
    EXPECT_TRUE(journal_.empty());
}

}  // namespace
}  // namespace Engine::Testing
