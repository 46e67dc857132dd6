#pragma once

// The song title, difficulty text and cover shown on the play screen. Main thread only.

#include <functional>
#include <string_view>

#include "engine/base/Event.h"
#include "gameplay/fonts/TextEffect.h"

namespace Engine {
class Sprite;
}

namespace Lumivane::Gameplay {

class IMetadataService {
  public:
    using ChangedHandler = std::function<void(std::string_view title, std::string_view difficulty)>;

    virtual ~IMetadataService() = default;

    virtual std::string_view Title() const = 0;
    virtual std::string_view Difficulty() const = 0;
    // Null while none is set.
    virtual Engine::Sprite* Cover() const = 0;
    virtual Engine::EventHandlerId AddChanged(ChangedHandler handler) = 0;
    virtual void RemoveChanged(Engine::EventHandlerId id) = 0;
    virtual void SetTexts(std::string_view title, std::string_view difficulty) = 0;
    virtual void SetDifficultyEffect(const Fonts::TextEffect& effect) = 0;
    virtual void SetCover(Engine::Sprite* cover) = 0;
};

}  // namespace Lumivane::Gameplay
