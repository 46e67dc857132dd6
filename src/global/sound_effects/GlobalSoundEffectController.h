#pragma once

// The interface's sound effects (selection, difficulty switch, scene transitions, pause) and the
// one looping effect heard while a play is paused. Callers use the static Play, StartLoop and
// StopLoop anywhere: they do nothing until a controller has finished initialising, so a sound can
// be asked for without checks and one asked for during start-up is dropped, not queued. An effect
// whose clip is missing or cannot be decoded is warned about and stays silent; the others sound.
// Gameplay hit sounds are not played here.
//
// One for the run (GlobalSingleton); start-up initialises it. Volumes are linear gains in [0, 1],
// fades seconds of unscaled time. Main thread only.

#include <array>
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/InitializationGate.h"
#include "engine/tasks/Task.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/sound_effects/LoopingVoice.h"
#include "global/sound_effects/SoundEffect.h"
#include "utilities/audio/AudioClipReference.h"
#include "utilities/singleton/GlobalSingleton.h"

namespace Lumivane::GlobalManager {

class GlobalSoundEffectController
    : public Utilities::Singleton::GlobalSingleton<GlobalSoundEffectController> {
  public:
    static constexpr float kVolumeFallback = 70.0f;

    // Restarts the effect's one-shot source at the effect volume. Nothing without an initialised
    // controller, for an effect without clip, or at volume 0.
    static void Play(SoundEffect effect);
    // Starts the effect's looping voice; during its fade, takes it back to full volume.
    static void StartLoop(SoundEffect effect);
    // Fades the looping voice linearly to silence over `fade_seconds` and stops it; 0 or less
    // stops at once.
    static void StopLoop(SoundEffect effect, float fade_seconds);
    // Forgets the current controller; the engine runs it before the first scene loads.
    static void ResetStatics();

    GlobalSoundEffectController() = default;

    // Loads every effect's clip and makes its sources, then binds the volume setting. Failures are
    // warned about or logged; nothing is thrown. A call while one runs waits for it.
    Engine::Task<> InitializeAsync();
    bool IsInitialized() const { return initialized_; }
    // The effect's one-shot source, or null.
    Engine::AudioSource* GetSource(SoundEffect effect) const;
    // The looping effect's voice, or null.
    LoopingVoice* GetLoopVoice(SoundEffect effect);
    void SetVolume(float volume);
    float Volume() const { return volume_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::Task<> InitializeOnce(Engine::CancellationToken token);
    void OnSettingChanged(GlobalSettingsStore::SettingsPrefs key);
    float ReadVolumeSetting();
    void DisposeAll();
    // The current controller when it is initialised, else null.
    static GlobalSoundEffectController* Ready();

    std::array<Engine::WeakHandle<Engine::AudioSource>, kSoundEffectCount> sources_;
    std::array<std::optional<LoopingVoice>, kSoundEffectCount> loop_voices_;
    std::array<std::optional<Utilities::Audio::AudioClipReference>, kSoundEffectCount> references_;
    // Lives for the whole run; bound once initialised.
    GlobalSettingsStore* settings_ = nullptr;
    std::optional<Engine::EventHandlerId> settings_subscription_;
    float volume_ = 1.0f;
    bool initialized_ = false;
    Engine::InitializationGate initialization_;
    bool destroyed_ = false;

    static inline Engine::WeakHandle<GlobalSoundEffectController> current_;
};

}  // namespace Lumivane::GlobalManager
