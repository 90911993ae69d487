#pragma once

// The flags of the tool's command line, each with its kind. The engine gives them and the tool
// takes them; each side asks at compile time that it handles every flag exactly once.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace common::tool_protocol {

// A text flag is followed by one value; a switch stands alone.
enum class FlagKind { Text, Switch };

struct Flag {
    std::string_view text;
    FlagKind kind;
    friend constexpr bool operator==(const Flag&, const Flag&) = default;
};

namespace flag {
inline constexpr Flag Input{"-i", FlagKind::Text};
inline constexpr Flag Overwrite{"-y", FlagKind::Switch};
inline constexpr Flag VideoBitrate{"-b", FlagKind::Text};
inline constexpr Flag FrameRate{"-r", FlagKind::Text};
inline constexpr Flag FrameSize{"-s", FlagKind::Text};
inline constexpr Flag VideoCodec{"-vcodec", FlagKind::Text};
inline constexpr Flag VideoTag{"-vtag", FlagKind::Text};
inline constexpr Flag Aspect{"-aspect", FlagKind::Text};
inline constexpr Flag BitrateTolerance{"-bt", FlagKind::Text};
inline constexpr Flag Format{"-f", FlagKind::Text};
inline constexpr Flag Target{"-target", FlagKind::Text};
inline constexpr Flag BufferSize{"-bufsize", FlagKind::Text};
inline constexpr Flag GopSize{"-g", FlagKind::Text};
inline constexpr Flag Quantiser{"-qscale", FlagKind::Text};
inline constexpr Flag MaxRate{"-maxrate", FlagKind::Text};
inline constexpr Flag Deinterlace{"-deinterlace", FlagKind::Switch};
inline constexpr Flag SameQuality{"-sameq", FlagKind::Switch};
inline constexpr Flag AudioCodec{"-acodec", FlagKind::Text};
inline constexpr Flag AudioTag{"-atag", FlagKind::Text};
inline constexpr Flag AudioBitrate{"-ab", FlagKind::Text};
inline constexpr Flag SampleRate{"-ar", FlagKind::Text};
inline constexpr Flag Channels{"-ac", FlagKind::Text};
inline constexpr Flag Stretch{"-stretch", FlagKind::Switch};
inline constexpr Flag Quality{"-crf", FlagKind::Text};
inline constexpr Flag Speed{"-speed", FlagKind::Text};
inline constexpr Flag FitWithin{"-fit", FlagKind::Text};
inline constexpr Flag StreamCopy{"-copy", FlagKind::Switch};
inline constexpr Flag FastStart{"-faststart", FlagKind::Switch};
} // namespace flag

inline constexpr auto AllFlags = std::to_array<Flag>({
    flag::Input,       flag::Overwrite,    flag::VideoBitrate,
    flag::FrameRate,   flag::FrameSize,    flag::VideoCodec,
    flag::VideoTag,    flag::Aspect,       flag::BitrateTolerance,
    flag::Format,      flag::Target,       flag::BufferSize,
    flag::GopSize,     flag::Quantiser,    flag::MaxRate,
    flag::Deinterlace, flag::SameQuality,  flag::AudioCodec,
    flag::AudioTag,    flag::AudioBitrate, flag::SampleRate,
    flag::Channels,    flag::Stretch,      flag::Quality,
    flag::Speed,       flag::FitWithin,    flag::StreamCopy,
    flag::FastStart,
});

// True when the flags one side handles are exactly the contract's, each once: a side that
// forgets a flag, or handles one twice, fails the static_assert that asks.
consteval bool isEveryFlagOnce(std::span<const Flag> handled) {
    if (handled.size() != AllFlags.size())
        return false;
    for (const Flag& declared : AllFlags) {
        std::size_t times = 0;
        for (const Flag& one : handled)
            times += one == declared ? 1 : 0;
        if (times != 1)
            return false;
    }
    return true;
}

consteval bool isEveryTextOnce() {
    for (std::size_t first = 0; first < AllFlags.size(); ++first)
        for (std::size_t second = first + 1; second < AllFlags.size(); ++second)
            if (AllFlags[first].text == AllFlags[second].text)
                return false;
    return true;
}

static_assert(isEveryTextOnce(), "no two flags share a text");

} // namespace common::tool_protocol
