#pragma once
// Drives the clear banner of a play: picks the style of the earned kind, lays its label out once,
// and advances the banner on unscaled time as the gameplay manager hands it frame times. The
// banner shows from timeline time 0.375 until 5.125 and hides itself once its duration is over.
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "gameplay/clear/GameplayClearGlitchGraphic.h"
#include "gameplay/clear/GameplayClearKind.h"
#include "gameplay/clear/GameplayClearStyle.h"

namespace Lumivane::Gameplay::Clear {

class GameplayClearAnimation : public Engine::Component {
  public:
    static constexpr const char* kFullComboLabel = "FULL COMBO";
    static constexpr const char* kAllPreciseLabel = "ALL PRECISE";

    GameplayClearAnimation();

    // Scene data: the label used only for layout and the graphic that shows the banner.
    void SetTitle(Engine::Label* title) { title_ = title; }
    void SetGlitch(GameplayClearGlitchGraphic* glitch) { glitch_ = glitch; }
    GameplayClearStyle& FullComboStyle() { return full_combo_; }
    GameplayClearStyle& AllPreciseStyle() { return all_precise_; }

    void Play(GameplayClearKind kind);
    // dt in unscaled seconds; nothing unless playing.
    void Advance(float dt);
    void Hide();
    bool IsPlaying() const { return playing_; }
    // Seconds from Play until the banner of kind hides.
    float Duration(GameplayClearKind kind) const;

  protected:
    // Prepares the full-combo style and renders two late frames, so that everything the banner
    // needs exists before the play ends.
    void Start() override;

  private:
    const GameplayClearStyle& StyleOf(GameplayClearKind kind) const;
    void Select(const GameplayClearStyle& style);
    void RenderAt(float elapsed);

    GameplayClearStyle full_combo_;
    GameplayClearStyle all_precise_;
    Engine::WeakHandle<Engine::Label> title_;
    Engine::WeakHandle<GameplayClearGlitchGraphic> glitch_;
    const GameplayClearStyle* current_ = nullptr;
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace Lumivane::Gameplay::Clear
