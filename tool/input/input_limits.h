#pragma once

namespace tool {

// The largest pictures and the sample rates the tool takes. Beyond them a few kilobytes of
// input ask for gigabytes of decoded pictures or hours of resampled sound, and no preset
// writes such pictures or rates anyway.
inline constexpr int largestPictureSide = 16384;
inline constexpr long long largestPicturePixels = 80'000'000;
inline constexpr int lowestSampleRate = 1000;
inline constexpr int highestSampleRate = 768000;
// The most channels the resampler mixes down.
inline constexpr int mostChannels = 64;

// Throw ToolError (BeyondLimits, or UnsupportedSetting for the channels) naming the limit.
void checkPictureLimits(int width, int height);
void checkSoundLimits(int sampleRate, int channels);

} // namespace tool
