#pragma once

// Plays the selected song's preview in song select: a looping window of the song's audio on one
// engine audio source, faded in and out at the window's edges, cross-faded when the selection
// changes, and started on the DSP clock only once the selection has stayed put for a moment, so
// scrolling past songs starts none of them. The menu-music volume setting scales it; while the
// application is inactive a scheduled start is dropped and a playing preview pauses.
//
// Clips come from its PreviewClipCache. Times are unscaled seconds (requests, fades) and DSP
// seconds (starts). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "global/settings/GlobalSettingsStore.h"
#include "scenes/song_select_scene/PreviewClipCache.h"
#include "scenes/song_select_scene/PreviewRequest.h"

namespace Lumivane::Scenes::SongSelectScene {

class SongPreviewPlayer final : public Engine::Component {
  public:
    // Scene data.
    struct Fields {
        // Longest fade at the window's edges (a short window fades over half its length).
        float fadeSeconds = 1.2f;
        // Fade of the old preview when the selection changes, and of the new one's rise.
        float switchFadeSeconds = 0.35f;
        // Unscaled time a request must stand before its preview starts.
        float requestDebounceSeconds = 0.35f;
        // From a request to the earliest start on the DSP clock.
        float previewStartDelaySeconds = 0.6f;
    };
    struct Window {
        float Start = 0.0f;  // Seconds into the clip.
        float End = 0.0f;
    };

    const Fields& GetFields() const { return fields_; }
    void SetFields(const Fields& fields) { fields_ = fields; }

    // The selected song's preview; a blank location stops.
    void Request(const PreviewRequest& request);
    // Forgets the pending request and lets the preview fade out.
    void Stop();
    // A preview plays and its scheduled start has passed.
    bool IsPlaying() const;
    void OnSettingChanged(GlobalManager::GlobalSettingsStore::SettingsPrefs key, const std::string& text);

    // The window of a clip of that length: the request's edges clamped into it, the whole clip for
    // a window shorter than a second.
    static Window ComputeWindow(const PreviewRequest& request, float length_seconds);
    // The window's edge fade at clip time t, in [0, 1].
    float WindowFade(float t) const;

    Engine::AudioSource* SourceForTesting() const { return source_.Get(); }
    PreviewClipCache* CacheForTesting() const { return cache_.get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool has_focus) override { SetActive(has_focus); }
    void OnApplicationPause(bool paused) override { SetActive(!paused); }
    void OnDestroy() override;

  private:
    void RefreshVolume();
    void SetActive(bool active);
    void CancelLoad();
    void StopPlayback();
    void StartLoad();
    Engine::Task<> PlayAsync(PreviewRequest request,
                             std::shared_ptr<PreviewClipEntry> entry,
                             Engine::CancellationToken token,
                             std::uint64_t flow);
    void ApplyWindow();

    Fields fields_;
    Engine::WeakHandle<Engine::AudioSource> source_;
    std::unique_ptr<PreviewClipCache> cache_;
    std::optional<Engine::EventHandlerId> settings_subscription_;

    std::optional<PreviewRequest> pending_;
    double request_time_ = 0.0;        // Unscaled seconds.
    double earliest_start_dsp_ = 0.0;  // DSP seconds.

    std::optional<PreviewRequest> playing_;
    Window window_;
    bool scheduled_ = false;
    double scheduled_dsp_ = 0.0;

    float fade_level_ = 0.0f;
    float fade_target_ = 0.0f;
    float volume_factor_ = 1.0f;
    bool application_active_ = true;

    std::optional<Engine::CancellationTokenSource> load_cancellation_;
    // Counts started flows, so a flow that ends drops only its own cancellation.
    std::uint64_t load_flow_ = 0;
};

}  // namespace Lumivane::Scenes::SongSelectScene
