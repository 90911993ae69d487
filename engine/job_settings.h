#pragma once

#include "common/vb_bool.h"

#include <string>

namespace engine {

// The settings of one conversion job. A string counts only when not empty, a boolean only
// when exactly True.
struct JobSettings {
    std::string SourceFile;
    std::string DestFile;
    std::string VideoBitrate;
    std::string VideoFrameRate;
    std::string VideoSize;
    std::string VideoCodec;
    std::string VideoFourCCTag;
    std::string VideoAspectRatio;
    std::string VideoBitrateTolerance;
    std::string ForceFormat;
    std::string TargetFormat;
    std::string RateControlBuffer;
    std::string GroupOfPictureSize;
    std::string VideoQuantiserScale;
    std::string MaxVideoBitrate;
    common::VbBool DeInterlace = common::VbFalse;
    common::VbBool SameQuality = common::VbFalse;
    std::string AudioCodec;
    std::string AudioFourCCTag;
    std::string AudioBitrate;
    std::string AudioSamples;
    std::string AudioChannels;
};

} // namespace engine
