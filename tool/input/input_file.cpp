#include "input/input_file.h"

#include "input/input_limits.h"
#include "input/named_source.h"
#include "report/tool_error.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

extern "C" {
#include <libavutil/dict.h>
#include <libavutil/display.h>
}

namespace tool {
namespace {

void requireReadableFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        throw ToolError("input file not found: " + path, FailureKind::SourceUnreadable);
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw ToolError("input is not a file: " + path, FailureKind::SourceUnreadable);
    }
    if (std::filesystem::file_size(path, error) == 0 && !error) {
        throw ToolError("input file is empty: " + path, FailureKind::NotMedia);
    }
}

AVStream* chooseStream(AVFormatContext* context, AVMediaType type) {
    const int index = av_find_best_stream(context, type, -1, -1, nullptr, 0);
    if (index < 0) {
        return nullptr;
    }
    AVStream* stream = context->streams[index];
    if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0 ||
        avcodec_find_decoder(stream->codecpar->codec_id) == nullptr) {
        return nullptr;
    }
    return stream;
}

// The clockwise quarter turns, in degrees, that the stream's display matrix asks for.
int rotationOf(const AVStream* stream) {
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (data == nullptr || size < 9 * sizeof(int32_t)) {
        return 0;
    }
    // The matrix counts its angle anticlockwise.
    const double angle = -av_display_rotation_get(reinterpret_cast<const int32_t*>(data));
    if (std::isnan(angle)) {
        return 0;
    }
    const long quarters = std::lround(angle / 90.0);
    if (std::abs(angle - 90.0 * static_cast<double>(quarters)) > 1.0) {
        return 0;
    }
    return static_cast<int>(((quarters % 4) + 4) % 4) * 90;
}

// Looking into the streams decodes a few pictures: none larger than the tool takes.
int findStreamInfo(AVFormatContext* context) {
    std::vector<AVDictionary*> settings(context->nb_streams, nullptr);
    for (AVDictionary*& setting : settings) {
        av_dict_set_int(&setting, "max_pixels", largestPicturePixels, 0);
    }
    const int found =
        avformat_find_stream_info(context, settings.empty() ? nullptr : settings.data());
    for (AVDictionary*& setting : settings) {
        av_dict_free(&setting);
    }
    return found;
}

// A header's rate outside these comes from damage or a millisecond time base, not the film.
constexpr double lowestFrameRate = 1;
constexpr double highestFrameRate = 240;
// How far the rate found in the timestamps may exceed the average before the pictures count
// as coming at varying rates; container rounding stays well below it.
constexpr double varyingRateRatio = 1.1;

std::string seconds(int64_t micros) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(micros) / AV_TIME_BASE);
    return text;
}

} // namespace

InputFile::InputFile(const std::string& path) {
    requireReadableFile(path);
    const NamedSource source = openNamedSource(path);
    AVFormatContext* raw = source.context;
    m_context.reset(raw);
    if (readsRawVideo(raw->iformat)) {
        // Raw elementary streams state their picture size only where a key frame starts,
        // which may be well into the file.
        raw->probesize = std::max<int64_t>(raw->probesize, 50 << 20);
        raw->max_analyze_duration =
            std::max<int64_t>(raw->max_analyze_duration, 30 * static_cast<int64_t>(AV_TIME_BASE));
    }
    const int found = findStreamInfo(raw);
    if (found < 0) {
        throw ToolError("cannot read the streams of " + path + ": " + avErrorText(found),
                        source.recognised ? FailureKind::Damaged : FailureKind::NotMedia);
    }
    if (raw->nb_streams == 0 && source.recognised) {
        // Every container this tool reads names its streams in its header.
        throw ToolError("input is a " + std::string(raw->iformat->name) +
                            " file whose header holds no streams: " + path,
                        FailureKind::Damaged);
    }
    m_video = chooseStream(raw, AVMEDIA_TYPE_VIDEO);
    m_audio = chooseStream(raw, AVMEDIA_TYPE_AUDIO);
    // Before a single picture or sample of the conversion is decoded.
    if (m_video != nullptr && m_video->codecpar->width > 0 && m_video->codecpar->height > 0) {
        checkPictureLimits(m_video->codecpar->width, m_video->codecpar->height);
    }
    if (m_audio != nullptr && m_audio->codecpar->sample_rate > 0) {
        checkSoundLimits(m_audio->codecpar->sample_rate, m_audio->codecpar->ch_layout.nb_channels);
    }
    if (m_video != nullptr && (m_video->codecpar->width <= 0 || m_video->codecpar->height <= 0 ||
                               m_video->codecpar->format < 0)) {
        m_video = nullptr;
    }
    if (m_audio != nullptr &&
        (m_audio->codecpar->sample_rate <= 0 || m_audio->codecpar->ch_layout.nb_channels <= 0 ||
         m_audio->codecpar->format < 0)) {
        m_audio = nullptr;
    }
    if (m_video == nullptr && m_audio == nullptr) {
        throw ToolError("input holds no audio or video that can be decoded: " + path,
                        FailureKind::NoUsableStream);
    }
}

AVRational InputFile::videoFrameRate() const {
    if (m_video == nullptr) {
        return AVRational{0, 1};
    }
    const auto believable = [](AVRational rate) {
        return rate.num > 0 && rate.den > 0 && av_q2d(rate) >= lowestFrameRate &&
               av_q2d(rate) <= highestFrameRate;
    };
    // Pictures that come at varying rates (a phone at 60 and 30 a second, a screen recording
    // that sends one only when something changes) average below the rate the fastest of them
    // need: at the average, pictures are lost and the rest land up to a frame time off. The
    // rate found in the timestamps keeps each one on time. In an interlaced stream, and in
    // program and transport streams (film on a disc repeats fields on flags), that rate may
    // count fields, so there the average stays.
    const std::string_view reader = m_context->iformat->name;
    const bool fieldTimed = (m_video->codecpar->field_order != AV_FIELD_PROGRESSIVE &&
                             m_video->codecpar->field_order != AV_FIELD_UNKNOWN) ||
                            reader == "mpeg" || reader == "mpegts" || reader == "mpegvideo";
    if (!fieldTimed && believable(m_video->avg_frame_rate) && believable(m_video->r_frame_rate) &&
        av_q2d(m_video->r_frame_rate) > av_q2d(m_video->avg_frame_rate) * varyingRateRatio) {
        return m_video->r_frame_rate;
    }
    // The header's average first; then the rate the library found in the packets' timestamps
    // (a header written with a millisecond time base says 1000); then pictures over time.
    for (const AVRational rate : {m_video->avg_frame_rate, m_video->r_frame_rate}) {
        if (believable(rate)) {
            return rate;
        }
    }
    if (m_video->nb_frames > 0 && m_video->duration > 0) {
        AVRational counted{0, 1};
        av_reduce(&counted.num, &counted.den, m_video->nb_frames * m_video->time_base.den,
                  m_video->duration * m_video->time_base.num, 1 << 16);
        if (believable(counted)) {
            return counted;
        }
    }
    return AVRational{0, 1};
}

InputSummary InputFile::summary() const {
    InputSummary summary;
    if (m_video != nullptr) {
        const AVRational rate = videoFrameRate();
        summary.video = VideoSource{m_video->codecpar->width,
                                    m_video->codecpar->height,
                                    rate,
                                    av_guess_sample_aspect_ratio(m_context.get(), m_video, nullptr),
                                    rotationOf(m_video),
                                    m_video->codecpar->codec_id,
                                    readsRawVideo(m_context->iformat)};
    }
    if (m_audio != nullptr) {
        summary.audio = AudioSource{
            m_audio->codecpar->sample_rate, m_audio->codecpar->ch_layout.nb_channels,
            m_audio->codecpar->codec_id, static_cast<AVSampleFormat>(m_audio->codecpar->format)};
    }
    return summary;
}

void InputFile::readOnly(const std::vector<const AVStream*>& streams) {
    for (unsigned i = 0; i < m_context->nb_streams; ++i) {
        AVStream* stream = m_context->streams[i];
        const bool used = std::find(streams.begin(), streams.end(), stream) != streams.end();
        stream->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
}

int64_t InputFile::durationMicros() const {
    return m_context->duration > 0 ? m_context->duration : 0;
}

int64_t InputFile::statedDurationMicros() const {
    return m_context->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE ? 0
                                                                                : durationMicros();
}

int64_t InputFile::statedEndMicros(const AVStream* stream) const {
    const int64_t stated = statedDurationMicros();
    if (stated == 0 || stream->duration <= 0) {
        return stated;
    }
    int64_t end = av_rescale_q(stream->duration, stream->time_base, AV_TIME_BASE_Q);
    if (stream->start_time != AV_NOPTS_VALUE) {
        end += av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q) - startMicros();
    }
    return end;
}

int64_t InputFile::startMicros() const {
    return m_context->start_time != AV_NOPTS_VALUE ? m_context->start_time : 0;
}

int64_t InputFile::sizeBytes() const {
    return m_context->pb != nullptr ? std::max<int64_t>(0, avio_size(m_context->pb)) : 0;
}

int64_t InputFile::bytesRead() const {
    return m_context->pb != nullptr ? std::max<int64_t>(0, avio_tell(m_context->pb)) : 0;
}

std::string InputFile::description() const {
    const int64_t duration = durationMicros();
    std::string text = std::string(m_context->iformat->name) + ", " +
                       (duration > 0 ? seconds(duration) : "duration unknown");
    if (m_video != nullptr) {
        text += ", video " + std::string(avcodec_get_name(m_video->codecpar->codec_id)) + " " +
                std::to_string(m_video->codecpar->width) + "x" +
                std::to_string(m_video->codecpar->height);
    }
    if (m_audio != nullptr) {
        text += ", audio " + std::string(avcodec_get_name(m_audio->codecpar->codec_id)) + " " +
                std::to_string(m_audio->codecpar->sample_rate) + " Hz " +
                std::to_string(m_audio->codecpar->ch_layout.nb_channels) + " ch";
    }
    return text;
}

} // namespace tool
