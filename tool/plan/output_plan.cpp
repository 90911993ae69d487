#include "plan/output_plan.h"

#include "plan/nearest_value.h"
#include "report/tool_error.h"

#include "common/tool_protocol.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <string_view>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace tool {
namespace {

// The classic names that differ from the encoder this machine has.
const std::map<std::string, std::string> encoderAliases{
    {"xvid", "libxvid"},
    {"h264", "libx264"},
    {"mp3", "libmp3lame"},
};

constexpr std::array<int, 8> amrModeRates{4750, 5150, 5900, 6700, 7400, 7950, 10200, 12200};

// H.263 knows only these picture sizes.
constexpr std::array<std::pair<int, int>, 5> h263Sizes{
    {{128, 96}, {176, 144}, {352, 288}, {704, 576}, {1408, 1152}}};

// MPEG-1 Layer II bit rates (kbit/s) for 32 kHz and up, and for the half rates.
constexpr std::array<int, 14> mp2Rates{32,  48,  56,  64,  80,  96,  112,
                                       128, 160, 192, 224, 256, 320, 384};
constexpr std::array<int, 14> mp2HalfRates{8,  16, 24, 32,  40,  48,  56,
                                           64, 80, 96, 112, 128, 144, 160};

bool isAmrName(const std::string& name) {
    return name == "amr_nb" || name == "amrnb" || name == "libopencore_amrnb";
}

// What containers need beyond what libavformat says of them, one row per container.
struct ContainerRule {
    std::string_view format;
    // Codecs libavformat accepts for it but players do not.
    std::vector<AVCodecID> refused;
    // When not empty, the only audio codecs it carries.
    std::vector<AVCodecID> audioCarried;
    // When not empty, the only sample rates it stores MP3 at.
    std::vector<int> mp3Rates;
    // Packets are limited in size, so frames are kept small.
    bool smallFrames = false;
    // When not empty, the only codecs copied into it as they are; otherwise what libavformat
    // says it holds.
    std::vector<AVCodecID> copied;
};

const std::vector<AVCodecID> programStreamAudio{AV_CODEC_ID_MP1, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3,
                                                AV_CODEC_ID_AC3, AV_CODEC_ID_DTS};

const ContainerRule containerRules[] = {
    // FLV lists H.263 but plays only its own flavour of it, and MP3 at three rates only.
    {"flv", {AV_CODEC_ID_H263}, {}, {44100, 22050, 11025}, false, {}},
    {"mpeg", {}, programStreamAudio, {}, false, {}},
    {"vcd", {}, programStreamAudio, {}, false, {}},
    {"svcd", {}, programStreamAudio, {}, false, {}},
    {"dvd", {}, programStreamAudio, {}, false, {}},
    {"vob", {}, programStreamAudio, {}, false, {}},
    {"rm", {}, {}, {}, true, {}},
    // What players of MP4 files know.
    {"mp4",
     {},
     {},
     {},
     false,
     {AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_MPEG4, AV_CODEC_ID_AV1, AV_CODEC_ID_AAC,
      AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_OPUS, AV_CODEC_ID_ALAC}},
};

const ContainerRule& ruleFor(const AVOutputFormat* format) {
    static const ContainerRule none{};
    for (const ContainerRule& rule : containerRules) {
        if (rule.format == format->name) {
            return rule;
        }
    }
    return none;
}

bool contains(const std::vector<AVCodecID>& codecs, AVCodecID codec) {
    return std::find(codecs.begin(), codecs.end(), codec) != codecs.end();
}

// MP4 audio files: the container could hold pictures, but the name says sound alone.
bool soundByName(const std::string& destination) {
    const std::string extension = std::filesystem::path(destination).extension().string();
    std::string lower;
    for (const char c : extension) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == ".m4a" || lower == ".m4b";
}

bool holdsAsItIs(const AVOutputFormat* format, AVCodecID codec) {
    const ContainerRule& rule = ruleFor(format);
    if (!rule.copied.empty()) {
        return contains(rule.copied, codec);
    }
    return avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL) == 1 &&
           !contains(rule.refused, codec) &&
           (rule.audioCarried.empty() || contains(rule.audioCarried, codec) ||
            avcodec_get_type(codec) != AVMEDIA_TYPE_AUDIO);
}

std::string copyRefused(const AVOutputFormat* format, AVCodecID codec, const char* writtenName) {
    const AVCodecDescriptor* from = avcodec_descriptor_get(codec);
    return std::string(format->name) + " files cannot hold " +
           (from != nullptr ? from->long_name : "the source's codec") +
           " as it is: converting it to " + writtenName;
}

bool hasSetting(const AVCodec* encoder, const char* name) {
    return encoder->priv_class != nullptr &&
           av_opt_find(const_cast<const AVClass**>(&encoder->priv_class), name, nullptr, 0,
                       AV_OPT_SEARCH_FAKE_OBJ) != nullptr;
}

// A rate factor where the encoder has one, otherwise a fixed quantiser.
void applyQuality(VideoPlan& plan, double quality) {
    if (hasSetting(plan.encoder, "crf")) {
        plan.rateFactor = quality;
        plan.quantiser.reset();
    } else {
        plan.quantiser = std::clamp(quality, 1.0, 31.0);
    }
}

// x264 names its speeds; libvpx numbers them, and beyond 5 only its real-time mode has them.
void applySpeed(VideoPlan& plan, const std::string& speed, std::vector<std::string>& warnings) {
    const bool named = speed.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    if (named && hasSetting(plan.encoder, "preset")) {
        plan.encoderSettings.emplace_back("preset", speed);
    } else if (!named && hasSetting(plan.encoder, "cpu-used")) {
        plan.encoderSettings.emplace_back("cpu-used", speed);
        plan.encoderSettings.emplace_back("deadline", std::stoi(speed) > 5 ? "realtime" : "good");
    } else {
        warnings.push_back(std::string(plan.encoder->name) + " has no speed \"" + speed +
                           "\": using its own");
    }
}

// Containers that time each stream's packets by their count from the start, so a stream that
// starts late would be pulled to the start, and sound after a gap (damaged packets skipped)
// would come early and the file end short: sound files are counted samples too.
bool timesByCount(const AVOutputFormat* format) {
    static const std::array<std::string_view, 7> counted{"rm",   "avi", "mp3", "wav",
                                                         "flac", "ogg", "opus"};
    return std::find(counted.begin(), counted.end(), std::string_view(format->name)) !=
           counted.end();
}

std::string kbit(int64_t bitsPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(bitsPerSecond) / 1000.0);
    return text;
}

std::string rateText(AVRational rate) {
    char text[48];
    if (rate.den == 1) {
        std::snprintf(text, sizeof text, "%d", rate.num);
    } else {
        std::snprintf(text, sizeof text, "%d/%d", rate.num, rate.den);
    }
    return text;
}

const AVOutputFormat* chooseFormat(const ToolOptions& options) {
    if (options.format) {
        const AVOutputFormat* format = av_guess_format(options.format->c_str(), nullptr, nullptr);
        if (format == nullptr) {
            throw ToolError("unknown container format \"" + *options.format + "\" for " +
                                std::string(common::tool_protocol::flag::Format.text),
                            FailureKind::UnsupportedSetting);
        }
        return format;
    }
    const AVOutputFormat* format = av_guess_format(nullptr, options.destination.c_str(), nullptr);
    if (format == nullptr) {
        throw ToolError("cannot tell the container from the destination name \"" +
                            options.destination + "\"; give one with " +
                            std::string(common::tool_protocol::flag::Format.text),
                        FailureKind::UnsupportedSetting);
    }
    return format;
}

bool containerRefuses(const AVOutputFormat* format, AVCodecID codec) {
    return avformat_query_codec(format, codec, FF_COMPLIANCE_NORMAL) == 0;
}

const AVCodec* defaultEncoder(const AVOutputFormat* format, const std::string& destination,
                              AVMediaType type) {
    const AVCodecID id = av_guess_codec(format, nullptr, destination.c_str(), nullptr, type);
    if (id == AV_CODEC_ID_NONE) {
        return nullptr;
    }
    if (id == AV_CODEC_ID_H264) {
        return avcodec_find_encoder_by_name("libx264");
    }
    return avcodec_find_encoder(id);
}

// The source's rate as players expect to meet it. An average over pictures that come at
// varying rates (285/17 from a phone clip at 10, 30 and 60 a second) gives time bases that
// MPEG program streams and RealMedia round unevenly: pictures then share a time. Rates of the
// NTSC family, whole rates and halves stay; any other becomes the nearest whole rate.
AVRational usualRate(AVRational rate) {
    const double value = av_q2d(rate);
    const auto near = [value](double usual) { return std::abs(value - usual) <= usual * 0.0005; };
    const int whole = static_cast<int>(std::lround(value * 1001.0 / 1000.0));
    if (whole > 0 && near(whole * 1000.0 / 1001.0)) {
        return AVRational{whole * 1000, 1001};
    }
    const int halves = static_cast<int>(std::lround(value * 2));
    if (halves > 0 && near(halves / 2.0)) {
        return halves % 2 == 0 ? AVRational{halves / 2, 1} : AVRational{halves, 2};
    }
    return AVRational{std::max(1, static_cast<int>(std::lround(value))), 1};
}

// RealMedia and Flash video have no field for the shape of a pixel, nor have their codecs.
bool holdsPixelShape(AVCodecID codec) {
    return codec != AV_CODEC_ID_RV10 && codec != AV_CODEC_ID_RV20 && codec != AV_CODEC_ID_FLV1;
}

// Unknown counts as square.
bool isSquare(AVRational sampleAspect) {
    return sampleAspect.num <= 0 || sampleAspect.den <= 0 || sampleAspect.num == sampleAspect.den;
}

int evenAtLeastTwo(int value) {
    return std::max(2, value & ~1);
}

// The nearest size the encoder accepts.
std::pair<int, int> allowedSize(AVCodecID codec, int width, int height) {
    switch (codec) {
    case AV_CODEC_ID_H263: {
        return nearestValue(h263Sizes, [&](const std::pair<int, int>& size) {
            return std::abs(size.first - width) + std::abs(size.second - height);
        });
    }
    case AV_CODEC_ID_RV10:
    case AV_CODEC_ID_RV20: {
        const auto multipleOfFour = [](int v) { return std::max(4, (v + 1) / 4 * 4); };
        return {multipleOfFour(width), multipleOfFour(height)};
    }
    case AV_CODEC_ID_MPEG1VIDEO: {
        // Beyond the largest size both sides shrink alike, so the picture keeps its shape.
        constexpr double largest = 4094.0;
        const double shrink = std::min({1.0, largest / width, largest / height});
        return {evenAtLeastTwo(static_cast<int>(width * shrink)),
                evenAtLeastTwo(static_cast<int>(height * shrink))};
    }
    default:
        return {evenAtLeastTwo(width), evenAtLeastTwo(height)};
    }
}

// The MPEG-1/2 rates every player knows; the encoders also list unofficial ones that they
// then refuse at normal strictness.
constexpr AVRational mpegRates[] = {{24000, 1001}, {24, 1},       {25, 1}, {30000, 1001}, {30, 1},
                                    {50, 1},       {60000, 1001}, {60, 1}, {0, 0}};

AVRational allowedFrameRate(const AVCodec* encoder, AVRational rate) {
    if (encoder->id == AV_CODEC_ID_MPEG1VIDEO || encoder->id == AV_CODEC_ID_MPEG2VIDEO) {
        return mpegRates[av_find_nearest_q_idx(rate, mpegRates)];
    }
    if (encoder->supported_framerates != nullptr) {
        return encoder
            ->supported_framerates[av_find_nearest_q_idx(rate, encoder->supported_framerates)];
    }
    // MPEG-4 part 2 and its relatives store the time base in 16 bits.
    AVRational reduced = rate;
    av_reduce(&reduced.num, &reduced.den, rate.num, rate.den, 65535);
    return reduced;
}

AVPixelFormat choosePixelFormat(const AVCodec* encoder) {
    if (encoder->pix_fmts == nullptr) {
        return AV_PIX_FMT_YUV420P;
    }
    // 4:2:0 plays everywhere; take it whenever the encoder offers it.
    for (const AVPixelFormat* format = encoder->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) {
        if (*format == AV_PIX_FMT_YUV420P) {
            return *format;
        }
    }
    return encoder->pix_fmts[0];
}

VideoPlan planVideo(const ToolOptions& options, const VideoSource& source, const AVCodec* encoder,
                    std::vector<std::string>& warnings) {
    VideoPlan plan;
    plan.encoder = encoder;
    plan.pixelFormat = choosePixelFormat(encoder);

    plan.rotation = source.rotation;
    // A quarter turn makes a landscape picture portrait.
    const bool quarterTurn = source.rotation == 90 || source.rotation == 270;
    const int uprightWidth = quarterTurn ? source.height : source.width;
    const int uprightHeight = quarterTurn ? source.width : source.height;
    int wantedWidth = options.frameSize ? options.frameSize->width : uprightWidth;
    int wantedHeight = options.frameSize ? options.frameSize->height : uprightHeight;
    bool squarePixels = options.frameSize.has_value();
    if (!options.frameSize && options.fitWithin) {
        const double shape =
            displayShape(source.width, source.height, source.sampleAspect, source.rotation);
        const FrameSize& bound = *options.fitWithin;
        if (uprightHeight * shape > bound.width || uprightHeight > bound.height) {
            std::tie(wantedWidth, wantedHeight) =
                fitWithin(shape, uprightHeight, bound.width, bound.height);
            squarePixels = true;
        }
    }
    if (!squarePixels && !holdsPixelShape(encoder->id) && !isSquare(source.sampleAspect)) {
        // Kept as stored, such a picture would be shown squeezed: its shown width is made of
        // square pixels instead.
        const double shape =
            displayShape(source.width, source.height, source.sampleAspect, source.rotation);
        std::tie(wantedWidth, wantedHeight) =
            fitWithin(shape, uprightHeight, std::numeric_limits<int>::max(), uprightHeight);
        squarePixels = true;
    }
    std::tie(plan.width, plan.height) = allowedSize(encoder->id, wantedWidth, wantedHeight);
    if (plan.width != wantedWidth || plan.height != wantedHeight) {
        warnings.push_back(std::string(encoder->name) + " cannot encode " +
                           std::to_string(wantedWidth) + "x" + std::to_string(wantedHeight) +
                           ": using the nearest allowed size " + std::to_string(plan.width) + "x" +
                           std::to_string(plan.height));
    }
    if (options.aspect) {
        plan.sampleAspect = av_mul_q(*options.aspect, AVRational{plan.height, plan.width});
    } else if (squarePixels) {
        plan.sampleAspect = AVRational{1, 1};
    }

    AVRational wantedRate = options.frameRate.value_or(source.frameRate);
    // Below one picture a second or above 240 the header is damaged, not the film that slow
    // or fast: such a rate would stretch a few pictures over hours.
    if (wantedRate.num <= 0 || wantedRate.den <= 0 || av_q2d(wantedRate) < 1 ||
        av_q2d(wantedRate) > 240) {
        wantedRate = AVRational{25, 1};
    } else if (!options.frameRate) {
        wantedRate = usualRate(wantedRate);
    }
    plan.frameRate = allowedFrameRate(encoder, wantedRate);
    if (av_cmp_q(plan.frameRate, wantedRate) != 0 && options.frameRate) {
        warnings.push_back(std::string(encoder->name) + " cannot encode " + rateText(wantedRate) +
                           " frames per second: using " + rateText(plan.frameRate));
    }

    plan.deinterlace = options.deinterlace;
    plan.bitRate = options.videoBitrate.value_or(0);
    plan.tolerance = options.bitrateTolerance.value_or(0);
    plan.maxRate = options.maxRate.value_or(0);
    plan.bufferSize = options.bufferSize.value_or(0);
    plan.gopSize = options.gopSize.value_or(-1);
    plan.tag = options.videoTag.value_or(0);

    const bool x264 = encoder->id == AV_CODEC_ID_H264;
    std::optional<double> quantiser = options.quantiser;
    if (!quantiser && options.sameQuality && plan.bitRate == 0) {
        quantiser = 2.0;
    }
    if (x264) {
        // With a bit rate, x264 follows it within -maxrate/-bufsize; a quantiser is ignored.
        if (plan.bitRate == 0 && options.quantiser) {
            plan.rateFactor = *options.quantiser;
        } else if (plan.bitRate == 0 && options.sameQuality) {
            plan.rateFactor = 18.0;
        }
    } else if (quantiser) {
        plan.quantiser = quantiser;
    }
    if (options.quality) {
        applyQuality(plan, *options.quality);
    }
    if (options.speed) {
        applySpeed(plan, *options.speed, warnings);
    }
    if (encoder->id == AV_CODEC_ID_VP9 && hasSetting(encoder, "row-mt")) {
        // Rows of one tile are coded side by side: the only way VP9 keeps two cores busy at
        // 720p and below.
        plan.encoderSettings.emplace_back("row-mt", "1");
    }
    return plan;
}

// RealMedia cannot carry a packet of 64 KB or more: a rate-control buffer below that makes
// the encoder re-code any larger frame with a coarser quantiser.
void keepFramesSmall(VideoPlan& plan, std::vector<std::string>& warnings) {
    constexpr int64_t largestFrameBits = 48 * 1024 * 8;
    if (plan.bufferSize == 0 || plan.bufferSize > largestFrameBits) {
        plan.bufferSize = largestFrameBits;
        warnings.push_back("RealMedia packets are limited to 64 KB: frames are kept below 48 KB");
    }
    if (plan.maxRate == 0) {
        plan.maxRate = largestFrameBits * 4;
    }
    // Even the coarsest quantiser cannot keep a detailed HD frame that small.
    const double shrink = std::min({1.0, 720.0 / plan.width, 576.0 / plan.height});
    if (shrink < 1.0) {
        const int width = std::max(4, static_cast<int>(plan.width * shrink) / 4 * 4);
        const int height = std::max(4, static_cast<int>(plan.height * shrink) / 4 * 4);
        warnings.push_back("RealMedia frames of " + std::to_string(plan.width) + "x" +
                           std::to_string(plan.height) + " would not fit its packets: using " +
                           std::to_string(width) + "x" + std::to_string(height));
        plan.width = width;
        plan.height = height;
    }
}

// A fixed frame of another shape than the picture shows the picture whole between black bars,
// unless the caller asked for the old filling.
void placePicture(VideoPlan& plan, const ToolOptions& options, const VideoSource& source) {
    if (!options.frameSize || options.stretch) {
        return;
    }
    const double frameShape =
        options.aspect ? av_q2d(*options.aspect) : static_cast<double>(plan.width) / plan.height;
    const PictureArea area =
        fitInside(displayShape(source.width, source.height, source.sampleAspect, source.rotation),
                  plan.width, plan.height, frameShape);
    if (area != PictureArea{plan.width, plan.height, 0, 0}) {
        plan.picture = area;
    }
}

std::vector<int> allowedSampleRates(const AVOutputFormat* format, const AVCodec* encoder) {
    std::vector<int> rates;
    if (encoder != nullptr && encoder->supported_samplerates != nullptr) {
        for (const int* rate = encoder->supported_samplerates; *rate != 0; ++rate) {
            rates.push_back(*rate);
        }
    }
    const ContainerRule& rule = ruleFor(format);
    if (encoder != nullptr && encoder->id == AV_CODEC_ID_MP3 && !rule.mp3Rates.empty()) {
        rates = rule.mp3Rates;
    }
    return rates;
}

int allowedChannels(const AVCodec* encoder, int wanted) {
    if (encoder->ch_layouts == nullptr) {
        return wanted;
    }
    std::vector<int> counts;
    for (const AVChannelLayout* layout = encoder->ch_layouts; layout->nb_channels != 0; ++layout) {
        counts.push_back(layout->nb_channels);
    }
    if (counts.empty()) {
        return wanted;
    }
    // Between two equally near counts, the smaller.
    return nearestValue(counts,
                        [&](int count) { return std::pair(std::abs(count - wanted), count); });
}

int64_t allowedMp2Rate(int sampleRate, int64_t wanted) {
    const auto& table = sampleRate >= 32000 ? mp2Rates : mp2HalfRates;
    return nearestValue(table, [&](int rate) { return std::llabs(rate * 1000LL - wanted); }) *
           1000LL;
}

AudioPlan planAmr(const ToolOptions& options, const AudioSource& source,
                  std::vector<std::string>& warnings) {
    AudioPlan plan;
    plan.sampleRate = 8000;
    plan.channels = 1;
    plan.sampleFormat = AV_SAMPLE_FMT_S16;
    if (options.sampleRate.value_or(source.sampleRate) != 8000) {
        warnings.push_back("AMR-NB is sampled at 8000 Hz: resampling to 8000 Hz");
    }
    if (options.channels.value_or(source.channels) != 1) {
        warnings.push_back("AMR-NB is mono: mixing down to 1 channel");
    }
    const int64_t wanted = options.audioBitrate.value_or(amrModeRates.back());
    plan.amrMode = 0;
    for (std::size_t mode = 0; mode < amrModeRates.size(); ++mode) {
        if (amrModeRates[mode] <= wanted) {
            plan.amrMode = static_cast<int>(mode);
        }
    }
    plan.bitRate = amrModeRates[static_cast<std::size_t>(plan.amrMode)];
    if (plan.bitRate != wanted) {
        warnings.push_back("AMR-NB has no " + kbit(wanted) + " kbit/s mode: using " +
                           kbit(plan.bitRate) + " kbit/s");
    }
    plan.tag = options.audioTag.value_or(0);
    return plan;
}

// A lossless encoder keeps the source's precision: the source's own format where the encoder
// takes it, else the widest it takes. Others take their first.
AVSampleFormat chooseSampleFormat(const AVCodec* encoder, AVSampleFormat source) {
    if (encoder->sample_fmts == nullptr) {
        return AV_SAMPLE_FMT_S16;
    }
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(encoder->id);
    if (descriptor == nullptr || (descriptor->props & AV_CODEC_PROP_LOSSLESS) == 0) {
        return encoder->sample_fmts[0];
    }
    AVSampleFormat widest = encoder->sample_fmts[0];
    for (const AVSampleFormat* format = encoder->sample_fmts; *format != AV_SAMPLE_FMT_NONE;
         ++format) {
        if (source != AV_SAMPLE_FMT_NONE &&
            av_get_packed_sample_fmt(*format) == av_get_packed_sample_fmt(source)) {
            return *format;
        }
        if (av_get_bytes_per_sample(*format) > av_get_bytes_per_sample(widest)) {
            widest = *format;
        }
    }
    return widest;
}

AudioPlan planAudio(const ToolOptions& options, const AudioSource& source,
                    const AVOutputFormat* format, const AVCodec* encoder,
                    std::vector<std::string>& warnings) {
    AudioPlan plan;
    plan.encoder = encoder;
    plan.sampleFormat = chooseSampleFormat(encoder, source.sampleFormat);

    const int wantedRate = options.sampleRate.value_or(source.sampleRate);
    const std::vector<int> rates = allowedSampleRates(format, encoder);
    plan.sampleRate =
        rates.empty() ? wantedRate
                      : nearestValue(rates, [&](int rate) { return std::abs(rate - wantedRate); });
    if (plan.sampleRate != wantedRate) {
        warnings.push_back(std::string(encoder->name) + " cannot encode at " +
                           std::to_string(wantedRate) + " Hz: using the nearest rate " +
                           std::to_string(plan.sampleRate) + " Hz");
    }

    const int wantedChannels = options.channels.value_or(source.channels);
    plan.channels = allowedChannels(encoder, wantedChannels);
    if (plan.channels != wantedChannels) {
        warnings.push_back(std::string(encoder->name) + " cannot encode " +
                           std::to_string(wantedChannels) + " channels: using " +
                           std::to_string(plan.channels));
    }

    plan.bitRate = options.audioBitrate.value_or(0);
    if (encoder->id == AV_CODEC_ID_MP2 && plan.bitRate != 0) {
        const int64_t allowed = allowedMp2Rate(plan.sampleRate, plan.bitRate);
        if (allowed != plan.bitRate) {
            warnings.push_back("MPEG audio layer II has no " + kbit(plan.bitRate) +
                               " kbit/s rate: using " + kbit(allowed) + " kbit/s");
            plan.bitRate = allowed;
        }
    }
    plan.tag = options.audioTag.value_or(0);
    return plan;
}

const AVCodec* requireEncoder(const std::string& name, AVMediaType type,
                              common::tool_protocol::Flag option) {
    const AVCodec* encoder = findEncoder(name, type);
    if (encoder == nullptr) {
        throw ToolError("unknown " + std::string(av_get_media_type_string(type)) + " codec \"" +
                            name + "\" for " + std::string(option.text),
                        FailureKind::UnsupportedSetting);
    }
    return encoder;
}

// A codec the container cannot hold gives way to the container's own default.
const AVCodec* fitContainer(const AVCodec* encoder, const AVOutputFormat* format,
                            const std::string& destination, AVMediaType type,
                            std::vector<std::string>& warnings) {
    const ContainerRule& rule = ruleFor(format);
    bool refused = containerRefuses(format, encoder->id) || contains(rule.refused, encoder->id);
    if (type == AVMEDIA_TYPE_AUDIO && !rule.audioCarried.empty()) {
        refused = !contains(rule.audioCarried, encoder->id);
    }
    if (!refused) {
        return encoder;
    }
    const AVCodec* replacement = defaultEncoder(format, destination, type);
    if (replacement == nullptr) {
        throw ToolError(std::string(format->name) + " files cannot hold " + encoder->name,
                        FailureKind::UnsupportedSetting);
    }
    const AVCodecDescriptor* from = avcodec_descriptor_get(encoder->id);
    const AVCodecDescriptor* to = avcodec_descriptor_get(replacement->id);
    warnings.push_back(std::string(format->name) + " files cannot hold " + from->long_name +
                       ": writing " + to->long_name + " instead");
    return replacement;
}

} // namespace

const AVCodec* findEncoder(const std::string& name, AVMediaType type) {
    const auto alias = encoderAliases.find(name);
    const std::string encoderName = alias != encoderAliases.end() ? alias->second : name;
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
    if (encoder == nullptr) {
        if (const AVCodecDescriptor* descriptor = avcodec_descriptor_get_by_name(name.c_str())) {
            encoder = avcodec_find_encoder(descriptor->id);
        }
    }
    if (encoder == nullptr || encoder->type != type) {
        return nullptr;
    }
    return encoder;
}

OutputPlan planOutput(const ToolOptions& options, const InputSummary& input) {
    OutputPlan plan;
    plan.format = chooseFormat(options);
    const std::string& destination = options.destination;

    if (options.videoCodec) {
        requireEncoder(*options.videoCodec, AVMEDIA_TYPE_VIDEO,
                       common::tool_protocol::flag::VideoCodec);
    }
    if (options.audioCodec && !isAmrName(*options.audioCodec)) {
        requireEncoder(*options.audioCodec, AVMEDIA_TYPE_AUDIO,
                       common::tool_protocol::flag::AudioCodec);
    }

    // Audio containers such as MP3 name PNG only for a cover picture.
    const bool containerHasVideo = plan.format->video_codec != AV_CODEC_ID_NONE &&
                                   plan.format->video_codec != AV_CODEC_ID_PNG &&
                                   !soundByName(destination);
    plan.fastStart = options.fastStart;
    // Copied pictures keep the times the source gives them; a raw stream gives none, and
    // where they are reordered no time can be made up for them without decoding.
    plan.copyVideo = input.video && containerHasVideo && options.streamCopy &&
                     holdsAsItIs(plan.format, input.video->codec) && !input.video->untimed;
    if (input.video && containerHasVideo && !plan.copyVideo) {
        const AVCodec* encoder = options.videoCodec
                                     ? findEncoder(*options.videoCodec, AVMEDIA_TYPE_VIDEO)
                                     : defaultEncoder(plan.format, destination, AVMEDIA_TYPE_VIDEO);
        if (encoder == nullptr) {
            throw ToolError(std::string("no video encoder for ") + plan.format->name + " files",
                            FailureKind::UnsupportedSetting);
        }
        encoder =
            fitContainer(encoder, plan.format, destination, AVMEDIA_TYPE_VIDEO, plan.warnings);
        plan.video = planVideo(options, *input.video, encoder, plan.warnings);
        if (ruleFor(plan.format).smallFrames) {
            keepFramesSmall(*plan.video, plan.warnings);
        }
        placePicture(*plan.video, options, *input.video);
        if (options.streamCopy && input.video->untimed) {
            plan.warnings.push_back(std::string("the source's pictures carry no times: converting "
                                                "them to ") +
                                    encoder->long_name);
        } else if (options.streamCopy) {
            plan.warnings.push_back(
                copyRefused(plan.format, input.video->codec, encoder->long_name));
        }
        plan.video->fillLateStart = timesByCount(plan.format);
    }

    const bool containerHasAudio = plan.format->audio_codec != AV_CODEC_ID_NONE;
    plan.copyAudio = input.audio && containerHasAudio && options.streamCopy &&
                     holdsAsItIs(plan.format, input.audio->codec);
    if (input.audio && containerHasAudio && !plan.copyAudio) {
        const AVCodec* ffmpegDefault = defaultEncoder(plan.format, destination, AVMEDIA_TYPE_AUDIO);
        const bool amr = options.audioCodec
                             ? isAmrName(*options.audioCodec)
                             : av_guess_codec(plan.format, nullptr, destination.c_str(), nullptr,
                                              AVMEDIA_TYPE_AUDIO) == AV_CODEC_ID_AMR_NB;
        if (amr && !containerRefuses(plan.format, AV_CODEC_ID_AMR_NB)) {
            plan.audio = planAmr(options, *input.audio, plan.warnings);
        } else {
            if (amr && ffmpegDefault != nullptr) {
                plan.warnings.push_back(std::string(plan.format->name) +
                                        " files cannot hold AMR-NB: writing " +
                                        ffmpegDefault->long_name + " instead");
            }
            const AVCodec* encoder = options.audioCodec && !amr
                                         ? findEncoder(*options.audioCodec, AVMEDIA_TYPE_AUDIO)
                                         : ffmpegDefault;
            if (encoder == nullptr) {
                throw ToolError(std::string("no audio encoder for ") + plan.format->name + " files",
                                FailureKind::UnsupportedSetting);
            }
            encoder =
                fitContainer(encoder, plan.format, destination, AVMEDIA_TYPE_AUDIO, plan.warnings);
            plan.audio = planAudio(options, *input.audio, plan.format, encoder, plan.warnings);
        }
        plan.audio->fillLateStart = timesByCount(plan.format);
        if (options.streamCopy) {
            plan.warnings.push_back(copyRefused(
                plan.format, input.audio->codec,
                plan.audio->encoder != nullptr ? plan.audio->encoder->long_name : "AMR-NB"));
        }
    }

    if (!plan.video && !plan.audio && !plan.copyVideo && !plan.copyAudio) {
        throw ToolError(std::string("the input has no stream that a ") + plan.format->name +
                            " file can hold",
                        FailureKind::NoUsableStream);
    }
    return plan;
}

} // namespace tool
