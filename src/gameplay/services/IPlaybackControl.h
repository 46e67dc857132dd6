#pragma once

// Control of the song's playback as the play controller, the pause menu and the chart service see
// it. Times are integer milliseconds; chart time is song time minus the offset. Main thread only.

namespace Lumivane::Gameplay {

class IPlaybackControl {
  public:
    virtual ~IPlaybackControl() = default;

    virtual int Length() const = 0;
    virtual int SongTime() const = 0;
    virtual void SeekAndResync(int song_time_ms) = 0;
    virtual int ChartTime() const = 0;
    virtual void SeekToChartTime(int chart_time_ms) = 0;
    virtual int Offset() const = 0;
    virtual void SetOffset(int offset_ms) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek(int song_time_ms) = 0;
    virtual void Play() = 0;
};

}  // namespace Lumivane::Gameplay
