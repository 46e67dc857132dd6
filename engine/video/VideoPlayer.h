#pragma once

// Plays the pictures of a local video file into a texture, for backgrounds: Prepare opens the
// file and decodes its first picture on a worker thread (VideoDecodeWorker); the player's next
// Update joins that preparation, so a video prepares on the same frame in every run. Playing,
// its clock follows the engine's unscaled time and each Update shows the latest picture due at
// the clock, uploaded as RGBA into Texture(); a target image gets a sprite over that texture
// when the video is prepared. A looping video starts again after its last picture. Sound is not
// played.
//
// Failures (no URL, a URL that is not a local file, a missing or unreadable file, a stream that
// breaks while playing) raise ErrorReceived with a message naming the file and the reason, stop
// the player and never throw out of it. Frames are shown without heap allocation.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace Engine {

class VideoDecodeWorker;

class VideoPlayer final : public Component {
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    // A path, or a file:// URL, of a local video file. Read by the next Prepare.
    const std::string& Url() const { return url_; }
    void SetUrl(std::string url) { url_ = std::move(url); }
    bool IsLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    // On (the default), the clock starts at the first picture shown; off, it starts when Play is
    // called, so pictures that came due while preparing are skipped.
    bool WaitForFirstFrame() const { return wait_for_first_frame_; }
    void SetWaitForFirstFrame(bool wait) { wait_for_first_frame_ = wait; }
    // FrameReady is raised only while this is on (off by default).
    bool SendFrameReadyEvents() const { return send_frame_ready_events_; }
    void SetSendFrameReadyEvents(bool send) { send_frame_ready_events_ = send; }
    // The image that shows the video; it gets its sprite when the video is prepared.
    void SetTargetImage(Image* image) { target_image_ = image; }

    // Starts preparing from the URL (again, when prepared before). PrepareCompleted or
    // ErrorReceived follows at the next Update.
    void Prepare();
    // Plays from the start, preparing first when needed.
    void Play();
    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    // Seconds on the player's clock since the start of playback.
    double ClockSeconds() const { return clock_; }
    // The index of the picture shown, counted across loops; -1 before the first.
    std::int64_t Frame() const { return frame_; }
    // The pictures, once prepared; null before.
    Texture2D* Texture() const { return texture_.Get(); }

    Event<VideoPlayer&> PrepareCompleted;
    Event<VideoPlayer&, const std::string&> ErrorReceived;
    Event<VideoPlayer&, std::int64_t> FrameReady;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void FinishPreparing();
    void ShowDueFrame();
    void Fail(const std::string& message);
    void ReleaseTexture();

    std::string url_;
    bool looping_ = false;
    bool wait_for_first_frame_ = true;
    bool send_frame_ready_events_ = false;
    WeakHandle<Image> target_image_;

    std::unique_ptr<VideoDecodeWorker> worker_;
    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool started_ = false;
    double play_requested_at_ = 0.0;
    double clock_ = 0.0;
    std::int64_t frame_ = -1;
    WeakHandle<Texture2D> texture_;
    WeakHandle<Sprite> sprite_;
};

}  // namespace Engine
