// FFmpeg reads and decodes the excerpt through a custom I/O context over the descriptor;
// Chromaprint turns the mono samples into sub-fingerprints as they come.
#include "sound/ExcerptPrint.h"

#include "finder/SoundComparison.h"

extern "C" {
#include <chromaprint.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace sorrel {

namespace {

// Chromaprint works at this rate; giving it that saves its own resampling.
constexpr int printRate = 11025;
constexpr int ioBufferSize = 32 * 1024;
// A peak below this (of 32767) counts as silence: its print would be noise of the codec.
constexpr int silencePeak = 64;

// The state behind the I/O callbacks. The position is kept here rather than in the descriptor,
// because readInput uses pread, which neither uses nor moves the descriptor's own offset.
struct FileInput {
    int fd;
    int64_t position = 0;
    int64_t size = 0;
    const std::atomic<bool>* stop;
};

int readInput(void* opaque, uint8_t* buffer, int size)
{
    auto* input = static_cast<FileInput*>(opaque);
    const ssize_t got = ::pread(input->fd, buffer, static_cast<size_t>(size), input->position);
    if (got < 0)
        return AVERROR(errno);
    if (got == 0)
        return AVERROR_EOF;
    input->position += got;
    return static_cast<int>(got);
}

int64_t seekInput(void* opaque, int64_t offset, int whence)
{
    auto* input = static_cast<FileInput*>(opaque);
    // AVSEEK_FORCE is a flag that may be mixed into whence, so it is masked out before the cases
    // are compared. AVSEEK_SIZE asks for the length and must leave the position alone.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return input->size;
    case SEEK_SET:
        input->position = offset;
        break;
    case SEEK_CUR:
        input->position += offset;
        break;
    case SEEK_END:
        input->position = input->size + offset;
        break;
    default:
        return -1;
    }
    return input->position;
}

// FFmpeg polls this during blocking work; a result of 1 makes it give up with an error.
int interrupted(void* opaque)
{
    return static_cast<const std::atomic<bool>*>(opaque)->load() ? 1 : 0;
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
// FFmpeg may have replaced the buffer it was given, so the one to free is io->buffer and not the
// pointer from av_malloc. It goes first, since freeing the context does not free it.
struct IoCloser {
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PrinterCloser {
    void operator()(ChromaprintContext* context) const { chromaprint_free(context); }
};

std::string errorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

} // namespace

// Opens the container, picks one audio stream and passes its decoded frames through feed, which
// resamples them for Chromaprint until enough samples are in or the file ends. Failures come back
// as a reading with its problem set. The owners are declared in order of dependence, so that
// format is destroyed before the io it reads from.
SoundReading excerptPrint(int fd, const std::atomic<bool>& stop, int seconds)
{
    // This setting holds for the whole process, not just for this call.
    av_log_set_level(AV_LOG_QUIET);
    // A stop interrupts FFmpeg's own reading too, which then fails: say why.
    const auto failed = [&stop](std::string problem) {
        SoundReading reading;
        reading.problem = stop ? "cancelled" : std::move(problem);
        return reading;
    };
    if (stop)
        return failed("cancelled");
    FileInput input{fd, 0, 0, &stop};
    // The seek leaves the descriptor's offset at the end, which does not matter to pread. A
    // descriptor that cannot seek gives -1 and ends here too.
    input.size = ::lseek(fd, 0, SEEK_END);
    if (input.size <= 0)
        return failed("the file is empty");

    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferSize));
    if (!buffer)
        return failed("out of memory");
    std::unique_ptr<AVIOContext, IoCloser> io(
        avio_alloc_context(buffer, ioBufferSize, 0, &input, readInput, nullptr, seekInput));
    if (!io) {
        av_free(buffer);
        return failed("out of memory");
    }
    AVFormatContext* opening = avformat_alloc_context();
    if (!opening)
        return failed("out of memory");
    opening->pb = io.get();
    opening->flags |= AVFMT_FLAG_CUSTOM_IO;
    opening->interrupt_callback = {interrupted, const_cast<std::atomic<bool>*>(&stop)};
    // avformat_open_input frees the context itself when it fails, so opening stays a raw pointer
    // until it has succeeded; an owner set up earlier would free it twice.
    if (const int error = avformat_open_input(&opening, nullptr, nullptr, nullptr); error < 0)
        return failed("not a readable audio file (" + errorText(error) + ")");
    std::unique_ptr<AVFormatContext, FormatCloser> format(opening);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return failed("no audio found in the file");

    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return failed("no audio stream that can be decoded");
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    if (!decoder ||
        avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return failed("the audio cannot be decoded");

    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* resampling = nullptr;
    // Whatever the stream's own layout, sample format and rate are, what comes out is 16-bit mono
    // at printRate, the form that chromaprint_start is told to expect below.
    if (swr_alloc_set_opts2(&resampling, &mono, AV_SAMPLE_FMT_S16, printRate, &decoder->ch_layout,
                            decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampling) < 0) {
        swr_free(&resampling);
        return failed("the audio cannot be converted");
    }
    std::unique_ptr<SwrContext, ResamplerCloser> resampler(resampling);

    std::unique_ptr<ChromaprintContext, PrinterCloser> printer(
        chromaprint_new(CHROMAPRINT_ALGORITHM_DEFAULT));
    if (!printer || !chromaprint_start(printer.get(), printRate, 1))
        return failed("the fingerprinter cannot start");

    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    // For the default 45 seconds this is 45 * 11025 = 496125 samples; the widening keeps a large
    // seconds from overflowing int.
    const int64_t wanted = static_cast<int64_t>(seconds) * printRate;
    int64_t fed = 0;
    int peak = 0;
    int decodeErrors = 0;
    std::vector<int16_t> samples;
    const auto feed = [&](const uint8_t** data, int count) {
        const int room = swr_get_out_samples(resampler.get(), count);
        if (room <= 0)
            return;
        samples.resize(static_cast<size_t>(room));
        auto* out = reinterpret_cast<uint8_t*>(samples.data());
        const int got = swr_convert(resampler.get(), &out, room, data, count);
        if (got <= 0)
            return;
        // Cuts the last block to the excerpt: with 496000 samples fed of 496125 and 400 converted,
        // only 125 are taken.
        const int take = static_cast<int>(std::min<int64_t>(got, wanted - fed));
        for (int i = 0; i < take; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[static_cast<size_t>(i)])));
        chromaprint_feed(printer.get(), samples.data(), take);
        fed += take;
    };
    bool ended = false;
    while (fed < wanted && !ended) {
        if (stop)
            return failed("cancelled");
        const int read = av_read_frame(format.get(), packet.get());
        // Any failed read, not only the end of the file, ends the loop. The null packet makes the
        // decoder give out the frames it still holds, which the inner loop then collects.
        if (read < 0) {
            ended = true;
            avcodec_send_packet(decoder.get(), nullptr); // drain
        } else {
            // A packet of another stream, such as a picture, is released and skipped. A packet the
            // decoder refuses is only counted, so one damaged spot does not end the reading.
            const bool ours = packet->stream_index == stream;
            if (ours && avcodec_send_packet(decoder.get(), packet.get()) < 0)
                ++decodeErrors;
            av_packet_unref(packet.get());
            if (!ours)
                continue;
        }
        while (fed < wanted) {
            // One packet can yield several frames or none. EAGAIN means that the decoder wants
            // another packet, AVERROR_EOF that draining is done.
            const int received = avcodec_receive_frame(decoder.get(), frame.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                break;
            if (received < 0) {
                ++decodeErrors;
                break;
            }
            feed(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
            av_frame_unref(frame.get());
        }
    }
    if (fed == 0)
        return failed(decodeErrors > 0 ? "the audio cannot be decoded" : "the file holds no audio");
    if (!chromaprint_finish(printer.get()))
        return failed("the fingerprinter failed");
    if (peak < silencePeak)
        return failed("silent");

    uint32_t* raw = nullptr;
    int size = 0;
    if (!chromaprint_get_raw_fingerprint(printer.get(), &raw, &size) || !raw)
        return failed("the fingerprinter failed");
    SoundReading reading;
    // Measured from the samples fed, not from the file's header: 330750 samples give 30000 ms.
    reading.milliseconds = fed * 1000 / printRate;
    reading.print.assign(raw, raw + size);
    // Chromaprint allocated the array, so Chromaprint frees it, after the copy.
    chromaprint_dealloc(raw);
    if (reading.print.size() < minimumSoundOverlap)
        return failed("too short to compare");
    return reading;
}

} // namespace sorrel
