/*
 * Stands in for the whole service registry and writes down what it is asked to do.
 * RecordingRegistry owns the journal and passes a reference to the components it adds to one game
 * object, so calls to different services land in a single list in call order. An entry is a
 * service prefix and the method name, followed by the time where one is recorded, as in
 * "chart.DisplayAt 500". Tests steer the services through public fields such as ready, loaded and
 * mode, then read the journal. The registry must outlive the last call into its components,
 * because they write to its journal.
 */
#pragma once

// Recording services for the gameplay manager's and audio service's suites, on one object of the test's
// scene: each call the manager makes per frame, and each load and unload, goes to one journal, and the song's
// load ends when the test completes it. Render, combo, score and metadata are not used by the manager and
// stay missing from the registry, which reports ready when the test says so. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/services/IGameplayServices.h"
#include "tests/gameplay/support/ServiceDoubles.h"

namespace Lumivane::Gameplay::Testing {

// A song whose state the test steers: loaded, offset and the inherited playing and chart_time_ms
// are plain values, and TickClock is journaled without moving the time.
class RecordingAudio : public Headless::SteppedAudioService {
  public:
    explicit RecordingAudio(Journal& journal) : journal_(journal) { playing = false; }
    int Length() const override { return 60000; }
    bool IsLoaded() const override { return loaded; }
    int ChartDuration() const override { return 60000; }
    int Offset() const override { return offset; }
    void SetOffset(int value) override { offset = value; }
    // Journaled even when it has no effect: until the load has ended loaded is false, so playing
    // stays false and the song cannot start early.
    void Resume() override {
        journal_.push_back("audio.Resume");
        playing = loaded;
    }
    void Pause() override {
        journal_.push_back("audio.Pause");
        playing = false;
    }
    // The entry and the new completion source come before the wait, so a test can see that the
    // load began and then end it through load. loaded turns true after the await returns; if the
    // await throws instead, loaded keeps its former value.
    Engine::Task<void> LoadAsync(std::shared_ptr<Engine::AudioClip>,
                                 Engine::CancellationToken token) override {
        journal_.push_back("audio.Load");
        load = std::make_unique<Engine::TaskCompletionSource<>>();
        co_await load->GetTask().AttachCancellation(token);
        loaded = true;
    }
    void TickClock() override { journal_.push_back("audio.TickClock"); }
    // Moves the chart time at once, while the reset flag shows only in the entry: SeekChart(500,
    // true) gives "audio.SeekChart 500 reset", and with false the last word is absent.
    void SeekChart(int time_ms, bool reset) override {
        journal_.push_back("audio.SeekChart " + std::to_string(time_ms) + (reset ? " reset" : ""));
        chart_time_ms = time_ms;
    }
    // Clears loaded alone. playing keeps its value until Pause or Resume, and a Resume after this
    // sets it to false.
    void Unload() override {
        journal_.push_back("audio.Unload");
        loaded = false;
    }

    int offset = 0;
    bool loaded = false;
    // Null until LoadAsync has run, and replaced by a further load, so a test completes the source
    // of the latest one.
    std::unique_ptr<Engine::TaskCompletionSource<>> load;

  private:
    Journal& journal_;
};

// Holds the loaded chart but never fills groups_, so Groups is empty and Group throws for any
// index.
class RecordingChart : public Engine::Component, public IChartService {
  public:
    explicit RecordingChart(Journal& journal) : journal_(journal) {}
    ChartModel* Chart() const override { return chart.get(); }
    bool IsLoaded() const override { return chart != nullptr; }
    const std::vector<std::unique_ptr<GroupRuntime>>& Groups() const override { return groups_; }
    // The handler is dropped and the id is always 0, so Load and Unload here notify nobody.
    Engine::EventHandlerId AddChartLoaded(ChartHandler) override { return 0; }
    void RemoveChartLoaded(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddChartCleared(ClearedHandler) override { return 0; }
    void RemoveChartCleared(Engine::EventHandlerId) override {}
    // Takes ownership and destroys a chart loaded earlier, which ends pointers got from Chart.
    // Passing null leaves IsLoaded false.
    void Load(std::unique_ptr<ChartModel> loaded) override {
        journal_.push_back("chart.Load");
        chart = std::move(loaded);
    }
    void Unload() override {
        journal_.push_back("chart.Unload");
        chart.reset();
    }
    void Clear() override {}
    void Build() override { journal_.push_back("chart.Build"); }
    GroupRuntime& Group(int) override { throw Engine::InvalidOperationException("no groups"); }
    void DisplayAt(int time_ms) override { journal_.push_back("chart.DisplayAt " + std::to_string(time_ms)); }
    void JudgeAt(int time_ms) override { journal_.push_back("chart.JudgeAt " + std::to_string(time_ms)); }
    void Resync() override { journal_.push_back("chart.Resync"); }
    void RestartAt(int) override {}

    std::unique_ptr<ChartModel> chart = nullptr;

  private:
    Journal& journal_;
    std::vector<std::unique_ptr<GroupRuntime>> groups_;
};

// Judges nothing: enqueued notes are discarded without an entry, and Tick alone is journaled.
class RecordingJudgement : public Engine::Component, public IJudgementService {
  public:
    explicit RecordingJudgement(Journal& journal) : journal_(journal) {}
    void EnqueueLaneTap(const Notes::LaneTapJudgeEntry&) override {}
    void EnqueueTrackTap(const Notes::TrackTapJudgeEntry&) override {}
    void EnqueueHook(const Notes::HookJudgeEntry&) override {}
    void EnqueueCatch(const Notes::CatchJudgeEntry&) override {}
    void EnqueueSlide(const Notes::SlideJudgeEntry&) override {}
    Judgement::JudgementInputMode Mode() const override { return mode; }
    Engine::Vector2 HitZoneSize() const override { return {}; }
    // Leaves no entry, so a test checks a mode change by reading mode.
    void SetMode(Judgement::JudgementInputMode value) override { mode = value; }
    void Reset() override {}
    void Tick(int now_ms) override { journal_.push_back("judgement.Tick " + std::to_string(now_ms)); }

    Judgement::JudgementInputMode mode{};

  private:
    Journal& journal_;
};

class RecordingHitSounds : public Headless::NullHitSoundService {
  public:
    explicit RecordingHitSounds(Journal& journal) : journal_(journal) {}
    // Has nothing to wait for, so unlike the song's load it needs no completion from the test.
    Engine::Task<void> Preload(Engine::CancellationToken) override {
        journal_.push_back("hitsound.Preload");
        co_return;
    }
    void Tick() override { journal_.push_back("hitsound.Tick"); }
    void StopAll() override { journal_.push_back("hitsound.StopAll"); }
    void Reset() override { journal_.push_back("hitsound.Reset"); }

  private:
    Journal& journal_;
};

class RecordingParticles : public Headless::NullParticleService {
  public:
    explicit RecordingParticles(Journal& journal) : journal_(journal) {}
    void Tick() override { journal_.push_back("particles.Tick"); }
    void Clear() override { journal_.push_back("particles.Clear"); }

  private:
    Journal& journal_;
};

class RecordingCamera : public Headless::NullCameraService {
  public:
    explicit RecordingCamera(Journal& journal) : journal_(journal) {}
    void UpdateAt(int time_ms) override { journal_.push_back("camera.UpdateAt " + std::to_string(time_ms)); }

  private:
    Journal& journal_;
};

class RecordingFeedback : public Headless::NullInputFeedbackService {
  public:
    explicit RecordingFeedback(Journal& journal) : journal_(journal) {}
    void Tick() override { journal_.push_back("feedback.Tick"); }

  private:
    Journal& journal_;
};

// Builds the services on one new object of the current scene.
class RecordingRegistry : public IGameplayServices {
  public:
    // The component pointers are borrowed: the game object holds the components, so the pointers
    // are good only while that object lives. The journal is already constructed when the body
    // runs, which lets each service bind its reference here.
    RecordingRegistry() {
        Engine::GameObject& object = Engine::GameObject::Create("Recording Services");
        audio = &object.AddComponent<RecordingAudio>(journal);
        chart = &object.AddComponent<RecordingChart>(journal);
        judgement = &object.AddComponent<RecordingJudgement>(journal);
        hit_sounds = &object.AddComponent<RecordingHitSounds>(journal);
        particles = &object.AddComponent<RecordingParticles>(journal);
        camera = &object.AddComponent<RecordingCamera>(journal);
        feedback = &object.AddComponent<RecordingFeedback>(journal);
    }

    bool IsReady() const override { return ready; }
    IAudioService* Audio() const override { return audio; }
    IRenderService* Render() const override { return nullptr; }
    IChartService* Chart() const override { return chart; }
    IJudgementService* Judgement() const override { return judgement; }
    IComboService* Combo() const override { return nullptr; }
    IScoreService* Score() const override { return nullptr; }
    IMetadataService* Metadata() const override { return nullptr; }
    IHitSoundService* HitSound() const override { return hit_sounds; }
    IParticleService* Particle() const override { return particles; }
    ICameraService* Camera() const override { return camera; }
    IInputFeedbackService* InputFeedback() const override { return feedback; }

    // Independent of the getters: it stays true although Render, Combo, Score and Metadata return
    // null, until a test sets it to false.
    bool ready = true;
    Journal journal;
    RecordingAudio* audio;
    RecordingChart* chart;
    RecordingJudgement* judgement;
    RecordingHitSounds* hit_sounds;
    RecordingParticles* particles;
    RecordingCamera* camera;
    RecordingFeedback* feedback;
};

}  // namespace Lumivane::Gameplay::Testing
