#pragma once

// A loader of clips by location for the load ways of Sample other than None. The game ships none;
// every sample it makes loads the clip it is given. Main thread.

#include <istream>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

class ISampleLoadMethod {
  public:
    virtual ~ISampleLoadMethod() = default;

    virtual std::shared_ptr<Engine::AudioClip> LoadFromAddressable(const std::string& location) = 0;
    virtual std::shared_ptr<Engine::AudioClip> LoadFromResources(const std::string& location) = 0;
    virtual Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadFromAddressableAsync(
        const std::string& location) = 0;
    virtual Engine::Task<std::shared_ptr<Engine::AudioClip>> LoadFromResourcesAsync(
        const std::string& location) = 0;
    virtual std::unique_ptr<std::istream> LoadFromStream(const std::string& location) = 0;
};

}  // namespace Plugins::Tervox::Audio
