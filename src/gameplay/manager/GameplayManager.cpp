/*
 * Runs a play session by routing calls to the chart, audio, hit sound, judgement and other
 * services of a registry. In a playable frame Update ticks the audio clock, reads the chart time
 * from it, then displays and judges the chart at that time unless the pause menu holds the frame.
 * Loads are coroutines bracketed by BeginLoad and EndLoad, and load_version_ decides which of
 * several overlapping runs may still change the busy state. A cleared play stays latched in
 * cleared_ until ResetClearState. Services are looked up at the point of use, and a missing one is
 * usually skipped.
 */
#include "gameplay/manager/GameplayManager.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/YieldAwaiter.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/chart/ChartTime.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/clear/GameplayClearStyle.h"
#include "gameplay/pause/PauseMenuController.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/ICameraService.h"
#include "gameplay/services/IRenderService.h"
#include "gameplay/services/ISyncLines.h"
#include "gameplay/services/Services.h"
#include "gameplay/tutorial/TutorialDirector.h"

namespace Lumivane::Gameplay {

// Distances along the lanes (LaneGeometry::TimeToDistance) follow the current manager's speed.
GameplayManager::GameplayManager() {
    instance_ = this;
    Runtime::LaneGeometry::SetNoteSpeed(note_speed_);
}

GameplayManager::~GameplayManager() {
    // A manager built later may have taken over instance_; its note speed must then stay in force.
    if (instance_ == this) {
        instance_ = nullptr;
        Runtime::LaneGeometry::SetNoteSpeed(kDefaultNoteSpeed);
    }
}

void GameplayManager::SetServices(IGameplayServices* services) {
    if (services == nullptr) {
        throw Engine::ArgumentNullException("gameplayServices");
    }
    // Only the pointer is kept, so the registry has to outlive its use here. Null is refused, so
    // an override can be replaced but not taken back.
    services_override_ = services;
}

void GameplayManager::SetPauseMenu(Pause::PauseMenuController* pause_menu) {
    pause_menu_ = pause_menu;
    if (pause_menu == nullptr) {
        return;
    }
    // The menu keeps these callbacks and may outlive the manager, so they hold a weak handle: once
    // the manager is gone the getters give null and the actions do nothing.
    const Engine::WeakHandle<GameplayManager> self(this);
    pause_menu->Bind([self]() -> IGameplayController* { return self.Get(); },
                     [self]() -> IGameplayServices* { return self ? self->Registry() : nullptr; },
                     [self](int time_ms) {
                         if (GameplayManager* manager = self.Get()) {
                             manager->DisplayChartAt(time_ms);
                         }
                     },
                     [self] {
                         if (GameplayManager* manager = self.Get()) {
                             manager->exit_requested_.Raise();
                         }
                     });
}

void GameplayManager::SetClearAnimation(Clear::GameplayClearAnimation* clear_animation) {
    clear_animation_ = clear_animation;
}

void GameplayManager::SetTutorialDirector(Tutorial::TutorialDirector* tutorial) {
    tutorial_ = tutorial;
}

void GameplayManager::SetSkyboxFlow(Background::SkyboxFlowController* sky) {
    skybox_flow_ = sky;
}

void GameplayManager::Start() {
    // A sky handed over through SetSkyboxFlow before Start wins; the component lookup is only the
    // fallback.
    if (!skybox_flow_) {
        skybox_flow_ = GetComponent<Background::SkyboxFlowController>();
    }
}

void GameplayManager::SetTutorial(std::shared_ptr<const Tutorial::TutorialScript> script,
                                  Engine::Font* font) {
    // Read before std::move hands the script to the tutorial, since a moved-from shared_ptr is
    // null. A null script counts as no tutorial, which brings the pause button, retry and exit
    // back.
    const bool running = script != nullptr;
    if (Tutorial::TutorialDirector* tutorial = tutorial_.Get()) {
        // World anchors are projected with the gameplay camera; without a camera service they
        // stay hidden.
        IGameplayServices* services = Registry();
        ICameraService* camera = services != nullptr ? services->Camera() : nullptr;
        tutorial->Begin(std::move(script), font, camera != nullptr ? camera->Camera() : nullptr);
    }
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->SetPauseButtonVisible(!running);
        menu->SetRetryAndExitDisabled(running);
    }
}

// With no menu attached, or after it has been destroyed, the pause queries here answer false and
// the pause commands do nothing.
bool GameplayManager::IsPauseLocked() const {
    Pause::PauseMenuController* menu = pause_menu_.Get();
    return menu != nullptr && menu->IsLocked();
}

void GameplayManager::SetPauseLocked(bool locked) {
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->SetLocked(locked);
    }
}

bool GameplayManager::PauseAllowed() const {
    Pause::PauseMenuController* menu = pause_menu_.Get();
    return menu != nullptr && menu->PauseAllowed();
}

void GameplayManager::SetPauseAllowed(bool allowed) {
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->SetPauseAllowed(allowed);
    }
}

bool GameplayManager::IsPauseMenuOpen() const {
    Pause::PauseMenuController* menu = pause_menu_.Get();
    return menu != nullptr && menu->IsOpen();
}

bool GameplayManager::IsPauseMenuExiting() const {
    Pause::PauseMenuController* menu = pause_menu_.Get();
    return menu != nullptr && menu->IsClosing();
}

void GameplayManager::OpenPauseMenu() {
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->Open();
    }
}

void GameplayManager::HidePauseMenu() {
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->HideImmediately();
    }
}

void GameplayManager::TogglePauseMenu() {
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->Toggle();
    }
}

// Plays the clear banner at most once per play. UpdateAt calls this while the audio plays, and
// WaitForClearAnimation calls it once more at the end.
void GameplayManager::ClearCheck() {
    Clear::GameplayClearAnimation* clear = clear_animation_.Get();
    // With no animation attached the method leaves before cleared_ is set, so a banner attached
    // later can still play.
    if (cleared_ || clear == nullptr) {
        return;
    }
    IScoreService* score = Get(&IGameplayServices::Score);
    if (score == nullptr) {
        return;
    }
    const auto result = Clear::GameplayClearStyle::TryGetClearKind(
        score->Total(), score->Judged(), score->Error(), score->Erratic(), score->Astray(), score->Health());
    if (!result.clear) {
        return;
    }
    // Latched before Play, so further calls return early. The menu lock taken here lasts until
    // ResetClearState, unless SetPauseLocked changes it first.
    cleared_ = true;
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->SetLocked(true);
    }
    clear->Play(result.kind);
}

// Checks for a clear itself, because UpdateAt stops checking once the audio no longer plays. With
// nothing to show it finishes without waiting a frame.
Engine::Task<void> GameplayManager::WaitForClearAnimation(Engine::CancellationToken token) {
    ClearCheck();
    // The coroutine keeps its own weak handle across the waits: the loop ends if the animation is
    // destroyed, and attaching another one meanwhile does not change what is awaited.
    const Engine::WeakHandle<Clear::GameplayClearAnimation> clear = clear_animation_;
    while (clear && clear->IsPlaying()) {
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, token);
    }
}

// Undoes what ClearCheck did: the latch, the menu lock and the banner. New loads, unloads and
// reset seeks come through here, and a lock set through SetPauseLocked is lifted as well.
void GameplayManager::ResetClearState() {
    cleared_ = false;
    if (Pause::PauseMenuController* menu = pause_menu_.Get()) {
        menu->SetLocked(false);
    }
    if (Clear::GameplayClearAnimation* clear = clear_animation_.Get()) {
        clear->Hide();
    }
}

// An override set through SetServices takes precedence over the global instance; the result can be
// null, which callers check.
IGameplayServices* GameplayManager::Registry() const {
    return services_override_ != nullptr ? services_override_ : Services::Instance();
}

bool GameplayManager::AreServicesReady() const {
    IGameplayServices* registry = Registry();
    return registry != nullptr && registry->IsReady();
}

bool GameplayManager::IsChartLoaded() const {
    IChartService* chart = Get(&IGameplayServices::Chart);
    return chart != nullptr && chart->IsLoaded();
}

bool GameplayManager::IsAudioLoaded() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr && audio->IsLoaded();
}

// Gates the whole frame in Update: a running load, or a chart, audio or hit sound service that is
// missing or not ready, holds back the clock and the judging.
bool GameplayManager::IsPlayable() const {
    IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound);
    return !busy_ && IsChartLoaded() && IsAudioLoaded() && hit_sounds != nullptr && hit_sounds->IsReady();
}

bool GameplayManager::IsAudioPlaying() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr && audio->IsPlaying();
}

Chart::Chart* GameplayManager::Chart() const {
    IChartService* chart = Get(&IGameplayServices::Chart);
    return chart != nullptr ? chart->Chart() : nullptr;
}

Engine::AudioClip* GameplayManager::AudioClip() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->Clip() : nullptr;
}

int GameplayManager::SongLength() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->Length() : 0;
}

int GameplayManager::Duration() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->ChartDuration() : 0;
}

int GameplayManager::CurrentTime() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->ChartTime() : 0;
}

// With no chart the lead-in is computed from an offset of 0.
int GameplayManager::StartTime() const {
    const Chart::Chart* chart = Chart();
    return Chart::ChartTime::LeadInStart(chart != nullptr ? chart->offset : 0, kLeadInMs);
}

void GameplayManager::SetNoteSpeed(float speed) {
    if (Engine::Mathf::Approximately(speed, note_speed_)) {
        return;
    }
    note_speed_ = speed;
    // LaneGeometry holds one speed for everybody, so only the current manager may write it. It
    // must be written before RebuildChart, which lays out the notes with it.
    if (instance_ == this) {
        Runtime::LaneGeometry::SetNoteSpeed(speed);
    }
    if (IsChartLoaded()) {
        // Note positions depend on the speed.
        const int time = CurrentTime();
        // The time is taken before the rebuild and sought again after it: a change at 42000 ms
        // resumes at 42000 ms. The reset also drops sounding hits, particles and the clear state.
        RebuildChart();
        Seek(time, true);
    }
}

int GameplayManager::AudioOffset() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->Offset() : 0;
}

// Settings of this kind live in the service and not in the manager, so a value set while the
// service is missing is dropped and the getter then reports its fallback.
void GameplayManager::SetAudioOffset(int offset_ms) {
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->SetOffset(offset_ms);
    }
}

float GameplayManager::MusicVolume() const {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    return audio != nullptr ? audio->Volume() : 0.0f;
}

void GameplayManager::SetMusicVolume(float volume) {
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->SetVolume(volume);
    }
}

bool GameplayManager::HitSoundsEnabled() const {
    IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound);
    return hit_sounds != nullptr && hit_sounds->Enabled();
}

void GameplayManager::SetHitSoundsEnabled(bool enabled) {
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        hit_sounds->SetEnabled(enabled);
    }
}

float GameplayManager::EffectVolume() const {
    IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound);
    return hit_sounds != nullptr ? hit_sounds->Volume() : 0.0f;
}

void GameplayManager::SetEffectVolume(float volume) {
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        hit_sounds->SetVolume(volume);
    }
}

bool GameplayManager::SyncLinesEnabled() const {
    IRenderService* render = Get(&IGameplayServices::Render);
    // Two things can be absent here, the render service or its sync lines; both read as not shown.
    ISyncLines* sync = render != nullptr ? render->SyncLines() : nullptr;
    return sync != nullptr && sync->IsShown();
}

void GameplayManager::SetSyncLinesEnabled(bool enabled) {
    IRenderService* render = Get(&IGameplayServices::Render);
    if (ISyncLines* sync = render != nullptr ? render->SyncLines() : nullptr) {
        sync->SetShown(enabled);
    }
}

bool GameplayManager::NoteEffectsEnabled() const {
    IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound);
    return hit_sounds != nullptr && hit_sounds->NoteFx();
}

void GameplayManager::SetNoteEffectsEnabled(bool enabled) {
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        hit_sounds->SetNoteFx(enabled);
    }
}

// The audio service is itself the playback control, so callers get null when there is none.
IPlaybackControl* GameplayManager::Playback() const {
    return Get(&IGameplayServices::Audio);
}

// Opens a load and makes it the current one. With services not ready it throws before touching any
// state, so a load already running carries on.
GameplayManager::LoadRun GameplayManager::BeginLoad(bool loads_chart,
                                                    bool loads_audio,
                                                    Engine::CancellationToken caller) {
    if (!AreServicesReady()) {
        throw Engine::InvalidOperationException("Gameplay services are not ready.");
    }
    ResetClearState();
    // The older run is cancelled and its parts unloaded, but without a busy event: busy_ stays
    // true across the handover, so listeners don't see it flicker between two loads.
    CancelRunningLoad(true, false);
    const std::int32_t version = ++load_version_;
    // The run stops when the caller cancels, when this object is destroyed, or when
    // CancelRunningLoad cancels the source itself.
    load_source_ = std::make_unique<Engine::CancellationTokenSource>(
        Engine::CancellationTokenSource::CreateLinkedTokenSource({caller, GetCancellationTokenOnDestroy()}));
    // Remembered so that a later cancel knows which parts this run was filling.
    loading_chart_ = loads_chart;
    loading_audio_ = loads_audio;
    if (!busy_) {
        SetBusy(true);
    }
    return LoadRun{version, load_source_->Token(), loads_chart, loads_audio};
}

// Closes a run, successful or not, but only while it is still the current one. If run 4 is
// replaced, the cancel moves the version to 5 and the new load to 6, so run 4 ends here without
// clearing the busy state of run 6.
void GameplayManager::EndLoad(const LoadRun& run, const std::exception_ptr& failure) {
    if (run.version != load_version_) {
        // Superseded or cancelled: the newer load or the cancel owns the state.
        return;
    }
    if (failure) {
        // A failed run leaves none of its own parts half loaded, while a part it did not touch
        // stays: a failed chart load keeps the audio.
        UnloadParts(run.loads_chart, run.loads_audio);
        // A cancellation by the caller is not reported as a failure; it still unloads and ends the
        // busy state.
        if (!Engine::IsCancellation(failure)) {
            load_failed_(failure);
        }
    }
    load_source_.reset();
    loading_chart_ = false;
    loading_audio_ = false;
    if (busy_) {
        SetBusy(false);
    }
}

// Ends the running load from outside. unload drops the parts it was filling; busy_event is false
// when another load follows at once and true when nothing will.
void GameplayManager::CancelRunningLoad(bool unload, bool busy_event) {
    // The version moves on before Cancel, because cancelling may resume the waiting run at once,
    // and its EndLoad must then already find itself superseded.
    ++load_version_;
    const bool chart = loading_chart_;
    const bool audio = loading_audio_;
    loading_chart_ = false;
    loading_audio_ = false;
    // Moving the source out leaves load_source_ empty before any callback runs, so a nested call
    // finds nothing left to cancel. With no load running, the unload is skipped too.
    if (std::unique_ptr<Engine::CancellationTokenSource> source = std::move(load_source_)) {
        source->Cancel();
        if (unload) {
            UnloadParts(chart, audio);
        }
    }
    if (busy_event && busy_) {
        SetBusy(false);
    }
}

void GameplayManager::UnloadParts(bool chart, bool audio) {
    // Playback and hit sounds stop before the data they belong to goes away.
    Pause();
    if (chart) {
        if (IChartService* chart_service = Get(&IGameplayServices::Chart)) {
            chart_service->Unload();
        }
    }
    if (audio) {
        if (IAudioService* audio_service = Get(&IGameplayServices::Audio)) {
            audio_service->Unload();
        }
    }
}

void GameplayManager::SetBusy(bool busy) {
    busy_ = busy;
    busy_changed_(busy);
}

Engine::Task<void> GameplayManager::LoadChartPart(std::unique_ptr<Chart::Chart> chart,
                                                  Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (IChartService* chart_service = Get(&IGameplayServices::Chart)) {
        chart_service->Load(std::move(chart));
    }
    // A cancel that arrives during Load still ends the run as cancelled, so EndLoad can unload the
    // chart again.
    token.ThrowIfCancellationRequested();
    // Nothing here suspends; co_return makes the function a coroutine, so LoadAsync can await it
    // alongside the audio part.
    co_return;
}

Engine::Task<void> GameplayManager::LoadAudioPart(std::shared_ptr<Engine::AudioClip> clip,
                                                  Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        co_await audio->LoadAsync(std::move(clip), token);
    }
    // Hit sounds are preloaded after the clip, not beside it, and count as part of the audio load,
    // since IsPlayable needs both. A missing service is passed over without failing the load.
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        co_await hit_sounds->Preload(token);
    }
    token.ThrowIfCancellationRequested();
}

Engine::Task<void> GameplayManager::LoadAsync(std::unique_ptr<Chart::Chart> chart,
                                              std::shared_ptr<Engine::AudioClip> audio_clip,
                                              Engine::CancellationToken token) {
    if (chart == nullptr) {
        throw Engine::ArgumentNullException("chart");
    }
    if (audio_clip == nullptr) {
        throw Engine::ArgumentNullException("audioClip");
    }
    const LoadRun run = BeginLoad(true, true, std::move(token));
    // The exception is held back so that EndLoad runs on success and failure alike; the caller
    // still receives it, cancellations included, once the state is settled.
    std::exception_ptr failure;
    try {
        std::vector<Engine::Task<void>> parts;
        parts.push_back(LoadChartPart(std::move(chart), run.token));
        parts.push_back(LoadAudioPart(std::move(audio_clip), run.token));
        co_await Engine::WhenAll(std::move(parts));
        // A cancel that comes after both parts finished must still count, or the run would end as
        // loaded.
        run.token.ThrowIfCancellationRequested();
    } catch (...) {
        failure = std::current_exception();
    }
    EndLoad(run, failure);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Engine::Task<void> GameplayManager::LoadChartAsync(std::unique_ptr<Chart::Chart> chart,
                                                   Engine::CancellationToken token) {
    if (chart == nullptr) {
        throw Engine::ArgumentNullException("chart");
    }
    // Only the chart is marked as loading, so a failure or a replacing load unloads the chart and
    // leaves the audio in place.
    const LoadRun run = BeginLoad(true, false, std::move(token));
    std::exception_ptr failure;
    try {
        co_await LoadChartPart(std::move(chart), run.token);
    } catch (...) {
        failure = std::current_exception();
    }
    EndLoad(run, failure);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Engine::Task<void> GameplayManager::LoadAudioAsync(std::shared_ptr<Engine::AudioClip> audio_clip,
                                                   Engine::CancellationToken token) {
    if (audio_clip == nullptr) {
        throw Engine::ArgumentNullException("audioClip");
    }
    // The counterpart of the chart load: a failed run unloads the audio and keeps the chart.
    const LoadRun run = BeginLoad(false, true, std::move(token));
    std::exception_ptr failure;
    try {
        co_await LoadAudioPart(std::move(audio_clip), run.token);
    } catch (...) {
        failure = std::current_exception();
    }
    EndLoad(run, failure);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void GameplayManager::UnloadChart() {
    ResetClearState();
    if (IChartService* chart = Get(&IGameplayServices::Chart)) {
        chart->Unload();
    }
}

void GameplayManager::UnloadAudio() {
    ResetClearState();
    // A cancelled load must not leave the play busy, so the busy change is raised here too.
    CancelRunningLoad(false, true);
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->Unload();
    }
}

void GameplayManager::StopAll() {
    ResetClearState();
    Pause();
    HidePauseMenu();
    // The cancel precedes the unloads so that a run still in flight meets a cancelled token
    // instead of filling what is about to be emptied. It also ends the busy state.
    CancelRunningLoad(false, true);
    UnloadChart();
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->Unload();
    }
}

void GameplayManager::Resume() {
    // Playback cannot start during a load; whoever loads has to call Resume after the load has
    // ended.
    if (busy_) {
        return;
    }
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->Resume();
    }
}

void GameplayManager::Restart() {
    Pause();
    if (Background::SkyboxFlowController* sky = skybox_flow_.Get()) {
        sky->ResetFlow();
    }
    // Restart begins at the lead-in, not at 0, and the reset clears the last play's banner and
    // menu lock. During a load Resume returns early, so the play is left paused at the start.
    Seek(StartTime(), true);
    Resume();
}

void GameplayManager::Pause() {
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->Pause();
    }
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        // Hit sounds are separate from the music and would ring on if only the audio were paused.
        hit_sounds->StopAll();
    }
}

void GameplayManager::Stop() {
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->Stop();
    }
    // Unlike Restart this goes to chart time 0, skips the lead-in and leaves the sky flow alone.
    Seek(0, true);
}

void GameplayManager::TogglePause() {
    // The audio decides the direction, not the pause menu, whose state is left as it is.
    if (IsAudioPlaying()) {
        Pause();
    } else {
        Resume();
    }
}

// Moves the chart clock. A plain seek changes nothing else; a reset also forgets the clear state,
// hit sounds and particles of the old position. With no audio service there is no clock to move,
// and the reset is skipped as well.
void GameplayManager::Seek(int time_ms, bool reset) {
    IAudioService* audio = Get(&IGameplayServices::Audio);
    if (audio == nullptr) {
        return;
    }
    audio->SeekChart(time_ms, reset);
    if (reset) {
        ResetClearState();
        if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
            hit_sounds->Reset();
        }
        if (IParticleService* particles = Get(&IGameplayServices::Particle)) {
            particles->Clear();
        }
    }
}

void GameplayManager::SetJudgementMode(Judgement::JudgementInputMode mode) {
    if (IJudgementService* judgement = Get(&IGameplayServices::Judgement)) {
        judgement->SetMode(mode);
    }
}

void GameplayManager::SetSongInfo(std::string_view title, std::string_view difficulty) {
    if (IMetadataService* metadata = Get(&IGameplayServices::Metadata)) {
        metadata->SetTexts(title, difficulty);
    }
}

void GameplayManager::SetCover(Engine::Sprite* cover) {
    if (IMetadataService* metadata = Get(&IGameplayServices::Metadata)) {
        metadata->SetCover(cover);
    }
}

void GameplayManager::RebuildChart() {
    IChartService* chart = Get(&IGameplayServices::Chart);
    if (chart != nullptr && chart->Chart() != nullptr) {
        chart->Build();
    }
}

void GameplayManager::TickClock() {
    if (IAudioService* audio = Get(&IGameplayServices::Audio)) {
        audio->TickClock();
    }
}

// Shows a moment without playing it: camera, chart and sky follow the time, but no input is read,
// nothing is judged and the tutorial does not advance.
void GameplayManager::DisplayAt(int time_ms) {
    if (ICameraService* camera = Get(&IGameplayServices::Camera)) {
        camera->UpdateAt(time_ms);
    }
    if (IsChartLoaded()) {
        // The service can be used unchecked because IsChartLoaded has just found it.
        Get(&IGameplayServices::Chart)->DisplayAt(time_ms);
    }
    UpdateSkyAt(time_ms);
}

// One frame of play, in a fixed order: camera, input feedback, display, judging, clear check, then
// particles and hit sounds. With no chart loaded only the camera moves.
void GameplayManager::UpdateAt(int time_ms) {
    if (ICameraService* camera = Get(&IGameplayServices::Camera)) {
        camera->UpdateAt(time_ms);
    }
    if (!IsChartLoaded()) {
        return;
    }
    if (IInputFeedbackService* feedback = Get(&IGameplayServices::InputFeedback)) {
        feedback->Tick();
    }
    DisplayChartAt(time_ms);
    Get(&IGameplayServices::Chart)->JudgeAt(time_ms);
    if (IJudgementService* judgement = Get(&IGameplayServices::Judgement)) {
        judgement->Tick(time_ms);
    }
    // Checked after judging, so the frame that judges the last note can already clear the play.
    // Paused audio never starts the banner from here.
    if (IsAudioPlaying()) {
        ClearCheck();
    }
    // Particles and hit sounds tick last, so whatever this frame's judging triggered is already
    // there.
    if (IParticleService* particles = Get(&IGameplayServices::Particle)) {
        particles->Tick();
    }
    if (IHitSoundService* hit_sounds = Get(&IGameplayServices::HitSound)) {
        hit_sounds->Tick();
    }
}

// Also the callback handed to the pause menu, which can call it outside UpdateAt; hence its own
// check that a chart is loaded. The camera is left to the caller.
void GameplayManager::DisplayChartAt(int time_ms) {
    if (IChartService* chart = Get(&IGameplayServices::Chart); chart != nullptr && chart->IsLoaded()) {
        chart->DisplayAt(time_ms);
    }
    UpdateSkyAt(time_ms);
    if (Tutorial::TutorialDirector* tutorial = tutorial_.Get()) {
        tutorial->UpdateAt(time_ms);
    }
}

void GameplayManager::UpdateSkyAt(int time_ms) {
    Background::SkyboxFlowController* sky = skybox_flow_.Get();
    if (sky == nullptr) {
        return;
    }
    IScoreService* score = Get(&IGameplayServices::Score);
    // With no score service the health counts as 1.0, and both blood values are derived from that.
    const float health = score != nullptr ? score->Health() : 1.0f;
    sky->UpdateFlow(static_cast<float>(time_ms));
    sky->SetBlood(Runtime::GameplayConstants::BloodLevel(health));
    sky->SetBloodGray(BloodGray(health));
}

void GameplayManager::Update() {
    // The banner runs on unscaled time, so it finishes while the game clock is stopped.
    if (Clear::GameplayClearAnimation* clear = clear_animation_.Get()) {
        clear->Advance(Engine::Time::UnscaledDeltaTime());
    }
    if (!AreServicesReady()) {
        return;
    }
    if (IsPlayable()) {
        // The clock has to tick before CurrentTime is read, or the frame would display and judge
        // at the previous time.
        TickClock();
        const int time_ms = CurrentTime();
        Pause::PauseMenuController* menu = pause_menu_.Get();
        // The menu is ticked in every playable frame, open or not, and a true result keeps the
        // frame away from UpdateAt. With no menu attached the play always runs on.
        if (menu == nullptr || !menu->Tick(time_ms, Duration())) {
            UpdateAt(time_ms);
            return;
        }
        // While the menu is open touches are still drained and the judgement service ticks, but
        // nothing is displayed or judged at the play's own time.
        if (IInputFeedbackService* feedback = Get(&IGameplayServices::InputFeedback)) {
            feedback->Tick();
        }
        if (IJudgementService* judgement = Get(&IGameplayServices::Judgement)) {
            judgement->Tick(time_ms);
        }
        return;
    }
    // Reached while a load is busy or something needed is missing. Only the camera is kept up to
    // date, at time 0 if there is no audio service.
    if (ICameraService* camera = Get(&IGameplayServices::Camera)) {
        camera->UpdateAt(CurrentTime());
    }
}

void GameplayManager::OnDestroy() {
    // A running load is cancelled and its parts unloaded, and the busy event is raised so that
    // listeners are not left waiting on a manager that is gone.
    CancelRunningLoad(true, true);
    // A newer manager may already be the current one and must keep its place.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

}  // namespace Lumivane::Gameplay
