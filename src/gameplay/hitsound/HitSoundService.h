#pragma once

// The gameplay service that answers hits with sound: the tap and catch clips of the scene data on
// two samples of the Instant mixer, the synthesised flick sound, and the music filter of held notes
// on the Buffered mixer. A note id sounds once (simultaneous notes share their time as id) until
// more than 100 ids have sounded. The four hold voices exist but are switched off in this game
// (kHoldVoicesAllowed), so held notes are heard only through the music filter.
//
// Main thread only; the flick and hold-voice buffers are synthesised on a worker.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/tervox/Sample.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "gameplay/hitsound/FlickSoundSynth.h"
#include "gameplay/hitsound/HoldMusicFilter.h"
#include "gameplay/hitsound/HoldVoice.h"
#include "gameplay/hitsound/HoldVoicePcm.h"
#include "gameplay/services/IHitSoundService.h"

namespace Lumivane::Gameplay::HitSound {

class HitSoundService : public Engine::Component, public IHitSoundService {
  public:
    static constexpr bool kHoldVoicesAllowed = false;
    static constexpr bool kFlickMarksFilter = true;
    // A set of played ids holding more than this is emptied at the next tick.
    static constexpr std::size_t kMaxPlayedIds = 100;
    static constexpr int kHoldVoices = 4;
    static constexpr const char* kClosedDuringPreload = "Tervox was closed during flick sound preload.";
    static constexpr const char* kUploadFailed = "Flick sound preload failed to upload PCM.";

    HitSoundService();
    ~HitSoundService() override;

    // Scene data: the clips of the tap and catch sounds.
    void SetClips(std::shared_ptr<Engine::AudioClip> tap, std::shared_ptr<Engine::AudioClip> catch_clip);

    Engine::Task<void> Preload(Engine::CancellationToken token) override;
    void PlayTap(int id) override;
    void PlayTapAlways(int id) override;
    void PlayFlick(int chart_time_ms, bool to_right) override;
    void PlayCatch(int id) override;
    void HoldHook(const Notes::HookNote& hook) override;
    void HoldSlide(const Notes::SlideNote& slide) override;
    void Tick() override;
    void StopAll() override;
    void Reset() override;
    bool IsReady() const override { return ready_; }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    float Volume() const override { return volume_; }
    void SetVolume(float volume) override;
    bool NoteFx() const override { return filter_.Enabled(); }
    void SetNoteFx(bool note_fx) override { filter_.SetEnabled(note_fx); }

    bool HasFlickSoundForTesting() const { return flick_audio_ != 0; }
    const HoldVoicePcm& HoldPcmForTesting() const { return hold_pcm_; }
    const HoldMusicFilter& FilterForTesting() const { return filter_; }
    bool VoicesReadyForTesting() const { return voices_ready_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task<> StartAsync(Engine::CancellationToken destroyed);
    // True when the id had not sounded yet; it is then remembered.
    static bool FirstTime(std::vector<int>& played, int id);

    std::shared_ptr<Engine::AudioClip> tap_clip_;
    std::shared_ptr<Engine::AudioClip> catch_clip_;
    Plugins::Tervox::Audio::Sample tap_sample_;
    Plugins::Tervox::Audio::Sample catch_sample_;
    // Linear lists: at most 101 ids, and no allocation when a hit sounds.
    std::vector<int> played_taps_;
    std::vector<int> played_catches_;
    bool enabled_ = true;
    float volume_ = 1.0f;
    bool ready_ = false;
    std::intptr_t flick_audio_ = 0;
    FlickSoundSynth flick_synth_;
    HoldVoicePcm hold_pcm_;
    // The hold voices, made once the hold buffer exists. kHoldVoicesAllowed keeps every one of
    // them idle, so none is ever handed to a note.
    std::vector<std::unique_ptr<HoldVoice>> voices_;
    bool voices_ready_ = false;
    HoldMusicFilter filter_;
};

}  // namespace Lumivane::Gameplay::HitSound
