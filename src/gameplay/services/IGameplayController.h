#pragma once

// The play controls as the play flow, the pause menu and the preview loader see them: state of the
// play, its settings, loading chart and song as one cancellable load, and pause, resume, restart and
// seek. Times are chart milliseconds unless named otherwise. Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "gameplay/services/IPlaybackControl.h"
#include "gameplay/services/JudgementInputMode.h"

namespace Engine {
class AudioClip;
class Font;
class Sprite;
}  // namespace Engine

namespace Lumivane::Gameplay::Chart {
struct Chart;
}

namespace Lumivane::Gameplay::Tutorial {
struct TutorialScript;
}

namespace Lumivane::Gameplay {

class IGameplayController {
  public:
    using BusyHandler = std::function<void(bool)>;
    using FailureHandler = std::function<void(std::exception_ptr)>;
    using ExitHandler = std::function<void()>;

    // World units per second of a note at speed multiplier 1.
    static constexpr float kDefaultNoteSpeed = 6.0f;

    virtual ~IGameplayController() = default;

    virtual bool AreServicesReady() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsChartLoaded() const = 0;
    virtual bool IsAudioLoaded() const = 0;
    // Not busy, chart and audio loaded, and the hit sounds ready.
    virtual bool IsPlayable() const = 0;
    virtual bool IsAudioPlaying() const = 0;
    virtual Chart::Chart* Chart() const = 0;
    virtual Engine::AudioClip* AudioClip() const = 0;
    // Song length in ms.
    virtual int SongLength() const = 0;
    // Chart-time length of the song.
    virtual int Duration() const = 0;
    virtual int CurrentTime() const = 0;
    // Where a play starts: at least 2000 ms before chart time 0 and before the chart's OFFSET.
    virtual int StartTime() const = 0;
    virtual float NoteSpeed() const = 0;
    virtual void SetNoteSpeed(float speed) = 0;
    virtual int AudioOffset() const = 0;
    virtual void SetAudioOffset(int offset_ms) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool HitSoundsEnabled() const = 0;
    virtual void SetHitSoundsEnabled(bool enabled) = 0;
    virtual float EffectVolume() const = 0;
    virtual void SetEffectVolume(float volume) = 0;
    virtual bool SyncLinesEnabled() const = 0;
    virtual void SetSyncLinesEnabled(bool enabled) = 0;
    virtual bool NoteEffectsEnabled() const = 0;
    virtual void SetNoteEffectsEnabled(bool enabled) = 0;
    virtual bool PauseAllowed() const = 0;
    virtual void SetPauseAllowed(bool allowed) = 0;
    // A locked pause menu neither opens nor closes (the end of a play locks it).
    virtual bool IsPauseLocked() const = 0;
    virtual void SetPauseLocked(bool locked) = 0;
    virtual bool IsPauseMenuOpen() const = 0;
    virtual bool IsPauseMenuExiting() const = 0;
    virtual Engine::EventHandlerId AddExitRequested(ExitHandler handler) = 0;
    virtual void RemoveExitRequested(Engine::EventHandlerId id) = 0;
    virtual void OpenPauseMenu() = 0;
    virtual void HidePauseMenu() = 0;
    virtual void TogglePauseMenu() = 0;
    virtual IPlaybackControl* Playback() const = 0;
    virtual Engine::EventHandlerId AddBusyChanged(BusyHandler handler) = 0;
    virtual void RemoveBusyChanged(Engine::EventHandlerId id) = 0;
    virtual Engine::EventHandlerId AddLoadFailed(FailureHandler handler) = 0;
    virtual void RemoveLoadFailed(Engine::EventHandlerId id) = 0;
    virtual Engine::Task<void> LoadAsync(std::unique_ptr<Chart::Chart> chart,
                                         std::shared_ptr<Engine::AudioClip> audio_clip,
                                         Engine::CancellationToken token) = 0;
    virtual Engine::Task<void> LoadChartAsync(std::unique_ptr<Chart::Chart> chart,
                                              Engine::CancellationToken token) = 0;
    virtual Engine::Task<void> LoadAudioAsync(std::shared_ptr<Engine::AudioClip> audio_clip,
                                              Engine::CancellationToken token) = 0;
    virtual void CancelLoad() = 0;
    virtual void UnloadChart() = 0;
    virtual void UnloadAudio() = 0;
    virtual void StopAll() = 0;
    virtual void Resume() = 0;
    virtual void Restart() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void TogglePause() = 0;
    virtual void Seek(int time_ms, bool reset) = 0;
    virtual void SetJudgementMode(Judgement::JudgementInputMode mode) = 0;
    virtual void SetSongInfo(std::string_view title, std::string_view difficulty) = 0;
    virtual void SetCover(Engine::Sprite* cover) = 0;
    // Starts the tutorial of the script, or ends any with none; font null keeps the texts' own.
    virtual void SetTutorial(std::shared_ptr<const Tutorial::TutorialScript> script, Engine::Font* font) = 0;
    virtual void RebuildChart() = 0;
    virtual void TickClock() = 0;
    virtual void DisplayAt(int time_ms) = 0;
    virtual void UpdateAt(int time_ms) = 0;
};

}  // namespace Lumivane::Gameplay
