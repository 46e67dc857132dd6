#pragma once

// How Sample::Load obtains its clip: None uses the clip handed to Load; the others ask the sample's
// ISampleLoadMethod with its location.

namespace Plugins::Tervox::Audio {

enum class SampleLoadWay {
    None = 0,
    LoadFromAddressable = 1,
    LoadFromResources = 2,
    LoadFromStream = 3,
    LoadFromAddressableAsync = 4,
    LoadFromResourcesAsync = 5,
};

}  // namespace Plugins::Tervox::Audio
