#include "plan/command_line.h"

#include "plan/target_presets.h"
#include "report/tool_error.h"

#include <functional>
#include <map>

namespace tool {
namespace {

constexpr double maxKilobits = 1e6;

using ValueSetter =
    std::function<void(ToolOptions&, const std::string& option, const std::string& value)>;
using FlagSetter = std::function<void(ToolOptions&)>;

const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table{
        {"-i",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             if (!o.input.empty()) {
                 throw ToolError("option " + opt + " given twice", FailureKind::UnsupportedSetting);
             }
             if (v.empty()) {
                 throw ToolError("empty input path for -i", FailureKind::UnsupportedSetting);
             }
             o.input = v;
         }},
        {"-b",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             o.videoBitrate = parsePositiveNumber(opt, v, 1000, maxKilobits);
         }},
        {"-r", [](ToolOptions& o, const std::string& opt,
                  const std::string& v) { o.frameRate = parseFrameRate(opt, v); }},
        {"-s", [](ToolOptions& o, const std::string& opt,
                  const std::string& v) { o.frameSize = parseFrameSize(opt, v); }},
        {"-vcodec",
         [](ToolOptions& o, const std::string&, const std::string& v) { o.videoCodec = v; }},
        {"-vtag", [](ToolOptions& o, const std::string& opt,
                     const std::string& v) { o.videoTag = parseTag(opt, v); }},
        {"-aspect", [](ToolOptions& o, const std::string& opt,
                       const std::string& v) { o.aspect = parseAspect(opt, v); }},
        {"-bt",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             o.bitrateTolerance = parsePositiveNumber(opt, v, 1000, maxKilobits);
         }},
        {"-f", [](ToolOptions& o, const std::string&, const std::string& v) { o.format = v; }},
        {"-target",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             requireKnownTarget(opt, v);
             o.target = v;
         }},
        // Kilobytes: 128 means 1024 kbit.
        {"-bufsize",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             o.bufferSize = parsePositiveNumber(opt, v, 8000, maxKilobits);
         }},
        {"-g", [](ToolOptions& o, const std::string& opt,
                  const std::string& v) { o.gopSize = parseInteger(opt, v, 0, 100000); }},
        {"-qscale", [](ToolOptions& o, const std::string& opt,
                       const std::string& v) { o.quantiser = parseQuantiser(opt, v); }},
        {"-maxrate",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             o.maxRate = parsePositiveNumber(opt, v, 1000, maxKilobits);
         }},
        {"-acodec",
         [](ToolOptions& o, const std::string&, const std::string& v) { o.audioCodec = v; }},
        {"-atag", [](ToolOptions& o, const std::string& opt,
                     const std::string& v) { o.audioTag = parseTag(opt, v); }},
        {"-ab",
         [](ToolOptions& o, const std::string& opt, const std::string& v) {
             o.audioBitrate = parsePositiveNumber(opt, v, 1000, maxKilobits);
         }},
        {"-ar", [](ToolOptions& o, const std::string& opt,
                   const std::string& v) { o.sampleRate = parseInteger(opt, v, 1000, 384000); }},
        {"-ac", [](ToolOptions& o, const std::string& opt,
                   const std::string& v) { o.channels = parseInteger(opt, v, 1, 8); }},
        {"-crf", [](ToolOptions& o, const std::string& opt,
                    const std::string& v) { o.quality = parseQuality(opt, v); }},
        {"-speed", [](ToolOptions& o, const std::string& opt,
                      const std::string& v) { o.speed = parseSpeed(opt, v); }},
        {"-fit", [](ToolOptions& o, const std::string& opt,
                    const std::string& v) { o.fitWithin = parseFrameSize(opt, v); }},
    };
    return table;
}

const std::map<std::string, FlagSetter>& flagOptions() {
    static const std::map<std::string, FlagSetter> table{
        {"-y", [](ToolOptions& o) { o.overwrite = true; }},
        {"-deinterlace", [](ToolOptions& o) { o.deinterlace = true; }},
        {"-sameq", [](ToolOptions& o) { o.sameQuality = true; }},
        {"-stretch", [](ToolOptions& o) { o.stretch = true; }},
        {"-copy", [](ToolOptions& o) { o.streamCopy = true; }},
        {"-faststart", [](ToolOptions& o) { o.fastStart = true; }},
    };
    return table;
}

} // namespace

ToolOptions parseCommandLine(const std::vector<std::string>& arguments) {
    ToolOptions options;
    // "-i a b -b": the value is missing, whatever else is wrong.
    if (!arguments.empty() && valueOptions().contains(arguments.back())) {
        throw ToolError("missing value for option " + arguments.back(),
                        FailureKind::UnsupportedSetting);
    }
    bool haveDestination = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto flag = flagOptions().find(argument); flag != flagOptions().end()) {
            flag->second(options);
            continue;
        }
        if (const auto option = valueOptions().find(argument); option != valueOptions().end()) {
            if (i + 1 >= arguments.size()) {
                throw ToolError("missing value for option " + argument,
                                FailureKind::UnsupportedSetting);
            }
            option->second(options, argument, arguments[++i]);
            continue;
        }
        // The last word is the destination, whatever its first character.
        if (argument.size() > 1 && argument[0] == '-' && i + 1 != arguments.size()) {
            throw ToolError("unknown option " + argument, FailureKind::UnsupportedSetting);
        }
        if (i + 1 != arguments.size()) {
            throw ToolError("unexpected argument \"" + argument +
                                "\" (the destination must come last)",
                            FailureKind::UnsupportedSetting);
        }
        options.destination = argument;
        haveDestination = true;
    }
    if (options.input.empty()) {
        throw ToolError("no input file given (-i)", FailureKind::UnsupportedSetting);
    }
    if (!haveDestination || options.destination.empty()) {
        throw ToolError("no destination file given", FailureKind::UnsupportedSetting);
    }
    return options;
}

} // namespace tool
