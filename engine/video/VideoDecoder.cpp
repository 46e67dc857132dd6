/*
 * Wraps the FFmpeg libraries as a pull-style picture source. The constructor opens the file, picks
 * a video stream and opens its decoder; DecodeNext then feeds packets until a picture comes out,
 * and converts it into the caller's buffer. Library error codes become exceptions that carry the
 * file name. All library objects live in State, so they are released together however construction
 * ends.
 */
#include "engine/video/VideoDecoder.h"

#include <string>

#include "engine/base/Exceptions.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Engine {
namespace {

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Owns the library objects. Its free functions accept null pointers, so a constructor that throws
// halfway still releases exactly what it had created.
struct VideoDecoder::State {
    std::string name;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    double time_base = 0.0;
    // Stays at a thirtieth of a second when the stream gives no usable frame rate.
    double frame_duration = 1.0 / 30.0;
    // Timestamp of the first picture that has one, subtracted from later ones. It is kept across
    // Rewind, so each pass counts from the same origin.
    std::int64_t first_pts = AV_NOPTS_VALUE;
    // True once the end of the file was read and the decoder is only giving out the pictures it
    // still holds.
    bool draining = false;

    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    [[noreturn]] void Fail(const std::string& what, int code) const {
        throw InvalidDataException(what + " " + name + ": " + Reason(code));
    }
};

VideoDecoder::VideoDecoder(const std::filesystem::path& path) : state_(std::make_unique<State>()) {
    // Failures reach the caller as exceptions with the reason; the library's own lines would only
    // repeat them on standard error.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    State& s = *state_;
    s.name = path.string();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure this call frees the context and nulls the pointer, so State's destructor has
    // nothing left to close.
    int result = avformat_open_input(&s.format, s.name.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        // These codes mean that the path itself could not be opened; other errors are treated as
        // bad content.
        if (result == AVERROR(ENOENT) || result == AVERROR(EACCES) || result == AVERROR(EISDIR))
            throw IOException("Cannot open video " + s.name + ": " + Reason(result));
        s.Fail("Cannot read video", result);
    }
    if ((result = avformat_find_stream_info(s.format, nullptr)) < 0)
        s.Fail("Cannot read video", result);
    const AVCodec* decoder = nullptr;
    // Also selects the decoder; a stream with no available decoder is reported as a negative
    // result, so decoder is set after the check.
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0)
        s.Fail("No video stream in", s.stream);
    const AVStream& stream = *s.format->streams[s.stream];
    s.time_base = av_q2d(stream.time_base);
    const AVRational rate = av_guess_frame_rate(s.format, s.format->streams[s.stream], nullptr);
    // The inverse of the rate is the duration: 25/1 gives 0.04 s. A zero numerator or denominator
    // would make the division meaningless.
    if (rate.num > 0 && rate.den > 0)
        s.frame_duration = av_q2d(av_inv_q(rate));
    s.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(s.codec, stream.codecpar);
    s.codec->thread_count = 1;
    s.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    if ((result = avcodec_open2(s.codec, decoder, nullptr)) < 0)
        s.Fail("Cannot decode video", result);
    if (s.codec->width < 1 || s.codec->height < 1)
        throw InvalidDataException("Video without a picture size: " + s.name);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
}

// Defined here because unique_ptr needs the complete State to delete it.
VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return state_->codec->width;
}
int VideoDecoder::Height() const {
    return state_->codec->height;
}
double VideoDecoder::FrameDuration() const {
    return state_->frame_duration;
}

bool VideoDecoder::DecodeNext(std::span<Color32> pixels, double& seconds) {
    State& s = *state_;
    // The cast makes the multiplication run in size_t, so a large picture does not overflow int.
    if (pixels.size() != static_cast<std::size_t>(s.codec->width) * s.codec->height)
        throw ArgumentException("The pixel count does not match the picture size.", "pixels");
    // The decoder is asked for a picture before it is fed, because one packet may yield no picture
    // or several. EAGAIN means that it needs more input.
    while (true) {
        int result = avcodec_receive_frame(s.codec, s.frame);
        if (result == 0)
            break;
        if (result == AVERROR_EOF)
            return false;
        if (result != AVERROR(EAGAIN))
            s.Fail("Cannot decode video", result);
        if (s.draining)
            return false;
        result = av_read_frame(s.format, s.packet);
        if (result == AVERROR_EOF) {
            s.draining = true;
            // A null packet starts draining: codecs that reorder pictures hold some back, and
            // without this the last ones would be lost.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (result < 0)
            s.Fail("Cannot read video", result);
        // Packets of other streams, such as sound, are read and dropped.
        if (s.packet->stream_index == s.stream)
            result = avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        if (result < 0 && result != AVERROR(EAGAIN))
            s.Fail("Cannot decode video", result);
    }
    const int width = s.codec->width, height = s.codec->height;
    // The caller's buffer was checked against the codec's size, so a picture of another size
    // cannot be converted into it as it stands.
    if (s.frame->width != width || s.frame->height != height)
        throw InvalidDataException("The picture size changes inside video " + s.name);
    // The context is reused while size and pixel format stay the same, and rebuilt when the format
    // changes.
    s.scaler = sws_getCachedContext(
        s.scaler, width, height, static_cast<AVPixelFormat>(s.frame->format), width, height, AV_PIX_FMT_RGBA,
        SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (s.scaler == nullptr)
        throw InvalidDataException("Cannot convert the pictures of video " + s.name);
    // Writing from the last row upwards puts the top row last, as textures keep it.
    const int stride = width * 4;
    // For a 2 x 3 picture the stride is 8 bytes: writing starts at byte 16 and steps back to 8 and
    // then 0.
    std::uint8_t* rows[4] = {reinterpret_cast<std::uint8_t*>(pixels.data()) +
                             static_cast<std::ptrdiff_t>(height - 1) * stride};
    int strides[4] = {-stride};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, height, rows, strides);
    const std::int64_t pts = s.frame->best_effort_timestamp;
    if (s.first_pts == AV_NOPTS_VALUE && pts != AV_NOPTS_VALUE)
        s.first_pts = pts;
    // With a time base of 1/12800 and a first timestamp of 1024, a picture stamped 1536 is at 512
    // / 12800 = 0.04 s.
    seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts - s.first_pts) * s.time_base;
    av_frame_unref(s.frame);
    return true;
}

void VideoDecoder::Rewind() {
    State& s = *state_;
    // The backward flag lands on a keyframe at or before the start time, since decoding has to
    // begin at one.
    const int result = av_seek_frame(s.format, s.stream,
                                     s.format->streams[s.stream]->start_time == AV_NOPTS_VALUE
                                         ? 0
                                         : s.format->streams[s.stream]->start_time,
                                     AVSEEK_FLAG_BACKWARD);
    if (result < 0)
        s.Fail("Cannot rewind video", result);
    // A drained decoder keeps reporting the end until it is flushed; this also drops pictures left
    // from before the seek.
    avcodec_flush_buffers(s.codec);
    s.draining = false;
}

}  // namespace Engine
