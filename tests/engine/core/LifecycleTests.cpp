#include <gtest/gtest.h>

#include <algorithm>

#include "CoreTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakHandle.h"

namespace Engine::Testing {
namespace {

using LifecycleTest = CoreTest;

// A component of the scene data, one added during an Update and a destroy requested during an
// Update: callbacks come in frame order, the added one is awoken at once and started the next
// frame, and the destroyed one still finishes its frame and goes after the present.
TEST_F(LifecycleTest, CallbacksFollowTheFrameOrderWithRuntimeAddAndDestroy) {
    WeakHandle<GameObject> a_object;
    SceneRegistry::Register("Tests/Lifecycle.scene", [&](Scene) {
        GameObject& object = GameObject::Create("A");
        Recorder& a = object.AddComponent<Recorder>(journal_, "a");
        a_object = &object;
        a.on_update = [&](Recorder& self) {
            if (Time::FrameCount() != 2)
                return;
            GameObject::Create("B").AddComponent<Recorder>(journal_, "b");
            Object::Destroy(self.GetGameObject());
        };
    });
    SceneManager::LoadScene("Lifecycle", LoadSceneMode::Additive);
    Frames(1);
    Frames(1);
    EXPECT_TRUE(a_object.IsAlive() == false);
    Frames(1);
    const Journal expected = {
        "a.Awake",     "a.OnEnable", "a.Start",    "a.Update",     "a.LateUpdate", "present",
        "a.Update",    "b.Awake",    "b.OnEnable", "a.LateUpdate", "present",      "a.OnDisable",
        "a.OnDestroy", "b.Start",    "b.Update",   "b.LateUpdate", "present",
    };
    EXPECT_EQ(journal_, expected);
}

// Builders set fields before Awake; an inactive object is not awoken until it is activated; a
// disabled component is awoken but neither enabled nor started until it is switched on.
TEST_F(LifecycleTest, BuildsWakeLateAndInactiveOrDisabledComponentsWait) {
    int value_seen_in_awake = -1;
    WeakHandle<Recorder> hidden, disabled;
    SceneRegistry::Register("Tests/Waiting.scene", [&](Scene) {
        Recorder& shown = GameObject::Create("Shown").AddComponent<Recorder>(journal_, "shown");
        shown.on_awake = [&](Recorder& self) { value_seen_in_awake = self.value; };
        shown.value = 7;
        GameObject& hidden_object = GameObject::Create("Hidden");
        hidden_object.SetActive(false);
        hidden = &hidden_object.AddComponent<Recorder>(journal_, "hidden");
        Recorder& off = GameObject::Create("Off").AddComponent<Recorder>(journal_, "off");
        off.SetEnabled(false);
        disabled = &off;
    });
    SceneManager::LoadScene("Waiting", LoadSceneMode::Additive);
    EXPECT_EQ(value_seen_in_awake, 7);
    EXPECT_EQ(journal_, (Journal{"shown.Awake", "shown.OnEnable", "off.Awake"}));

    journal_.clear();
    hidden->GetGameObject().SetActive(true);
    disabled->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"hidden.Awake", "hidden.OnEnable", "off.OnEnable", "shown.Start",
                                 "hidden.Start", "off.Start", "shown.Update", "hidden.Update", "off.Update",
                                 "shown.LateUpdate", "hidden.LateUpdate", "off.LateUpdate", "present"}));
}

// Deactivating a parent disables the whole subtree and reactivating enables it again, without a
// second Awake or Start; a component's own switch works the same way inside an active object.
TEST_F(LifecycleTest, ActivationPropagatesThroughTheSubtree) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    Recorder& recorder = child.AddComponent<Recorder>(journal_, "child");
    Frames(1);
    journal_.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frames(1);
    parent.SetActive(true);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    EXPECT_EQ(journal_,
              (Journal{"child.OnDisable", "present", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

// DestroyImmediate during an Update frees a later component before its turn: it is skipped,
// its handle reads as gone at once, and the frame goes on for the others.
TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictim) {
    Recorder& killer = GameObject::Create("Killer").AddComponent<Recorder>(journal_, "killer");
    GameObject& victim_object = GameObject::Create("Victim");
    victim_object.AddComponent<Recorder>(journal_, "victim");
    GameObject::Create("Survivor").AddComponent<Recorder>(journal_, "survivor");
    WeakHandle<GameObject> victim(victim_object);
    Frames(1);
    journal_.clear();
    killer.on_update = [&](Recorder&) {
        if (GameObject* target = victim.Get())
            Object::DestroyImmediate(*target);
        EXPECT_FALSE(victim.IsAlive());
    };
    Frames(1);
    EXPECT_EQ(journal_, (Journal{"killer.Update", "victim.OnDisable", "victim.OnDestroy", "survivor.Update",
                                 "killer.LateUpdate", "survivor.LateUpdate", "present"}));
}

// A throwing callback is logged with its component as context and does not stop the others.
TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Recorder& thrower = GameObject::Create("Thrower").AddComponent<Recorder>(journal_, "thrower");
    thrower.on_update = [](Recorder&) { throw InvalidOperationException("broken update"); };
    GameObject::Create("Next").AddComponent<Recorder>(journal_, "next");
    Log::ScopedCapture capture;
    Frames(1);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "broken update"));
    EXPECT_EQ(capture.Entries().at(0).context, "Thrower");
    EXPECT_NE(std::find(journal_.begin(), journal_.end(), "next.LateUpdate"), journal_.end());
}

// Handles read as gone after the end-of-frame destroy, stay gone when the slot is reused, and
// refuse access through -> with ObjectDisposedException; a destroyed component leaves its object.
TEST_F(LifecycleTest, WeakHandlesReadAsGoneAfterDestroy) {
    GameObject& object = GameObject::Create("Target");
    Recorder& recorder = object.AddComponent<Recorder>(journal_, "target");
    WeakHandle<GameObject> object_handle(object);
    WeakHandle<Component> component_handle(recorder);
    WeakHandle<Recorder> empty;
    EXPECT_FALSE(empty.IsAlive());

    Object::Destroy(recorder);
    EXPECT_TRUE(component_handle.IsAlive());
    EXPECT_TRUE(recorder.IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(component_handle.IsAlive());
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.Components().size(), 1u);

    Object::Destroy(object);
    Frames(1);
    EXPECT_FALSE(object_handle.IsAlive());
    GameObject& reuse = GameObject::Create("Reuse");
    EXPECT_FALSE(object_handle.IsAlive());
    EXPECT_EQ(WeakHandle<GameObject>(reuse).Get(), &reuse);
    EXPECT_THROW(object_handle->Name(), ObjectDisposedException);
}

// Focus and pause changes reach running components and the events once per change; quitting
// runs OnApplicationQuit, then the Quitting event, then the destroy callbacks.
TEST_F(LifecycleTest, ApplicationNotificationsReachComponents) {
    GameObject::Create("Listener").AddComponent<Recorder>(journal_, "l");
    Application::FocusChanged().Add(
        [&](bool focused) { journal_.push_back(focused ? "event focus" : "event blur"); });
    Application::Quitting().Add([&] { journal_.push_back("event quitting"); });
    platform_.on_poll = [] {
        Application::SetFocused(false);
        Application::SetFocused(false);
        Application::SetPaused(true);
        Application::Quit();
    };
    journal_.clear();
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(journal_,
              (Journal{"l.Focus false", "event blur", "l.Pause true", "l.Start", "l.Update", "l.LateUpdate",
                       "present", "l.Quit", "event quitting", "l.OnDisable", "l.OnDestroy"}));
}

// The three static hooks run in their order around the first scene load, the last one after
// the scene's components are awoken and before any frame.
TEST(ApplicationStartTest, StaticHooksRunAroundTheFirstSceneLoad) {
    Journal journal;
    SceneRegistry::Register("Tests/First.scene", [&](Scene) {
        GameObject::Create("First").AddComponent<Recorder>(journal, "first");
    });
    StartupHooks hooks;
    hooks.Add(StartupStage::AfterFirstSceneLoad, [&] { journal.push_back("after load"); });
    hooks.Add(StartupStage::SubsystemRegistration, [&] { journal.push_back("registration"); });
    hooks.Add(StartupStage::BeforeFirstSceneLoad, [&] { journal.push_back("before load"); });
    JournalPlatform platform(journal);
    {
        Application app(platform, ApplicationOptions{0.5});
        app.Start("First", hooks);
        EXPECT_EQ(journal,
                  (Journal{"registration", "before load", "first.Awake", "first.OnEnable", "after load"}));
        EXPECT_EQ(app.Run(2), 0);
        EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.0);  // Shutdown restored the clock.
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "present"), 2);
    EXPECT_EQ(ObjectStore::Instance().Count(), 0u);
}

// The fixed step drives every clock: after n frames each reads n steps, real time included.
TEST_F(LifecycleTest, FixedStepDrivesTheClock) {
    Frames(3);
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_NEAR(Time::TimeSeconds(), 3.0 / 60.0, 1e-12);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0 / 60.0, 1e-12);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace Engine::Testing
