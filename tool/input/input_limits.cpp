/*
 * Rejects picture sizes, sample rates and channel counts beyond the tool's limits, throwing a
 * ToolError whose message names the limit crossed.
 */
#include "input/input_limits.h"

#include "report/tool_error.h"

#include <string>

namespace tool {

void checkPictureLimits(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width > largestPictureSide || height > largestPictureSide) {
        throw ToolError("the input's pictures of " + size + " are larger than " +
                            std::to_string(largestPictureSide) + " pixels on a side",
                        FailureKind::BeyondLimits);
    }
    // Multiplied in long long: a 16384x16384 picture passes the side check but holds 268,435,456
    // pixels, over 80,000,000, so it fails here.
    if (static_cast<long long>(width) * height > largestPicturePixels) {
        // Integer division prints the limit as 80 megapixels.
        throw ToolError("the input's pictures of " + size + " are larger than " +
                            std::to_string(largestPicturePixels / 1'000'000) + " megapixels",
                        FailureKind::BeyondLimits);
    }
}

void checkSoundLimits(int sampleRate, int channels) {
    // Both bounds are inclusive: 1000 and 768000 Hz pass.
    if (sampleRate < lowestSampleRate || sampleRate > highestSampleRate) {
        throw ToolError("the input's sample rate of " + std::to_string(sampleRate) +
                            " Hz is outside " + std::to_string(lowestSampleRate) + " to " +
                            std::to_string(highestSampleRate) + " Hz",
                        FailureKind::BeyondLimits);
    }
    // Only an upper bound; a count of zero or below is not rejected here.
    if (channels > mostChannels) {
        throw ToolError("the input's " + std::to_string(channels) +
                            " audio channels are more than the " + std::to_string(mostChannels) +
                            " that can be converted",
                        FailureKind::UnsupportedSetting);
    }
}

} // namespace tool
