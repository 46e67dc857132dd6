#pragma once

// The menus' endless music: an intro played once and a loop repeated forever, both started on the
// DSP clock so that no frame's lateness reaches the seams. The loop alternates between two voices,
// so each repetition may overlap the tail of the one before. The music is silent in the scenes with
// their own sound (song select, gameplay) and in the boot scene, fades out when the application
// loses focus or pauses, and restarts from the intro when it may sound again.
//
// One for the run (GlobalSingleton); start-up initialises it. Times are DSP seconds, durations
// seconds, volumes linear gains in [0, 1]. Main thread only.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Scene.h"
#include "engine/tasks/InitializationGate.h"
#include "engine/tasks/Task.h"
#include "global/background_music/ScheduledVoice.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/audio/AudioClipReference.h"
#include "utilities/singleton/GlobalSingleton.h"

namespace Lumivane::GlobalManager {

class GlobalBackgroundMusicController
    : public Utilities::Singleton::GlobalSingleton<GlobalBackgroundMusicController> {
  public:
    // Scene data. The bundled loop is exactly loopPeriodSeconds long.
    struct Fields {
        // After the intro's start, when the first loop starts.
        double introCutSeconds = 42.0;
        // Between the starts of two loop repetitions.
        double loopPeriodSeconds = 92.92;
        // From a play request to the intro's start.
        double startDelaySeconds = 0.5;
        // How far ahead of its start a loop repetition is scheduled.
        double scheduleLeadSeconds = 1.5;
        // 0 or less stops at once.
        float fadeOutSeconds = 0.8f;
    };

    static constexpr std::string_view kIntroLocation = "BGM_BackgroundMusicIntro";
    static constexpr std::string_view kLoopLocation = "BGM_BackgroundMusicArtCoreLoop";
    // A repetition is never scheduled closer to now than this, so a late frame cannot schedule it
    // in the past.
    static constexpr double kMinimumScheduleAheadSeconds = 0.1;
    static constexpr float kVolumeFallback = 100.0f;

    GlobalBackgroundMusicController() = default;

    const Fields& GetFields() const { return fields_; }
    void SetFields(const Fields& fields) { fields_ = fields; }

    // Loads both clips, makes the voices, binds the volume setting and starts the music unless the
    // active scene suppresses it. Failures are warned about or logged and leave the music off for
    // good; nothing is thrown. A call while one runs waits for it.
    Engine::Task<> InitializeAsync();
    bool IsInitialized() const { return initialized_; }
    bool IsPlaying() const { return playing_; }

    // Starts from the intro when stopped, or cancels a fade (back to full volume at once).
    // Nothing before initialisation, while suppressed or while the application is inactive.
    void Play();
    void FadeOut();
    void Stop();
    void SetVolume(float volume);

    // The scenes whose own sound replaces the music: "Gameplay" and "Song Select Scene".
    static bool IsMusicFreeScene(std::string_view scene_name);
    // A music-free scene, or the boot scene.
    static bool IsSuppressedIn(const Engine::Scene& scene);

    // The intro voice, then "Loop A" and "Loop B"; null before initialisation. Tests only.
    const ScheduledVoice* VoiceForTesting(int index) const;

  protected:
    void Update() override;
    void OnApplicationPause(bool paused) override { SetApplicationActive(!paused); }
    void OnApplicationFocus(bool has_focus) override { SetApplicationActive(has_focus); }
    void OnDestroy() override;

  private:
    // Runs the steps after the wait for a running initialisation; returns without touching the
    // component once it is destroyed.
    Engine::Task<> InitializeOnce(Engine::CancellationToken token);
    void SetApplicationActive(bool active);
    void ApplyVolume();
    void ReadVolumeSetting();
    void OnSettingChanged(GlobalSettingsStore::SettingsPrefs key);
    void OnActiveSceneChanged(const Engine::Scene& scene);
    void ScheduleNextLoop();
    void DisposeVoices();

    Fields fields_;
    std::optional<ScheduledVoice> intro_voice_;
    std::optional<ScheduledVoice> loop_voices_[2];
    std::optional<Utilities::Audio::AudioClipReference> intro_reference_;
    std::optional<Utilities::Audio::AudioClipReference> loop_reference_;
    // Lives for the whole run; bound once initialised.
    GlobalSettingsStore* settings_ = nullptr;
    std::optional<Engine::EventHandlerId> settings_subscription_;
    std::optional<Engine::EventHandlerId> scene_subscription_;
    float volume_ = 1.0f;
    bool initialized_ = false;
    Engine::InitializationGate initialization_;
    bool destroyed_ = false;
    bool suppressed_ = false;
    bool application_active_ = true;
    bool playing_ = false;
    bool fading_ = false;
    double next_loop_start_ = 0.0;
    int next_loop_voice_ = 0;
    float fade_elapsed_ = 0.0f;
    float fade_factor_ = 1.0f;
};

}  // namespace Lumivane::GlobalManager
