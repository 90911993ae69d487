#pragma once

#include "common/tool_protocol.h"
#include "common/vb_bool.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

namespace protocol = common::tool_protocol;

struct JobOptionRow {
    std::string_view name; // the engine's setting of that name
    // A text option gives its flag and its value; a switch gives its flag alone, when exactly
    // True.
    protocol::Flag flag;
};

// Every option of a job, in the order the tool reads them. A new option is one row here.
inline constexpr auto JobOptionTable = std::to_array<JobOptionRow>({
    {"VideoBitrate", protocol::flag::VideoBitrate},
    {"VideoFrameRate", protocol::flag::FrameRate},
    {"VideoSize", protocol::flag::FrameSize},
    {"VideoCodec", protocol::flag::VideoCodec},
    {"VideoFourCCTag", protocol::flag::VideoTag},
    {"VideoAspectRatio", protocol::flag::Aspect},
    {"VideoBitrateTolerance", protocol::flag::BitrateTolerance},
    {"ForceFormat", protocol::flag::Format},
    {"TargetFormat", protocol::flag::Target},
    {"RateControlBuffer", protocol::flag::BufferSize},
    {"GroupOfPictureSize", protocol::flag::GopSize},
    {"VideoQuantiserScale", protocol::flag::Quantiser},
    {"MaxVideoBitrate", protocol::flag::MaxRate},
    {"DeInterlace", protocol::flag::Deinterlace},
    {"SameQuality", protocol::flag::SameQuality},
    {"AudioCodec", protocol::flag::AudioCodec},
    {"AudioFourCCTag", protocol::flag::AudioTag},
    {"AudioBitrate", protocol::flag::AudioBitrate},
    {"AudioSamples", protocol::flag::SampleRate},
    {"AudioChannels", protocol::flag::Channels},
    // Not set by the window, which always keeps the picture's shape.
    {"StretchPicture", protocol::flag::Stretch},
    {"VideoQuality", protocol::flag::Quality},
    {"EncoderSpeed", protocol::flag::Speed},
    {"FitWithin", protocol::flag::FitWithin},
    {"StreamCopy", protocol::flag::StreamCopy},
    {"FastStart", protocol::flag::FastStart},
});

// The engine gives every flag of the tool: the source and the overwrite switch on their own,
// every other flag through the table.
consteval bool givesEveryFlag() {
    std::array<protocol::Flag, JobOptionTable.size() + 2> given{protocol::flag::Input,
                                                                protocol::flag::Overwrite};
    for (std::size_t index = 0; index < JobOptionTable.size(); ++index)
        given[index + 2] = JobOptionTable[index].flag;
    return protocol::isEveryFlagOnce(given);
}

static_assert(givesEveryFlag(), "every flag of the tool is given once");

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
        if (option.row().flag.kind != protocol::FlagKind::Text)
            throw "a switch takes True or False";
    }
    consteval JobSetting(JobOption name, common::VbBool value) : option(name), on(value) {
        if (option.row().flag.kind != protocol::FlagKind::Switch)
            throw "a text option takes a text";
    }

    JobOption option;
    std::string_view text;
    common::VbBool on = common::VbFalse;
};

} // namespace engine
