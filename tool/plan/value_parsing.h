#pragma once

#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/rational.h>
}

namespace tool {

// Parsers for option values; each throws ToolError naming the option on a value that makes
// no sense.
int64_t parsePositiveNumber(const std::string& option, const std::string& value, double scale,
                            double maximum);
int parseInteger(const std::string& option, const std::string& value, int minimum, int maximum);
double parseQuantiser(const std::string& option, const std::string& value);
// A constant-quality level: 0 (best) to 63.
double parseQuality(const std::string& option, const std::string& value);
// An encoder speed: a preset name such as "fast", or a number such as 6.
std::string parseSpeed(const std::string& option, const std::string& value);
// "29.97" and "23.976" mean the NTSC rates 30000/1001 and 24000/1001; "30000/1001" is accepted.
AVRational parseFrameRate(const std::string& option, const std::string& value);
struct FrameSize {
    int width = 0;
    int height = 0;
};
FrameSize parseFrameSize(const std::string& option, const std::string& value);
AVRational parseAspect(const std::string& option, const std::string& value);
// A FourCC: four characters, or a number such as 0x55.
uint32_t parseTag(const std::string& option, const std::string& value);

} // namespace tool
