#pragma once

// The contract between the converter tool and the engine that runs it, declared once: the
// flags of the tool's command line, the lines it prints, the keys of its failures and the
// escaping of names on those lines. The tool writes through it and the engine reads through
// it, so a flag, marker or key not declared here does not compile on either side.

#include "common/utf8_sequence.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace common::tool_protocol {

// ---- Flags -------------------------------------------------------------------------------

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

static_assert(isEveryFlagOnce(AllFlags), "a flag's text is declared twice");

// ---- Names -------------------------------------------------------------------------------

// The text as one line: line breaks, other control characters (C0, DEL, C1) and each byte
// that is not part of valid UTF-8 are written \n, \r or \xhh.
inline std::string oneLine(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A file name is bytes: one that is not UTF-8 still makes a line of valid UTF-8.
        const Utf8Sequence sequence = utf8SequenceAt(text, i);
        const bool control =
            sequence.value < 0x20 || (sequence.value >= 0x7F && sequence.value <= 0x9F);
        if (text[i] == '\n') {
            line += "\\n";
        } else if (text[i] == '\r') {
            line += "\\r";
        } else if (!sequence.valid || control) {
            for (std::size_t k = 0; k < sequence.length; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                line += "\\x";
                line += Digits[byte >> 4];
                line += Digits[byte & 0xF];
            }
        } else {
            line += text.substr(i, sequence.length);
        }
        i += sequence.length;
    }
    return line;
}

// A file name in double quotes; its quotes and backslashes take a backslash as well, so that
// readQuotedName gives back exactly the bytes of the name.
inline std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return oneLine(text + "\"");
}

namespace detail {

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr bool skip(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected))
        return false;
    text.remove_prefix(expected.size());
    return true;
}

inline bool readCount(std::string_view& text, std::uintmax_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

} // namespace detail

// Reads a name quotedName wrote at the start of text, quotes included; the rest of the line
// stays in text. Nothing when the name is not written that way.
inline std::optional<std::string> readQuotedName(std::string_view& text) {
    if (!detail::skip(text, "\""))
        return std::nullopt;
    std::string name;
    while (!text.empty()) {
        const char c = text.front();
        text.remove_prefix(1);
        if (c == '"')
            return name;
        if (c != '\\') {
            name += c;
            continue;
        }
        if (text.empty())
            return std::nullopt;
        const char escaped = text.front();
        text.remove_prefix(1);
        if (escaped == 'n') {
            name += '\n';
        } else if (escaped == 'r') {
            name += '\r';
        } else if (escaped == '"' || escaped == '\\') {
            name += escaped;
        } else if (escaped == 'x' && text.size() >= 2 && detail::hexValue(text[0]) >= 0 &&
                   detail::hexValue(text[1]) >= 0) {
            name += static_cast<char>(detail::hexValue(text[0]) * 16 + detail::hexValue(text[1]));
            text.remove_prefix(2);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// ---- Lines -------------------------------------------------------------------------------

// Every line the tool prints starts with its marker; a blank follows, then the line's body.
struct Marker {
    std::string_view text;
};

namespace marker {
// input: "NAME" (what the source holds)
inline constexpr Marker Input{"input:"};
// output: "NAME" (format, streams)
inline constexpr Marker Output{"output:"};
// temporary: "NAME" (device D, inode I), before anything is written into that file
inline constexpr Marker Temporary{"temporary:"};
// progress: time=HH:MM:SS.ff duration=HH:MM:SS.ff percent=P speed=Sx
inline constexpr Marker Progress{"progress:"};
// warning: TEXT
inline constexpr Marker Warning{"warning:"};
// library: a message of the media libraries
inline constexpr Marker Library{"library:"};
// failure: KEY, just before the error line
inline constexpr Marker Failure{"failure:"};
// error: REASON, the last line of a failed run
inline constexpr Marker Error{"error:"};
// done: "NAME" (N bytes), once the destination holds the finished file
inline constexpr Marker Done{"done:"};
} // namespace marker

inline std::string lineOf(Marker marker, std::string_view body) {
    std::string line(marker.text);
    line += ' ';
    line += body;
    return line;
}

// What follows the marker, when the line starts with it.
constexpr std::optional<std::string_view> afterMarker(std::string_view line, Marker marker) {
    if (!detail::skip(line, marker.text))
        return std::nullopt;
    return line;
}

namespace detail {

template <typename... Values> std::string formatted(const char* format, Values... values) {
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, values...)), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

} // namespace detail

// A media time on a progress line, "HH:MM:SS.ff"; a negative one is zero.
inline std::string progressClock(std::int64_t micros) {
    const long long hundredths = micros > 0 ? micros / 10000 : 0;
    return detail::formatted("%02lld:%02lld:%02lld.%02lld", hundredths / 360000,
                             hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
}

// The fields of a progress line and of the warning about an incomplete source.
namespace field {
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view Duration = "duration";
inline constexpr std::string_view Percent = "percent";
inline constexpr std::string_view Speed = "speed";
inline constexpr char SpeedUnit = 'x';
inline constexpr std::string_view Converted = "converted";
inline constexpr std::string_view Stated = "stated";
// The value of a field the tool does not know.
inline constexpr std::string_view Unknown = "N/A";
} // namespace field

// Media time converted so far, the source's duration and a percentage where known, and media
// seconds converted per second of work.
inline std::string progressLine(std::int64_t timeMicros, std::optional<std::int64_t> durationMicros,
                                std::optional<double> percent, double speed) {
    const auto fieldOf = [](std::string_view name, std::string_view value) {
        return std::string(name) + "=" + std::string(value);
    };
    return lineOf(marker::Progress,
                  fieldOf(field::Time, progressClock(timeMicros)) + " " +
                      fieldOf(field::Duration,
                              durationMicros ? progressClock(*durationMicros) : field::Unknown) +
                      " " +
                      fieldOf(field::Percent, percent ? detail::formatted("%.1f", *percent)
                                                      : std::string(field::Unknown)) +
                      " " + fieldOf(field::Speed, detail::formatted("%.1f", speed)) +
                      field::SpeedUnit);
}

inline std::string warningLine(std::string_view text) {
    return lineOf(marker::Warning, text);
}

// The warning's first word when the source ended well before the duration it states.
inline constexpr std::string_view SourceIncomplete = "source-incomplete";

// "warning: source-incomplete converted=34.12 stated=90.00" (seconds): what was there has
// been converted.
inline std::string sourceIncompleteLine(double convertedSeconds, double statedSeconds) {
    return warningLine(std::string(SourceIncomplete) + " " + std::string(field::Converted) +
                       detail::formatted("=%.2f ", convertedSeconds) + std::string(field::Stated) +
                       detail::formatted("=%.2f", statedSeconds));
}

// The file the tool made for its output, named so that it can be removed for it when the
// tool gets no time to.
struct TemporaryFile {
    std::string name;
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
};

namespace detail {
inline constexpr std::string_view DeviceField = " (device ";
inline constexpr std::string_view InodeField = ", inode ";
inline constexpr std::string_view FieldsEnd = ")";
} // namespace detail

inline std::string temporaryLine(const TemporaryFile& file) {
    return lineOf(marker::Temporary,
                  quotedName(file.name) + std::string(detail::DeviceField) +
                      std::to_string(file.device) + std::string(detail::InodeField) +
                      std::to_string(file.inode) + std::string(detail::FieldsEnd));
}

// Nothing when the line is no announcement of a temporary file, or its name is empty.
inline std::optional<TemporaryFile> readTemporaryLine(std::string_view line) {
    std::optional<std::string_view> body = afterMarker(line, marker::Temporary);
    if (!body || !detail::skip(*body, " "))
        return std::nullopt;
    std::optional<std::string> name = readQuotedName(*body);
    TemporaryFile file;
    if (!name || name->empty() || !detail::skip(*body, detail::DeviceField) ||
        !detail::readCount(*body, file.device) || !detail::skip(*body, detail::InodeField) ||
        !detail::readCount(*body, file.inode) || *body != detail::FieldsEnd)
        return std::nullopt;
    file.name = std::move(*name);
    return file;
}

inline std::string inputLine(std::string_view name, std::string_view holds) {
    return lineOf(marker::Input, quotedName(name) + " (" + std::string(holds) + ")");
}

inline std::string outputLine(std::string_view name, std::string_view formatAndStreams) {
    return lineOf(marker::Output, quotedName(name) + " (" + std::string(formatAndStreams) + ")");
}

inline std::string doneLine(std::string_view name, std::int64_t bytes) {
    return lineOf(marker::Done, quotedName(name) + " (" + std::to_string(bytes) + " bytes)");
}

inline std::string libraryLine(std::string_view message) {
    return lineOf(marker::Library, oneLine(message));
}

// Said once, after the last library line the tool lets through.
inline std::string librarySuppressedLine() {
    return lineOf(marker::Library, "further messages suppressed");
}

// ---- Failures ----------------------------------------------------------------------------

// What kind of failure ended a run, so that a front end can explain it in its own words
// without reading the reason. The keys printed for them never change.
enum class FailureKind {
    NotMedia,           // the source is no media file at all
    NoUsableStream,     // it holds nothing the requested output can take
    SourceUnreadable,   // the source cannot be found, opened or read
    OutputUnwritable,   // the destination cannot be created or written
    DiskFull,           // the destination's file system has no room left
    UnsupportedSetting, // an option or value the tool cannot carry out
    Damaged,            // a recognised container whose index or header is missing or cut
    BrokenTiming,       // the source's timing would make far more output than it holds
    BeyondLimits,       // a sample rate or picture size outside what the tool takes
    Internal,           // anything else: a fault of the tool or its libraries
};

struct FailureKey {
    FailureKind kind;
    std::string_view key;
};

// Every kind in the order of the enumeration, so that a kind indexes its key.
inline constexpr auto FailureKeys = std::to_array<FailureKey>({
    {FailureKind::NotMedia, "not-media"},
    {FailureKind::NoUsableStream, "no-usable-stream"},
    {FailureKind::SourceUnreadable, "source-unreadable"},
    {FailureKind::OutputUnwritable, "output-unwritable"},
    {FailureKind::DiskFull, "disk-full"},
    {FailureKind::UnsupportedSetting, "unsupported-setting"},
    {FailureKind::Damaged, "damaged"},
    {FailureKind::BrokenTiming, "broken-timing"},
    {FailureKind::BeyondLimits, "beyond-limits"},
    {FailureKind::Internal, "internal"},
});

consteval bool isEveryKindInOrder() {
    for (std::size_t index = 0; index < FailureKeys.size(); ++index)
        if (FailureKeys[index].kind != static_cast<FailureKind>(index))
            return false;
    return FailureKeys.back().kind == FailureKind::Internal;
}

static_assert(isEveryKindInOrder(), "every failure kind has its key, in order");

constexpr std::string_view failureKey(FailureKind kind) {
    return FailureKeys[static_cast<std::size_t>(kind)].key;
}

// Nothing for a key the contract does not declare.
constexpr std::optional<FailureKind> failureKindOf(std::string_view key) {
    for (const FailureKey& known : FailureKeys)
        if (known.key == key)
            return known.kind;
    return std::nullopt;
}

// The kind on a line of its own first, so that a reader that keeps only the last line still
// gets the reason.
inline std::string failureLine(FailureKind kind) {
    return lineOf(marker::Failure, failureKey(kind));
}

inline std::string errorLine(std::string_view reason) {
    return lineOf(marker::Error, reason);
}

} // namespace common::tool_protocol
