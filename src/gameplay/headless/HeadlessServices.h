/*
 * Implements gameplay service interfaces as scene components with fixed answers, so the real
 * services can run without sound, graphics or input. SteppedAudioService is the one class with
 * state: its driver or a seek call writes chart_time_ms, and the time getters return it unchanged.
 * The Null classes drop what they are given, and their getters return null pointers, empty values,
 * 0 or false, except for the ready flag of the hit sounds. Callers must therefore cope with null
 * pools, a null camera and null line services.
 */
#pragma once

// The services a headless play has no use for, and a song clock that its driver steps by hand:
// everything a play asks of them answers nothing, none or 0. The tool builds its gameplay scene
// from these and the real chart, judgement, combo and score services. Main thread only.

#include <string_view>

#include "engine/core/Component.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay::Headless {

// A song clock that stands wherever its driver puts it, always playing unless paused.
class SteppedAudioService : public Engine::Component, public IAudioService {
  public:
    // In milliseconds. Public so that a driver can write it directly, as HeadlessServiceSet::Frame
    // does; nothing checks the range, so it may also jump backwards.
    int chart_time_ms = 0;
    // Only what IsPlaying reports. It does not hold the time: a paused clock still moves when
    // chart_time_ms is written.
    bool playing = true;

    // Length and ChartDuration both stay 0, so they say nothing about when a play ends; the driver
    // has to know that itself.
    int Length() const override { return 0; }
    // The same value as ChartTime, in keeping with an Offset of 0: after a seek to 1500 both
    // return 1500.
    int SongTime() const override { return chart_time_ms; }
    void SeekAndResync(int time_ms) override { chart_time_ms = time_ms; }
    int ChartTime() const override { return chart_time_ms; }
    void SeekToChartTime(int time_ms) override { chart_time_ms = time_ms; }
    int Offset() const override { return 0; }
    // Ignored, because a stored offset would call for song time and chart time to differ.
    void SetOffset(int) override {}
    bool IsPlaying() const override { return playing; }
    void Resume() override { playing = true; }
    void Pause() override { playing = false; }
    // Leaves the time where it is, so Stop has the same effect as Pause and a later Play goes on
    // from there.
    void Stop() override { playing = false; }
    void Seek(int time_ms) override { chart_time_ms = time_ms; }
    void Play() override { playing = true; }
    // Sample and Clip are null although IsLoaded returns true, so being loaded does not imply that
    // there is a clip to use.
    Plugins::Tervox::Audio::Sample* Sample() const override { return nullptr; }
    Engine::AudioClip* Clip() const override { return nullptr; }
    bool IsLoaded() const override { return true; }
    int ChartDuration() const override { return 0; }
    float Volume() const override { return 1.0f; }
    void SetVolume(float) override {}
    float LoudnessAt(int) const override { return 0.0f; }
    Engine::Task<void> LoadAsync(std::shared_ptr<Engine::AudioClip>, Engine::CancellationToken) override {
        // Makes the function a coroutine, which is what produces the returned Task. With nothing
        // awaited, the body has no point at which to wait, and the clip is not kept.
        co_return;
    }
    // Time moves only by the field or a seek, so ticking the clock any number of times within a
    // frame changes nothing.
    void TickClock() override {}
    // The flag makes no difference here; both values just set the time.
    void SeekChart(int time_ms, bool) override { chart_time_ms = time_ms; }
    void Unload() override {}
};

// Places no view, so notes are never visible and release nothing.
class NullRenderService : public Engine::Component, public IRenderService {
  public:
    const Engine::ObjectTemplate* TapTemplate() const override { return nullptr; }
    // All pool getters return null, so code that takes views from a pool has to test the pointer
    // first.
    Runtime::InstancePool<Engine::Transform>* TapPool() override { return nullptr; }
    Runtime::InstancePool<Engine::Transform>* TrackTapPool() override { return nullptr; }
    Runtime::InstancePool<Engine::Transform>* CatchPool() override { return nullptr; }
    Runtime::InstancePool<Engine::SpriteRenderer>* JudgeLinePool() override { return nullptr; }
    Runtime::InstancePool<Render::HookNodeView>* HookNodePool() override { return nullptr; }
    Runtime::InstancePool<Render::SlideNodeView>* SlideNodePool() override { return nullptr; }
    ISyncLines* SyncLines() override { return nullptr; }
    IBeatLines* BeatLines() override { return nullptr; }
    Render::SlideBodyMeshBuilder* SlideBodyMeshBuilder() override { return nullptr; }
    Render::HookBodyMeshBuilder* HookBodyMeshBuilder() override { return nullptr; }
    Render::LongNoteMeshBuilder* LongNoteMeshBuilder() override { return nullptr; }
    Render::TrackMeshBuilder* TrackMeshBuilder() override { return nullptr; }
    void Display(Notes::LaneTapNote&, double, int) override {}
    void Display(Notes::Track&, double, int) override {}
    void Display(Notes::TrackTapNote&, double, int) override {}
    void Display(Notes::HookNote&, double, int) override {}
    void Display(Notes::CatchNote&, double, int) override {}
    void Display(Notes::SlideNote&, double, int) override {}
    // No Display overload attaches anything to a note, so there is nothing to give back.
    void Release(Notes::VisualObject&) override {}
};

// Accepts each effect request and drops it, so the judging code can report hits in the usual way
// while nothing is spawned.
class NullParticleService : public Engine::Component, public IParticleService {
  public:
    void Tick() override {}
    void TapBurst(JudgeTypes, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {}
    void HookFlick(JudgeTypes, Engine::Vector3, Engine::Vector3) override {}
    void JudgeText(JudgeTypes, Engine::Vector3) override {}
    void Burst(JudgeTypes, Engine::Vector3) override {}
    void HookPress(const Notes::HookNote&, Engine::Vector3) override {}
    void CatchBurst(JudgeTypes, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {}
    void SlidePress(const Notes::SlideChainJudge&,
                    Engine::Vector3,
                    Engine::Quaternion,
                    Engine::Vector3) override {}
    void SlideHit(const Notes::SlideNode&, Engine::Vector3, Engine::Quaternion, Engine::Vector3) override {}
    void Clear() override {}
};

class NullHitSoundService : public Engine::Component, public IHitSoundService {
  public:
    // Finishes without loading anything, which fits IsReady returning true from the start: code
    // that waits for hit sounds can go on at once.
    Engine::Task<void> Preload(Engine::CancellationToken) override { co_return; }
    void PlayTap(int) override {}
    void PlayTapAlways(int) override {}
    void PlayFlick(int, bool) override {}
    void PlayCatch(int) override {}
    void HoldHook(const Notes::HookNote&) override {}
    void HoldSlide(const Notes::SlideNote&) override {}
    void Tick() override {}
    void StopAll() override {}
    void Reset() override {}
    bool IsReady() const override { return true; }
    // Stays false even after SetEnabled(true). Volume and NoteFx likewise do not read back what
    // was set, so callers must not rely on a round trip.
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    float Volume() const override { return 0.0f; }
    void SetVolume(float) override {}
    bool NoteFx() const override { return false; }
    void SetNoteFx(bool) override {}
};

class NullMetadataService : public Engine::Component, public IMetadataService {
  public:
    std::string_view Title() const override { return {}; }
    std::string_view Difficulty() const override { return {}; }
    Engine::Sprite* Cover() const override { return nullptr; }
    // The handler is discarded and never called. Every caller gets the same id 0, which
    // RemoveChanged accepts and ignores.
    Engine::EventHandlerId AddChanged(ChangedHandler) override { return 0; }
    void RemoveChanged(Engine::EventHandlerId) override {}
    // The texts are not stored, so Title and Difficulty stay empty afterwards.
    void SetTexts(std::string_view, std::string_view) override {}
    void SetDifficultyEffect(const Fonts::TextEffect&) override {}
    void SetCover(Engine::Sprite*) override {}
};

class NullCameraService : public Engine::Component, public ICameraService {
  public:
    // With no camera nothing can be projected to the screen; DebugHitRangeVisualizer::Repaint, for
    // one, returns before it collects any zones.
    Engine::Camera* Camera() const override { return nullptr; }
    Engine::Vector3 Position() const override { return {}; }
    void UpdateAt(int) override {}
    void ReportTiltSource(const void*, float) override {}
    void InvalidateLayout() override {}
};

// Lane flashes are requested by number, and no number is checked or remembered here.
class NullInputFeedbackService : public Engine::Component, public IInputFeedbackService {
  public:
    void FlashLane(int) override {}
    void Tick() override {}
};

}  // namespace Lumivane::Gameplay::Headless
