/*
 * Drives a decode worker from the component's Update and copies due pictures into a texture.
 * Prepare starts the worker, the next Update waits for its first picture and creates the texture
 * and sprite, and further Updates advance the clock and upload. The flags preparing_, prepared_,
 * playing_ and started_ carry this state between calls. Errors pass through Fail, which drops the
 * worker before listeners are told.
 */
#include "engine/video/VideoPlayer.h"

#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecodeWorker.h"

namespace Engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    // Destroying the old worker joins its thread, so this can wait for a picture that is still
    // being decoded.
    worker_.reset();
    preparing_ = prepared_ = started_ = false;
    frame_ = -1;
    clock_ = 0.0;
    std::string_view path = url_;
    if (path.starts_with(kFileScheme))
        path.remove_prefix(kFileScheme.size());
    // Reported at the next Update, like every other failure to prepare.
    if (path.empty() || path.find("://") != std::string_view::npos) {
        // Preparing without a worker marks an unusable URL; FinishPreparing turns it into an
        // error.
        preparing_ = true;
        return;
    }
    worker_ = std::make_unique<VideoDecodeWorker>(std::string(path), looping_);
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!prepared_ && !preparing_)
        Prepare();
    playing_ = true;
    // Makes the next shown frame set the clock anew instead of advancing it.
    started_ = false;
    play_requested_at_ = Time::UnscaledTime();
}

void VideoPlayer::Update() {
    // Preparation comes first, so a video already asked to play, or started by a PrepareCompleted
    // listener, shows its first picture in this same Update.
    if (preparing_)
        FinishPreparing();
    if (playing_ && prepared_)
        ShowDueFrame();
}

void VideoPlayer::FinishPreparing() {
    preparing_ = false;
    if (worker_ == nullptr) {
        Fail(url_.empty() ? "No video URL is set." : "Only local video files can be played: " + url_);
        return;
    }
    std::string error;
    if (!worker_->WaitUntilPrepared(error)) {
        Fail(error);
        return;
    }
    Texture2D* texture = texture_.Get();
    // A texture of the right size is kept across preparations, and the sprite over it with it.
    if (texture == nullptr || texture->Width() != worker_->Width() ||
        texture->Height() != worker_->Height()) {
        ReleaseTexture();
        const std::string name = GetGameObject().Name() + " Video";
        texture = &Texture2D::Create(name, worker_->Width(), worker_->Height());
        texture_ = texture;
        sprite_ = &Sprite::Create(
            name, texture,
            Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
            {0.5f, 0.5f});
    }
    if (Image* image = target_image_.Get())
        image->SetSprite(sprite_.Get());
    prepared_ = true;
    PrepareCompleted.Raise(*this);
}

void VideoPlayer::ShowDueFrame() {
    if (!started_) {
        started_ = true;
        // If Play was called at 10.0 s and this Update runs at 10.5 s, the clock starts at 0 when
        // waiting for the first frame and at 0.5 otherwise.
        clock_ = wait_for_first_frame_ ? 0.0 : Time::UnscaledTime() - play_requested_at_;
    } else {
        clock_ += Time::UnscaledDeltaTime();
    }
    const VideoFrame* frame = worker_->TakeDue(clock_);
    if (frame != nullptr) {
        if (Texture2D* texture = texture_.Get()) {
            texture->SetPixels(frame->pixels);
            texture->Apply();
        }
        frame_ = frame->index;
        if (send_frame_ready_events_)
            FrameReady.Raise(*this, frame_);
    }
    if (std::optional<std::string> failure = worker_->Failure()) {
        // The failure text is a copy, so it outlives the worker that Fail destroys.
        Fail(*failure);
    } else if (worker_->Ended()) {
        // Checked after the upload, so the last picture is already in the texture when playback
        // stops.
        playing_ = false;
    }
}

void VideoPlayer::Fail(const std::string& message) {
    worker_.reset();
    prepared_ = playing_ = false;
    Log::Warning("Video error: " + message, this);
    ErrorReceived.Raise(*this, message);
}

void VideoPlayer::OnDestroy() {
    worker_.reset();
    ReleaseTexture();
}

void VideoPlayer::ReleaseTexture() {
    // The sprite goes before the texture it draws from. Either handle may already be empty.
    if (Sprite* sprite = sprite_.Get())
        Object::DestroyImmediate(*sprite);
    if (Texture2D* texture = texture_.Get())
        Object::DestroyImmediate(*texture);
}

}  // namespace Engine
