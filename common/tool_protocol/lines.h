#pragma once

// The lines the tool prints, each begun by its marker, and the format of each.

#include "common/tool_protocol/names.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace common::tool_protocol {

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

inline bool readCount(std::string_view& text, std::uintmax_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{})
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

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

} // namespace common::tool_protocol
