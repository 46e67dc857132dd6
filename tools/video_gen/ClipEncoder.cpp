/*
 * Encodes a fixed run of rendered pictures into an MP4 file. Write sets up the container, the
 * encoder and the stream, and only then writes the header; each picture is copied into one reused
 * frame and passed to Drain, which moves finished packets to the file. A last Drain without a
 * frame empties the encoder before the trailer. Owning pointers release what was set up on every
 * early return.
 */
#include "tools/video_gen/ClipEncoder.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace Tools {
namespace {

struct FormatDeleter {
    void operator()(AVFormatContext* format) const {
        // avformat_free_context does not close pb, so it is closed first; it is still null when
        // Write fails before avio_open.
        if (format->pb != nullptr)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};
struct CodecDeleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

std::string Describe(const char* what, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

// Sends one frame (null: the end) and writes every packet the encoder gives back.
int Drain(AVCodecContext& codec,
          AVFormatContext& format,
          AVStream& stream,
          AVFrame* frame,
          AVPacket& packet) {
    int result = avcodec_send_frame(&codec, frame);
    while (result >= 0) {
        result = avcodec_receive_packet(&codec, &packet);
        // EAGAIN means the encoder wants another frame and EOF that it is fully flushed, so both
        // count as success; one frame may yield no packet at all.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return 0;
        if (result < 0)
            return result;
        // The muxer may replace the stream's time base while writing the header, so timestamps are
        // converted here. With a stream time base of 1/15360, frame 1 becomes 512.
        av_packet_rescale_ts(&packet, codec.time_base, stream.time_base);
        packet.stream_index = stream.index;
        // Takes over the packet's data and leaves it blank, so the same packet can serve the next
        // receive.
        result = av_interleaved_write_frame(&format, &packet);
    }
    return result;
}

}  // namespace

bool ClipEncoder::Write(const std::filesystem::path& path, std::string& error) {
    AVFormatContext* raw_format = nullptr;
    int result = avformat_alloc_output_context2(&raw_format, nullptr, "mp4", path.c_str());
    if (result < 0) {
        error = Describe("cannot make an MP4 writer", result);
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatDeleter> format(raw_format);
    format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) {
        error = "this libavcodec has no MPEG-4 encoder";
        return false;
    }
    std::unique_ptr<AVCodecContext, CodecDeleter> codec(avcodec_alloc_context3(encoder));
    codec->width = MovingLight::kWidth;
    codec->height = MovingLight::kHeight;
    codec->time_base = {1, MovingLight::kFramesPerSecond};
    codec->framerate = {MovingLight::kFramesPerSecond, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = MovingLight::kFramesPerSecond;
    codec->max_b_frames = 0;
    codec->thread_count = 1;
    // QSCALE selects a constant quantiser instead of a bit rate; global_quality carries it in
    // lambda units, so the value below means quantiser 3.
    codec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * 3;
    // MP4 keeps the codec headers in the container rather than in the packets, and the encoder has
    // to know this before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((result = avcodec_open2(codec.get(), encoder, nullptr)) < 0) {
        error = Describe("cannot open the MPEG-4 encoder", result);
        return false;
    }
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    // Copied after avcodec_open2, so the headers the encoder made on opening reach the stream.
    if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0) {
        error = "cannot add the video stream";
        return false;
    }
    stream->time_base = codec->time_base;
    if ((result = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
        error = Describe("cannot create the file", result);
        return false;
    }
    if ((result = avformat_write_header(format.get(), nullptr)) < 0) {
        error = Describe("cannot write the MP4 header", result);
        return false;
    }

    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        error = "cannot allocate a picture";
        return false;
    }
    for (int index = 0; index < MovingLight::kFrameCount; ++index) {
        // The encoder may still hold a reference to the previous picture's buffer; in that case
        // the frame gets its own copy, so the writes below cannot alter it.
        if (av_frame_make_writable(frame.get()) < 0) {
            error = "cannot write into the picture";
            return false;
        }
        const MovingLight::Planes planes = MovingLight::Render(index);
        const std::vector<std::uint8_t>* sources[3] = {&planes.y, &planes.u, &planes.v};
        for (int plane = 0; plane < 3; ++plane) {
            const int width = plane == 0 ? MovingLight::kWidth : MovingLight::kWidth / 2;
            const int height = plane == 0 ? MovingLight::kHeight : MovingLight::kHeight / 2;
            // Copied row by row because linesize may exceed the width through alignment padding,
            // while the source planes are packed.
            for (int row = 0; row < height; ++row) {
                std::copy_n(sources[plane]->data() + static_cast<std::size_t>(row) * width, width,
                            frame->data[plane] + static_cast<std::ptrdiff_t>(row) * frame->linesize[plane]);
            }
        }
        // Counted in the codec's time base of 1/30 s, so index 30 is shown at one second.
        frame->pts = index;
        if ((result = Drain(*codec, *format, *stream, frame.get(), *packet)) < 0) {
            error = Describe("cannot encode a frame", result);
            return false;
        }
    }
    if ((result = Drain(*codec, *format, *stream, nullptr, *packet)) < 0 ||
        (result = av_write_trailer(format.get())) < 0) {
        error = Describe("cannot finish the file", result);
        return false;
    }
    return true;
}

}  // namespace Tools
