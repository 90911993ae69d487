/*
 * Turns the argument words into ToolOptions through two constant tables that pair each protocol
 * flag with a setter. Text flags take the following word as their value, and switches set a field
 * on their own. A compile-time check runs over both tables together. parseCommandLine walks the
 * words once: it tries the switch table first, then the text table, and otherwise treats the word
 * as the destination, which must be the last word. Every refusal is a ToolError of kind
 * UnsupportedSetting, except ones thrown by the parse helpers, which are not shown.
 */
#include "plan/command_line.h"

#include "plan/target_presets.h"
#include "report/tool_error.h"

#include "common/tool_protocol.h"

#include <array>
#include <iterator>
#include <string_view>

namespace tool {
namespace {

namespace protocol = common::tool_protocol;

// The shared upper limit handed to parsePositiveNumber for the rate-like options. The factor
// beside it is 1000 for the kilobit options and 8000 for the kilobyte buffer size.
constexpr double maxKilobits = 1e6;

using TextSetter = void (*)(ToolOptions&, const std::string& option, const std::string& value);
using SwitchSetter = void (*)(ToolOptions&);

// A table row: the flag, matched by its exact text, and a captureless lambda that checks the value
// and stores it. Captureless lambdas convert to plain function pointers, which lets the whole
// table be constexpr.
struct TextOption {
    protocol::Flag flag;
    TextSetter set;
};

struct SwitchOption {
    protocol::Flag flag;
    SwitchSetter set;
};

constexpr TextOption TextOptions[] = {
    {protocol::flag::Input,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         // Only the input refuses a second occurrence; every other text option simply overwrites
         // its earlier value.
         if (!o.input.empty()) {
             throw ToolError("option " + opt + " given twice", FailureKind::UnsupportedSetting);
         }
         // An empty value is refused here, so the empty-input check after the loop fires only when
         // no input flag was given.
         if (v.empty()) {
             throw ToolError("empty input path for " + opt, FailureKind::UnsupportedSetting);
         }
         o.input = v;
     }},
    {protocol::flag::VideoBitrate,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.videoBitrate = parsePositiveNumber(opt, v, 1000, maxKilobits);
     }},
    {protocol::flag::FrameRate, [](ToolOptions& o, const std::string& opt,
                                   const std::string& v) { o.frameRate = parseFrameRate(opt, v); }},
    {protocol::flag::FrameSize, [](ToolOptions& o, const std::string& opt,
                                   const std::string& v) { o.frameSize = parseFrameSize(opt, v); }},
    {protocol::flag::VideoCodec,
     [](ToolOptions& o, const std::string&, const std::string& v) { o.videoCodec = v; }},
    {protocol::flag::VideoTag, [](ToolOptions& o, const std::string& opt,
                                  const std::string& v) { o.videoTag = parseTag(opt, v); }},
    {protocol::flag::Aspect, [](ToolOptions& o, const std::string& opt,
                                const std::string& v) { o.aspect = parseAspect(opt, v); }},
    {protocol::flag::BitrateTolerance,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.bitrateTolerance = parsePositiveNumber(opt, v, 1000, maxKilobits);
     }},
    {protocol::flag::Format,
     [](ToolOptions& o, const std::string&, const std::string& v) { o.format = v; }},
    {protocol::flag::Target,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         // The name is checked against the known presets now, so a bad target fails before any
         // file is opened.
         requireKnownTarget(opt, v);
         o.target = v;
     }},
    // Kilobytes: 128 means 1024 kbit.
    {protocol::flag::BufferSize,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.bufferSize = parsePositiveNumber(opt, v, 8000, maxKilobits);
     }},
    {protocol::flag::GopSize,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.gopSize = parseInteger(opt, v, 0, 100000);
     }},
    {protocol::flag::Quantiser, [](ToolOptions& o, const std::string& opt,
                                   const std::string& v) { o.quantiser = parseQuantiser(opt, v); }},
    {protocol::flag::MaxRate,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.maxRate = parsePositiveNumber(opt, v, 1000, maxKilobits);
     }},
    {protocol::flag::AudioCodec,
     [](ToolOptions& o, const std::string&, const std::string& v) { o.audioCodec = v; }},
    {protocol::flag::AudioTag, [](ToolOptions& o, const std::string& opt,
                                  const std::string& v) { o.audioTag = parseTag(opt, v); }},
    {protocol::flag::AudioBitrate,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.audioBitrate = parsePositiveNumber(opt, v, 1000, maxKilobits);
     }},
    {protocol::flag::SampleRate,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.sampleRate = parseInteger(opt, v, 1000, 384000);
     }},
    {protocol::flag::Channels,
     [](ToolOptions& o, const std::string& opt, const std::string& v) {
         o.channels = parseInteger(opt, v, 1, 8);
     }},
    {protocol::flag::Quality, [](ToolOptions& o, const std::string& opt,
                                 const std::string& v) { o.quality = parseQuality(opt, v); }},
    {protocol::flag::Speed, [](ToolOptions& o, const std::string& opt,
                               const std::string& v) { o.speed = parseSpeed(opt, v); }},
    {protocol::flag::FitWithin, [](ToolOptions& o, const std::string& opt,
                                   const std::string& v) { o.fitWithin = parseFrameSize(opt, v); }},
};

constexpr SwitchOption SwitchOptions[] = {
    {protocol::flag::Overwrite, [](ToolOptions& o) { o.overwrite = true; }},
    {protocol::flag::Deinterlace, [](ToolOptions& o) { o.deinterlace = true; }},
    {protocol::flag::SameQuality, [](ToolOptions& o) { o.sameQuality = true; }},
    {protocol::flag::Stretch, [](ToolOptions& o) { o.stretch = true; }},
    {protocol::flag::StreamCopy, [](ToolOptions& o) { o.streamCopy = true; }},
    {protocol::flag::FastStart, [](ToolOptions& o) { o.fastStart = true; }},
};

// The tool takes every flag of the contract, a text flag with its value and a switch alone.
consteval bool takesEveryFlagByItsKind() {
    // Sized for both tables together, so count never runs past the end; text rows come first, then
    // switch rows.
    std::array<protocol::Flag, std::size(TextOptions) + std::size(SwitchOptions)> taken{};
    std::size_t count = 0;
    for (const TextOption& option : TextOptions) {
        // A text flag filed in the switch table, or the reverse, makes the function false, and the
        // static_assert below then stops the build.
        if (option.flag.kind != protocol::FlagKind::Text)
            return false;
        taken[count++] = option.flag;
    }
    for (const SwitchOption& option : SwitchOptions) {
        if (option.flag.kind != protocol::FlagKind::Switch)
            return false;
        taken[count++] = option.flag;
    }
    return protocol::isEveryFlagOnce(taken);
}

static_assert(takesEveryFlagByItsKind(), "every flag is taken once, by its kind");

// A linear search by exact text. It returns a pointer into the static table, which stays valid for
// the whole program, or null if no flag matches.
const TextOption* textOption(std::string_view argument) {
    for (const TextOption& option : TextOptions)
        if (option.flag.text == argument)
            return &option;
    return nullptr;
}

const SwitchOption* switchOption(std::string_view argument) {
    for (const SwitchOption& option : SwitchOptions)
        if (option.flag.text == argument)
            return &option;
    return nullptr;
}

} // namespace

ToolOptions parseCommandLine(const std::vector<std::string>& arguments) {
    ToolOptions options;
    // A text flag as the last word: its value is missing, whatever else is wrong.
    if (!arguments.empty() && textOption(arguments.back()) != nullptr) {
        throw ToolError("missing value for option " + arguments.back(),
                        FailureKind::UnsupportedSetting);
    }
    bool haveDestination = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const SwitchOption* option = switchOption(argument)) {
            option->set(options);
            continue;
        }
        if (const TextOption* option = textOption(argument)) {
            if (i + 1 >= arguments.size()) {
                throw ToolError("missing value for option " + argument,
                                FailureKind::UnsupportedSetting);
            }
            // The ++i consumes the value, so that word is never looked up as a flag: "-i -y" takes
            // "-y" as the input path.
            option->set(options, argument, arguments[++i]);
            continue;
        }
        // The last word is the destination, whatever its first character.
        if (argument.size() > 1 && argument[0] == '-' && i + 1 != arguments.size()) {
            throw ToolError("unknown option " + argument, FailureKind::UnsupportedSetting);
        }
        // Any bare word before the end is refused, so at most one destination can be set.
        if (i + 1 != arguments.size()) {
            throw ToolError("unexpected argument \"" + argument +
                                "\" (the destination must come last)",
                            FailureKind::UnsupportedSetting);
        }
        options.destination = argument;
        haveDestination = true;
    }
    if (options.input.empty()) {
        throw ToolError("no input file given (" + std::string(protocol::flag::Input.text) + ")",
                        FailureKind::UnsupportedSetting);
    }
    // haveDestination stays false when the last word was a switch or was used up as a value, as in
    // "-i in.avi -y". The empty test catches an empty last word.
    if (!haveDestination || options.destination.empty()) {
        throw ToolError("no destination file given", FailureKind::UnsupportedSetting);
    }
    return options;
}

} // namespace tool
