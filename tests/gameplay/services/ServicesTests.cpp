// The registry publishes itself only when whole and alone, and reads a destroyed service as missing.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Testing {
namespace {

class ServicesTest : public ::testing::Test {
  protected:
    GameplayRig rig_;
};

// The rig's registry has every reference, so it is the instance and ready.
TEST_F(ServicesTest, WholeRegistryIsPublishedAndReady) {
    ASSERT_EQ(Services::Instance(), rig_.services.registry);
    EXPECT_TRUE(Services::Instance()->IsReady());
    EXPECT_EQ(Services::Instance()->Chart(), rig_.services.chart);
    EXPECT_EQ(Services::Instance()->Judgement(), rig_.services.judgement);
}

// A second registry logs the duplicate and removes its own object; the first stays the instance.
TEST_F(ServicesTest, SecondRegistryRemovesItsObject) {
    Engine::Log::ScopedCapture capture;
    Engine::GameObject& other = Engine::GameObject::Create("Second Services");
    Engine::WeakHandle<Engine::GameObject> handle(other);
    other.AddComponent<Services>();
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Error, "Another Gameplay Services instance already exists."));
    EXPECT_EQ(Services::Instance(), rig_.services.registry);
    rig_.RunFrame();
    EXPECT_FALSE(handle.IsAlive());
}

// With the first one gone, a registry missing one reference logs, disables itself and is never
// published.
TEST_F(ServicesTest, RegistryWithMissingReferenceStaysDisabled) {
    Services::SetInstance(nullptr);
    Engine::Log::ScopedCapture capture;
    Engine::GameObject& object = Engine::GameObject::Create("Partial Services");
    object.SetActive(false);
    auto& registry = object.AddComponent<Services>();
    registry.SetChartService(*rig_.services.chart);
    object.SetActive(true);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Gameplay Services has missing references."));
    EXPECT_FALSE(registry.Enabled());
    EXPECT_EQ(Services::Instance(), nullptr);
    EXPECT_FALSE(registry.IsReady());
}

// A destroyed service reads as missing and the registry is no longer ready.
TEST_F(ServicesTest, DestroyedServiceReadsAsMissing) {
    Engine::Object::DestroyImmediate(*rig_.services.combo);
    EXPECT_EQ(Services::Instance()->Combo(), nullptr);
    EXPECT_FALSE(Services::Instance()->IsReady());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Testing
