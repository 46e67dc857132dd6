#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/LensDistortion.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeManager.h"
#include "engine/render/VolumeProfile.h"
#include "engine/render/VolumeStack.h"

namespace Engine {
namespace {

class VolumeTest : public Testing::RenderTest {
  protected:
    // A global volume on the layer whose profile has a lens distortion of that intensity.
    Volume& AddVolume(float intensity, float weight, float priority, int layer = 0) {
        GameObject& object = GameObject::Create("Volume");
        object.SetLayer(layer);
        VolumeProfile& profile = VolumeProfile::Create("Profile");
        profile.Add<LensDistortion>().intensity.Override(intensity);
        Volume& volume = object.AddComponent<Volume>();
        volume.SetProfile(&profile);
        volume.SetWeight(weight);
        volume.SetPriority(priority);
        return volume;
    }

    const LensDistortion& Blend(unsigned mask = 1u) {
        VolumeManager::Instance().Update(stack_, mask);
        return stack_.GetComponent<LensDistortion>();
    }

    VolumeStack stack_;
};

struct VolumeSpec {
    float intensity;
    float weight;
    float priority;
};

// Volumes blend from the defaults in ascending priority, each by its weight, whatever order they
// were enabled in; equal priorities blend in enabling order.
TEST_F(VolumeTest, BlendsByWeightInPriorityOrder) {
    struct Case {
        const char* what;
        std::vector<VolumeSpec> volumes;
        float expected;
    };
    const std::vector<Case> cases = {
        {"no volume leaves the default", {}, 0.0f},
        {"one volume at full weight", {{-0.4f, 1.0f, 0.0f}}, -0.4f},
        {"half weight goes half way from the default", {{-0.4f, 0.5f, 0.0f}}, -0.2f},
        {"zero weight adds nothing", {{-0.4f, 0.0f, 0.0f}}, 0.0f},
        {"higher priority applied last", {{0.8f, 0.5f, 5.0f}, {-0.4f, 1.0f, 1.0f}}, 0.2f},
        {"equal priority in enabling order", {{-0.4f, 1.0f, 0.0f}, {0.8f, 0.5f, 0.0f}}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Volume*> made;
        for (const VolumeSpec& spec : c.volumes)
            made.push_back(&AddVolume(spec.intensity, spec.weight, spec.priority));
        const LensDistortion& lens = Blend();
        EXPECT_NEAR(lens.intensity.Value(), c.expected, 1e-6f);
        EXPECT_EQ(lens.IsActive(), c.expected != 0.0f);
        EXPECT_FLOAT_EQ(lens.scale.Value(), 1.0f);
        EXPECT_FALSE(lens.scale.OverrideState());
        for (Volume* volume : made)
            Object::DestroyImmediate(volume->GetGameObject());
    }
}

// Only volumes on a layer of the camera's mask, enabled, with a profile and an active component
// reach the stack; the mask query sees the active component whatever its weight.
TEST_F(VolumeTest, SkipsVolumesOutsideTheMaskOrSwitchedOff) {
    Volume& other_layer = AddVolume(0.5f, 1.0f, 0.0f, 3);
    EXPECT_FLOAT_EQ(Blend(1u).intensity.Value(), 0.0f);
    EXPECT_FLOAT_EQ(Blend(1u << 3).intensity.Value(), 0.5f);
    EXPECT_FALSE(VolumeManager::Instance().IsComponentActiveInMask<LensDistortion>(1u));
    EXPECT_TRUE(VolumeManager::Instance().IsComponentActiveInMask<LensDistortion>(1u << 3));

    other_layer.Profile()->TryGet<LensDistortion>()->SetActive(false);
    EXPECT_FALSE(Blend(1u << 3).Active());
    EXPECT_FALSE(VolumeManager::Instance().IsComponentActiveInMask<LensDistortion>(1u << 3));
    other_layer.Profile()->TryGet<LensDistortion>()->SetActive(true);

    other_layer.SetEnabled(false);
    EXPECT_FLOAT_EQ(Blend(1u << 3).intensity.Value(), 0.0f);
    other_layer.SetEnabled(true);
    Object::DestroyImmediate(*other_layer.Profile());
    EXPECT_FLOAT_EQ(Blend(1u << 3).intensity.Value(), 0.0f);
}

// The start transition's lens animation: a profile's inactive override is switched on and its
// intensity overridden frame by frame; ranged values stay in range; a second component of one
// type is refused.
TEST_F(VolumeTest, AnimatedOverrideReachesTheStackWithinItsRange) {
    GameObject& object = GameObject::Create("Volume");
    VolumeProfile& profile = VolumeProfile::Create("Profile");
    LensDistortion& lens = profile.Add<LensDistortion>();
    lens.SetActive(false);
    object.AddComponent<Volume>().SetProfile(&profile);
    EXPECT_FALSE(Blend().IsActive());

    lens.SetActive(true);
    lens.intensity.Override(-0.25f);
    EXPECT_FLOAT_EQ(Blend().intensity.Value(), -0.25f);
    lens.intensity.Override(-3.0f);
    EXPECT_FLOAT_EQ(lens.intensity.Value(), -1.0f);
    EXPECT_FLOAT_EQ(Blend().intensity.Value(), -1.0f);

    EXPECT_THROW(profile.Add<LensDistortion>(), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
