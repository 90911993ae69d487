#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tool_test {

// Writes a file with Debian's ffmpeg command-line program from lavfi sources; throws on failure.
void runFfmpeg(const std::vector<std::string>& arguments);

struct ClipRecipe {
    int width = 320;
    int height = 240;
    std::string frameRate = "25";
    double seconds = 2.0;
    int sampleRate = 44100;
    int channels = 2;
    bool video = true;
    bool audio = true;
    std::vector<std::string> codecArguments; // e.g. {"-c:v", "libx264"}
};

// A test pattern with a tone, written in the container the file name says.
void makeClip(const std::filesystem::path& path, const ClipRecipe& recipe);

// A 20-second 640x480 AVI the tool takes a while over, for what happens part way through a run.
void makeLongClip(const std::filesystem::path& path);

// The files' bytes one after the other, as a damaged recording or a careless cut joins them.
void joinFiles(const std::filesystem::path& path, const std::vector<std::filesystem::path>& parts);

// Writes a display matrix turning the picture clockwise by degrees into the first track header
// of an MP4 or QuickTime file, as phones record it.
void setRotation(const std::filesystem::path& path, int degrees);

// Rewrites a number of an FLV file's metadata ("duration", "framerate", ...) as some writers
// get it wrong.
void setFlvMetadata(const std::filesystem::path& path, const std::string& name, double value);

// Rewrites the first track's default picture duration in a Matroska file written by ffmpeg.
void setMatroskaPictureDuration(const std::filesystem::path& path, uint64_t nanoseconds);

// A 16-bit PCM WAV file with a header written by hand: a rising tone.
void writeWav(const std::filesystem::path& path, int sampleRate, int channels, double seconds);

} // namespace tool_test
