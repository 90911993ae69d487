/*
 * Parses the tool's progress lines into ProgressSample values. parseProgressLine checks for the
 * progress marker, then reads key=value fields in any order, skipping unknown keys and values
 * given as unknown. A missing or unreadable time rejects the line. Afterwards a duration that is
 * not positive is dropped. When no percent was given, it is derived from time and duration, and
 * any percent is capped at 100.
 */
#include "engine/tool_output/progress_line.h"

#include "common/tool_protocol.h"
#include "engine/tool_output/line_fields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

namespace protocol = common::tool_protocol;

// Plain non-negative decimals only: "-0" would read as zero.
std::optional<double> parseNumber(std::string_view text) {
    // from_chars would accept a leading minus, so it is refused here first; this also refuses
    // "-0".
    if (text.empty() || text.front() == '-')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be a number, so "12x" is refused; infinity and NaN are refused too.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseSpeed(std::string_view text) {
    // The last character is lowercased before it is compared, so a trailing speed unit is dropped
    // in either case.
    if (!text.empty() &&
        std::tolower(static_cast<unsigned char>(text.back())) == protocol::field::SpeedUnit)
        text.remove_suffix(1);
    return parseNumber(text);
}

} // namespace

std::optional<double> parseClock(std::string_view text) {
    double total = 0;
    int parts = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        const std::string_view part = text.substr(0, colon);
        const std::optional<double> value = parseNumber(part);
        // Only the last part may have a fraction.
        if (!value || (colon != std::string_view::npos && part.find('.') != std::string::npos))
            return std::nullopt;
        // Each part shifts the earlier ones by 60: "1:02:03.5" gives (1*60+2)*60+3.5 = 3723.5.
        total = total * 60 + *value;
        // Four or more parts, as in "1:2:3:4", are refused.
        if (++parts > 3)
            return std::nullopt;
        if (colon == std::string_view::npos)
            return total;
        text.remove_prefix(colon + 1);
    }
}

std::optional<ProgressSample> parseProgressLine(std::string_view line) {
    skipBlanks(line);
    const std::optional<std::string_view> fields =
        protocol::afterMarker(line, protocol::marker::Progress);
    if (!fields)
        return std::nullopt;
    line = *fields;

    std::optional<double> seconds;
    ProgressSample sample;
    while (true) {
        skipBlanks(line);
        if (line.empty())
            break;
        const std::string_view key =
            takeUntil(line, [](char c) { return c == '=' || isFieldBlank(c); });
        skipBlanks(line);
        // A key with no '=' after it makes the whole line unreadable rather than being skipped.
        if (line.empty() || line.front() != '=')
            return std::nullopt;
        line.remove_prefix(1);
        skipBlanks(line);
        const std::string_view value = takeWord(line);
        if (value == protocol::field::Unknown)
            continue;
        // A repeated key keeps its last value, and an unreadable value leaves that field unknown;
        // for the time, that rejects the line.
        if (key == protocol::field::Time)
            seconds = parseClock(value);
        else if (key == protocol::field::Duration)
            sample.durationSeconds = parseClock(value);
        else if (key == protocol::field::Percent)
            sample.percent = parseNumber(value);
        else if (key == protocol::field::Speed)
            sample.speed = parseSpeed(value);
    }
    if (!seconds)
        return std::nullopt;
    sample.seconds = *seconds;
    if (sample.durationSeconds && *sample.durationSeconds <= 0)
        sample.durationSeconds.reset();
    if (!sample.percent && sample.durationSeconds)
        sample.percent = 100 * sample.seconds / *sample.durationSeconds;
    if (sample.percent)
        sample.percent = std::min(100.0, *sample.percent);
    return sample;
}

} // namespace engine
