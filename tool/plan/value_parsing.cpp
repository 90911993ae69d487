/*
 * Parsers that turn option text into checked values in FFmpeg's units, each throwing through
 * invalid with the option, the text and a hint of what fits. Decimal values go through
 * parseDecimal and whole numbers through parseInteger, which parseSpeed and parseFrameRate reuse.
 * Sizes, ratios and rates rely on libavutil's parsers and rational helpers, with extra range
 * checks on top.
 */
#include "plan/value_parsing.h"

#include "report/tool_error.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

extern "C" {
#include <libavutil/macros.h>
#include <libavutil/parseutils.h>
}

namespace tool {
namespace {

[[noreturn]] void invalid(const std::string& option, const std::string& value,
                          const std::string& expected) {
    throw ToolError("invalid value \"" + value + "\" for " + option + " (" + expected + ")",
                    FailureKind::UnsupportedSetting);
}

// Succeeds only when the whole text is one finite number: an empty text, trailing characters, a
// range error, or an infinite or NaN result all fail.
bool parseDecimal(const std::string& value, double& result) {
    if (value.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    result = std::strtod(value.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(result);
}

} // namespace

int64_t parsePositiveNumber(const std::string& option, const std::string& value, double scale,
                            double maximum) {
    double number = 0;
    if (!parseDecimal(value, number) || number <= 0 || number > maximum) {
        invalid(option, value, "a positive number");
    }
    // The maximum applies before scaling: with scale 1000, "1.5" passes and yields 1500, rounded
    // to the nearest whole number.
    return std::llround(number * scale);
}

int parseInteger(const std::string& option, const std::string& value, int minimum, int maximum) {
    char* end = nullptr;
    errno = 0;
    long number = std::strtol(value.c_str(), &end, 10);
    // The empty text is checked on its own because strtol returns 0 with nothing left over; errno
    // catches values too big for long.
    if (value.empty() || *end != '\0' || errno != 0 || number < minimum || number > maximum) {
        invalid(option, value,
                "a whole number from " + std::to_string(minimum) + " to " +
                    std::to_string(maximum));
    }
    return static_cast<int>(number);
}

double parseQuality(const std::string& option, const std::string& value) {
    double number = 0;
    if (!parseDecimal(value, number) || number < 0 || number > 63) {
        invalid(option, value, "a quality level from 0 to 63");
    }
    return number;
}

std::string parseSpeed(const std::string& option, const std::string& value) {
    // Up to 16 lower-case letters count as a name and pass unchanged. Anything else must be a
    // whole number from -16 to 16, returned in plain form, so "+06" becomes "6".
    const bool name =
        !value.empty() && value.size() <= 16 &&
        std::all_of(value.begin(), value.end(), [](char c) { return (c >= 'a' && c <= 'z'); });
    if (!name) {
        return std::to_string(parseInteger(option, value, -16, 16));
    }
    return value;
}

double parseQuantiser(const std::string& option, const std::string& value) {
    double number = 0;
    if (!parseDecimal(value, number) || number < 1 || number > 31) {
        invalid(option, value, "a quantiser from 1 to 31");
    }
    return number;
}

AVRational parseFrameRate(const std::string& option, const std::string& value) {
    const std::size_t slash = value.find('/');
    if (slash != std::string::npos) {
        const int num = parseInteger(option, value.substr(0, slash), 1, 1000000);
        const int den = parseInteger(option, value.substr(slash + 1), 1, 1000000);
        // Each part may be up to a million, but the rate itself is capped at 1000; av_reduce then
        // lowers the fraction, so "60000/2002" becomes 30000/1001.
        if (static_cast<double>(num) / den > 1000) {
            invalid(option, value, "a frame rate up to 1000");
        }
        AVRational rate{};
        av_reduce(&rate.num, &rate.den, num, den, 1000000);
        return rate;
    }
    double number = 0;
    if (!parseDecimal(value, number) || number <= 0 || number > 1000) {
        invalid(option, value, "a frame rate such as 25 or 29.97");
    }
    // Decimal spellings of the NTSC family stand for n*1000/1001.
    for (int base : {24, 30, 48, 60, 120}) {
        const double ntsc = base * 1000.0 / 1001.0;
        // 29.97 is within 0.00003 of 30000/1001 and becomes that exact rate; 30 is 0.03 away and
        // falls through to 30/1 below.
        if (std::fabs(number - ntsc) < 0.006) {
            return AVRational{base * 1000, 1001};
        }
    }
    return av_d2q(number, 100000);
}

FrameSize parseFrameSize(const std::string& option, const std::string& value) {
    FrameSize size;
    if (av_parse_video_size(&size.width, &size.height, value.c_str()) < 0 || size.width > 16384 ||
        size.height > 16384) {
        invalid(option, value, "a frame size such as 640x480");
    }
    return size;
}

AVRational parseAspect(const std::string& option, const std::string& value) {
    AVRational ratio{};
    if (av_parse_ratio(&ratio, value.c_str(), 10000, 0, nullptr) < 0 || ratio.num <= 0 ||
        ratio.den <= 0 || av_q2d(ratio) > 10 || av_q2d(ratio) < 0.1) {
        invalid(option, value, "an aspect ratio such as 4:3");
    }
    return ratio;
}

uint32_t parseTag(const std::string& option, const std::string& value) {
    const bool hexadecimal = value.starts_with("0x") || value.starts_with("0X");
    // Exactly four characters are packed as a FourCC with the first character in the lowest byte,
    // so "1234" gives the codes of four digits, not the number. "0x55" is also four long but is
    // read as a number.
    if (value.size() == 4 && !hexadecimal) {
        return MKTAG(value[0], value[1], value[2], value[3]);
    }
    char* end = nullptr;
    errno = 0;
    // Base 0 reads 0x as hexadecimal and a leading 0 as octal; zero and anything above 32 bits are
    // refused.
    const unsigned long number = std::strtoul(value.c_str(), &end, 0);
    if (value.empty() || *end != '\0' || errno != 0 || number == 0 || number > 0xFFFFFFFFul) {
        invalid(option, value, "four characters or a number");
    }
    return static_cast<uint32_t>(number);
}

} // namespace tool
