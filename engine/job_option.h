#pragma once

#include "common/vb_bool.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// A text option gives its flag and its value; a switch gives its flag alone, when exactly True.
enum class OptionKind { Text, Switch };

struct JobOptionRow {
    std::string_view name; // the engine's setting of that name
    std::string_view flag;
    OptionKind kind;
};

// Every option of a job, in the order the tool reads them. A new option is one row here.
inline constexpr auto JobOptionTable = std::to_array<JobOptionRow>({
    {"VideoBitrate", "-b", OptionKind::Text},
    {"VideoFrameRate", "-r", OptionKind::Text},
    {"VideoSize", "-s", OptionKind::Text},
    {"VideoCodec", "-vcodec", OptionKind::Text},
    {"VideoFourCCTag", "-vtag", OptionKind::Text},
    {"VideoAspectRatio", "-aspect", OptionKind::Text},
    {"VideoBitrateTolerance", "-bt", OptionKind::Text},
    {"ForceFormat", "-f", OptionKind::Text},
    {"TargetFormat", "-target", OptionKind::Text},
    {"RateControlBuffer", "-bufsize", OptionKind::Text},
    {"GroupOfPictureSize", "-g", OptionKind::Text},
    {"VideoQuantiserScale", "-qscale", OptionKind::Text},
    {"MaxVideoBitrate", "-maxrate", OptionKind::Text},
    {"DeInterlace", "-deinterlace", OptionKind::Switch},
    {"SameQuality", "-sameq", OptionKind::Switch},
    {"AudioCodec", "-acodec", OptionKind::Text},
    {"AudioFourCCTag", "-atag", OptionKind::Text},
    {"AudioBitrate", "-ab", OptionKind::Text},
    {"AudioSamples", "-ar", OptionKind::Text},
    {"AudioChannels", "-ac", OptionKind::Text},
    // Not set by the window, which always keeps the picture's shape.
    {"StretchPicture", "-stretch", OptionKind::Switch},
    {"VideoQuality", "-crf", OptionKind::Text},
    {"EncoderSpeed", "-speed", OptionKind::Text},
    {"FitWithin", "-fit", OptionKind::Text},
    {"StreamCopy", "-copy", OptionKind::Switch},
    {"FastStart", "-faststart", OptionKind::Switch},
});

// An option named by its setting; a name that is not in the table does not compile.
class JobOption {
public:
    consteval JobOption(const char* name) : m_index(indexOf(name)) {}

    constexpr std::size_t index() const { return m_index; }
    constexpr const JobOptionRow& row() const { return JobOptionTable[m_index]; }

private:
    static consteval std::size_t indexOf(std::string_view name) {
        for (std::size_t index = 0; index < JobOptionTable.size(); ++index)
            if (JobOptionTable[index].name == name)
                return index;
        throw "no job option of this name";
    }

    std::size_t m_index;
};

// One setting written into a job: a text for a text option, True or False for a switch. The
// kind is checked while compiling.
struct JobSetting {
    consteval JobSetting(JobOption name, std::string_view value) : option(name), text(value) {
        if (option.row().kind != OptionKind::Text)
            throw "a switch takes True or False";
    }
    consteval JobSetting(JobOption name, common::VbBool value) : option(name), on(value) {
        if (option.row().kind != OptionKind::Switch)
            throw "a text option takes a text";
    }

    JobOption option;
    std::string_view text;
    common::VbBool on = common::VbFalse;
};

} // namespace engine
