#include "engine/command_line.h"

#include <array>
#include <optional>

namespace engine {

namespace {

// One row per option, in command-line order: a string setting gives the flag and its value,
// a boolean setting the flag alone.
struct OptionRow {
    const char* flag;
    std::string JobSettings::*text;
    common::VbBool JobSettings::*boolean;
};

constexpr std::array<OptionRow, 20> OptionTable{{
    {"-b", &JobSettings::VideoBitrate, nullptr},
    {"-r", &JobSettings::VideoFrameRate, nullptr},
    {"-s", &JobSettings::VideoSize, nullptr},
    {"-vcodec", &JobSettings::VideoCodec, nullptr},
    {"-vtag", &JobSettings::VideoFourCCTag, nullptr},
    {"-aspect", &JobSettings::VideoAspectRatio, nullptr},
    {"-bt", &JobSettings::VideoBitrateTolerance, nullptr},
    {"-f", &JobSettings::ForceFormat, nullptr},
    {"-target", &JobSettings::TargetFormat, nullptr},
    {"-bufsize", &JobSettings::RateControlBuffer, nullptr},
    {"-g", &JobSettings::GroupOfPictureSize, nullptr},
    {"-qscale", &JobSettings::VideoQuantiserScale, nullptr},
    {"-maxrate", &JobSettings::MaxVideoBitrate, nullptr},
    {"-deinterlace", nullptr, &JobSettings::DeInterlace},
    {"-sameq", nullptr, &JobSettings::SameQuality},
    {"-acodec", &JobSettings::AudioCodec, nullptr},
    {"-atag", &JobSettings::AudioFourCCTag, nullptr},
    {"-ab", &JobSettings::AudioBitrate, nullptr},
    {"-ar", &JobSettings::AudioSamples, nullptr},
    {"-ac", &JobSettings::AudioChannels, nullptr},
}};

struct Option {
    std::string flag;
    std::optional<std::string> value;
};

std::vector<Option> presentOptions(const JobSettings& settings, common::VbBool OverWrite) {
    std::vector<Option> options;
    if (common::isExactlyTrue(OverWrite))
        options.push_back({"-y", std::nullopt});
    for (const OptionRow& row : OptionTable) {
        if (row.text != nullptr && !(settings.*row.text).empty())
            options.push_back({row.flag, settings.*row.text});
        else if (row.boolean != nullptr && common::isExactlyTrue(settings.*row.boolean))
            options.push_back({row.flag, std::nullopt});
    }
    return options;
}

std::vector<std::string> wordsOf(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : value) {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

std::string assembleOptions(const JobSettings& settings, common::VbBool OverWrite) {
    std::string text;
    for (const Option& option : presentOptions(settings, OverWrite)) {
        text += option.flag + " ";
        if (option.value)
            text += *option.value + " ";
    }
    return text;
}

std::string buildCommandLine(const std::string& toolPath, const JobSettings& settings,
                             const std::string& options) {
    return toolPath + " -i \"" + settings.SourceFile + "\" " + options + "\"" + settings.DestFile +
           "\"";
}

std::vector<std::string> buildArgumentVector(const std::string& toolPath,
                                             const JobSettings& settings,
                                             common::VbBool OverWrite) {
    std::vector<std::string> arguments{toolPath, "-i", settings.SourceFile};
    for (const Option& option : presentOptions(settings, OverWrite)) {
        arguments.push_back(option.flag);
        if (option.value) {
            for (std::string& word : wordsOf(*option.value))
                arguments.push_back(std::move(word));
        }
    }
    arguments.push_back(settings.DestFile);
    return arguments;
}

} // namespace engine
