#pragma once

// The main screen's character: the selected character's portrait, name and description, faded in
// together after start-up; the change button fades them out, shows the next character (stored as
// the selection) and fades them in again, and the hide button hides or shows the portrait and
// stores that choice. One operation runs at a time: a new one cancels the one before. A portrait
// that is refused or fails to load leaves the image empty while the texts still show. Ready
// once the first character is shown; both buttons are ignored before that. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "global/character_selection/GlobalCharacterSelection.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Scenes::MainScene {

class MainSceneCharacterManager final : public Engine::Component {
  public:
    using Character = GlobalManager::GlobalCharacterSelection::Character;

    // Scene data; every field is expected to be set.
    struct Fields {
        Engine::WeakHandle<Engine::Image> tachie;
        Engine::WeakHandle<Engine::Label> nameText, descriptionText;
        // Fade together; each blocks raycasts only while its alpha is above 0.
        std::vector<Engine::WeakHandle<Engine::CanvasGroup>> fadeTargets;
        Engine::WeakHandle<Engine::Button> changeButton, hideButton;
        float fadeDuration = 0.25f;  // seconds of unscaled time
    };

    explicit MainSceneCharacterManager(Fields fields) : fields_(std::move(fields)) {}

    void OnChange();
    void OnToggleHide();

    bool IsReady() const { return ready_; }
    bool IsBusy() const { return busy_; }
    bool IsHidden() const { return hidden_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    using Operation = Engine::Task<void> (MainSceneCharacterManager::*)(Engine::CancellationToken);

    void SetAlpha(float alpha);
    float TargetAlpha() const;
    void StartOperation(Operation operation);
    void CancelOperation();
    Engine::Task<void> RunOperation(Operation operation, Engine::CancellationToken cancellation);

    Engine::Task<void> InitializeAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> ShowCharacterAsync(const Character* character, Engine::CancellationToken cancellation);
    Engine::Task<void> FadeAsync(float target, Engine::CancellationToken cancellation);
    Engine::Task<void> FadeToTargetAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> ChangeCharacterAsync(Engine::CancellationToken cancellation);
    void ShowSprite(Engine::Sprite* sprite);

    Fields fields_;
    Utilities::Assets::AssetReference<Engine::Sprite> portrait_;
    std::unique_ptr<Engine::CancellationTokenSource> operation_;
    std::optional<Character> character_;
    float alpha_ = 0.0f;
    bool hidden_ = false;
    bool ready_ = false;
    bool busy_ = false;
    Engine::EventHandlerId change_handler_ = 0;
    Engine::EventHandlerId hide_handler_ = 0;
};

}  // namespace Lumivane::Scenes::MainScene
