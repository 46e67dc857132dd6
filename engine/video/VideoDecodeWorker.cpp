/*
 * Runs a decoder on a background thread that fills a ring of picture slots, while the owner takes
 * pictures out by time. One mutex guards the ring's counters and the state flags, and one
 * condition variable signals changes both ways, which is why each wait rechecks its own condition.
 * Pixels are written outside the lock, into a slot that neither the ring nor the taker holds.
 */
#include "engine/video/VideoDecodeWorker.h"

#include <exception>

#include "engine/video/VideoDecoder.h"

namespace Engine {

// thread_ is the last member declared, so the thread starts only after everything Run touches has
// been constructed.
VideoDecodeWorker::VideoDecodeWorker(std::filesystem::path path, bool looping)
    : looping_(looping), thread_([this, path = std::move(path)] { Run(path); }) {}

VideoDecodeWorker::~VideoDecodeWorker() {
    {
        // Setting the flag under the lock keeps the worker from missing it between its check and
        // its wait. A picture being decoded is finished before the join returns.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool VideoDecodeWorker::WaitUntilPrepared(std::string& error) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return prepared_ || finished_; });
    if (!prepared_)
        error = failure_.value_or("The video stopped before its first picture.");
    return prepared_;
}

const VideoFrame* VideoDecodeWorker::TakeDue(double seconds) {
    std::unique_lock lock(mutex_);
    taken_.reset();
    const VideoFrame* due = nullptr;
    while (true) {
        changed_.wait(lock, [&] { return count_ > 0 || finished_; });
        // With pictures at 0, 0.04 and 0.08 and a clock of 0.05, the loop takes the first two,
        // returns the one at 0.04 and leaves 0.08 in the ring.
        if (count_ == 0 || slots_[first_].seconds > seconds)
            break;
        // Taking a later picture in the same call hands the earlier one back.
        taken_ = first_;
        due = &slots_[first_];
        first_ = (first_ + 1) % kSlots;
        --count_;
        changed_.notify_all();
    }
    return due;
}

bool VideoDecodeWorker::Ended() {
    std::lock_guard lock(mutex_);
    return finished_ && count_ == 0;
}

std::optional<std::string> VideoDecodeWorker::Failure() {
    std::lock_guard lock(mutex_);
    return failure_;
}

void VideoDecodeWorker::Run(std::filesystem::path path) {
    try {
        VideoDecoder decoder(path);
        // Sized before the first picture is announced; the main thread reads them only after.
        width_ = decoder.Width();
        height_ = decoder.Height();
        slots_.resize(kSlots);
        for (VideoFrame& slot : slots_)
            slot.pixels.resize(static_cast<std::size_t>(width_) * height_);
        Decode(decoder);
    } catch (const std::exception& error) {
        // Stored before finished_ is set, so a waiter woken by the end already finds the reason.
        std::lock_guard lock(mutex_);
        failure_ = error.what();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void VideoDecodeWorker::Decode(VideoDecoder& decoder) {
    double pass_start = 0.0;
    double pass_end = 0.0;
    std::int64_t index = 0;
    std::int64_t pass_first_index = 0;
    while (true) {
        std::size_t slot;
        {
            std::unique_lock lock(mutex_);
            // The taken slot counts as occupied because the caller still reads it. With 3 slots,
            // slot 0 taken and slot 1 queued, first_ is 1 and count_ is 1, so slot 2 is filled
            // next.
            changed_.wait(lock, [&] { return stopping_ || count_ + (taken_ ? 1 : 0) < kSlots; });
            if (stopping_)
                return;
            slot = (first_ + count_) % kSlots;
        }
        // The free slot belongs to this thread until it is counted into the ring.
        VideoFrame& frame = slots_[slot];
        double seconds = 0.0;
        if (!decoder.DecodeNext(frame.pixels, seconds)) {
            // A pass without pictures would loop for ever.
            if (!looping_ || index == pass_first_index)
                return;
            decoder.Rewind();
            pass_start = pass_end;
            pass_first_index = index;
            continue;
        }
        frame.seconds = pass_start + seconds;
        frame.index = index++;
        // The next pass starts where the last picture stops showing, not where it begins: a last
        // picture at 3.96 s lasting 0.04 s makes the next pass start at 4 s.
        pass_end = std::max(pass_end, frame.seconds + decoder.FrameDuration());
        {
            std::lock_guard lock(mutex_);
            ++count_;
            prepared_ = true;
        }
        changed_.notify_all();
    }
}

}  // namespace Engine
