/*
 * Makes and damages test media. runFfmpeg starts the ffmpeg program and waits for it. makeClip and
 * makeLongClip turn a ClipRecipe into lavfi test-pattern and sine inputs for it, and joinFiles
 * appends files byte for byte. setRotation, setFlvMetadata and setMatroskaPictureDuration read the
 * whole file, find a marker in it and overwrite bytes in place at an offset worked out from that
 * marker, so the file keeps its length. writeWav builds a PCM WAV without ffmpeg.
 */
#include "media_maker.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace tool_test {
namespace {

// Writes the low bytes of value, least significant first; e.g. value 0x0102 with bytes 2 writes 02
// then 01.
void putLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Any count other than 1, 2 or 6 takes the generic form, e.g. 3 gives 3c.
std::string channelLayout(int channels) {
    switch (channels) {
    case 1:
        return "mono";
    case 2:
        return "stereo";
    case 6:
        return "5.1";
    default:
        return std::to_string(channels) + "c";
    }
}

} // namespace

// The fixed words keep ffmpeg off stdin, limit its log to errors and let it overwrite outputs.
// argv points into words, so words must outlive the spawn, and the list ends with the null pointer
// that posix_spawnp requires. Throws when the program cannot start, is ended by a signal or exits
// nonzero.
void runFfmpeg(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start ffmpeg");
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("ffmpeg failed to make test media");
    }
}

// The video input, when there is one, comes first and the audio input second. The aformat filter
// turns the mono sine into recipe.channels, e.g. 6 gives 5.1. std::to_string on a double makes 1
// into duration=1.000000. codecArguments sit just before the output path, and with no -f ffmpeg
// picks the container from its extension.
void makeClip(const std::filesystem::path& path, const ClipRecipe& recipe) {
    std::vector<std::string> arguments;
    const std::string seconds = std::to_string(recipe.seconds);
    if (recipe.video) {
        arguments.insert(arguments.end(), {"-f", "lavfi", "-i",
                                           "testsrc2=size=" + std::to_string(recipe.width) + "x" +
                                               std::to_string(recipe.height) + ":rate=" +
                                               recipe.frameRate + ":duration=" + seconds});
    }
    if (recipe.audio) {
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i",
                          "sine=frequency=440:sample_rate=" + std::to_string(recipe.sampleRate) +
                              ":duration=" + seconds});
        arguments.insert(arguments.end(),
                         {"-af", "aformat=channel_layouts=" + channelLayout(recipe.channels)});
    }
    arguments.insert(arguments.end(), recipe.codecArguments.begin(), recipe.codecArguments.end());
    arguments.push_back(path.string());
    runFfmpeg(arguments);
}

void makeLongClip(const std::filesystem::path& path) {
    ClipRecipe recipe;
    recipe.width = 640;
    recipe.height = 480;
    recipe.seconds = 20;
    recipe.codecArguments = {"-c:v", "mpeg4", "-q:v", "4", "-c:a", "mp3"};
    makeClip(path, recipe);
}

// A part that is missing or empty inserts nothing, which sets failbit on joined and so leads to
// the throw.
void joinFiles(const std::filesystem::path& path, const std::vector<std::filesystem::path>& parts) {
    std::ofstream joined(path, std::ios::binary);
    for (const auto& part : parts) {
        std::ifstream in(part, std::ios::binary);
        joined << in.rdbuf();
    }
    if (!joined) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void setRotation(const std::filesystem::path& path, int degrees) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::size_t box = bytes.find("tkhd");
    if (box == std::string::npos) {
        throw std::runtime_error("no track header in " + path.string());
    }
    // After the box type: version and flags, times, track id, reserved, duration (32 or 64
    // bits each by version), 8 reserved bytes, layer, group, volume and 2 reserved bytes.
    const bool wide = bytes[box + 4] == 1;
    // box points at the type, so the matrix sits 44 bytes past it for version 0 (4 + 4 + 20 + 8 +
    // 8) and 56 bytes past it for version 1. Only the first tkhd anywhere in the file is used.
    const std::size_t matrix = box + 4 + 4 + (wide ? 32 : 20) + 8 + 8;
    // 16.16 fixed point, rows (a b u) (c d v) (x y w); x and y are left at 0.
    const double radians = degrees * M_PI / 180.0;
    const auto fixed = [](double value) {
        return static_cast<int32_t>(std::lround(value * 65536));
    };
    // For degrees = 90, cos is 0 and sin is 1, so the first row becomes 0, 65536, 0 and the second
    // -65536, 0, 0.
    const std::array<int32_t, 9> values{fixed(std::cos(radians)),
                                        fixed(std::sin(radians)),
                                        0,
                                        fixed(-std::sin(radians)),
                                        fixed(std::cos(radians)),
                                        0,
                                        0,
                                        0,
                                        1 << 30};
    file.seekp(static_cast<std::streamoff>(matrix));
    for (const int32_t value : values) {
        // Each entry is written big-endian, 36 bytes in all.
        for (int shift = 24; shift >= 0; shift -= 8) {
            file.put(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
        }
    }
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void setFlvMetadata(const std::filesystem::path& path, const std::string& name, double value) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The name, then the number's type (0) and the number as a big-endian double.
    const std::size_t at = bytes.find(name + '\0');
    if (at == std::string::npos) {
        throw std::runtime_error("no " + name + " in the metadata of " + path.string());
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Skips the name and the zero byte, then writes value's IEEE bits most significant first; e.g.
    // 25.0 goes out as 40 39 00 00 00 00 00 00.
    file.seekp(static_cast<std::streamoff>(at + name.size() + 1));
    for (int shift = 56; shift >= 0; shift -= 8) {
        file.put(static_cast<char>((bits >> shift) & 0xFF));
    }
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void setMatroskaPictureDuration(const std::filesystem::path& path, uint64_t nanoseconds) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The element's id, then its size as one byte with the top bit set, then the number.
    const std::size_t at = bytes.find("\x23\xE3\x83");
    if (at == std::string::npos || at + 4 > bytes.size()) {
        throw std::runtime_error("no default duration in " + path.string());
    }
    // The size byte's low 7 bits give the payload length, and the number is written big-endian
    // into exactly that many bytes. With 3 bytes the shifts are 16, 8 and 0, and higher bytes of
    // nanoseconds are left out.
    const int size = static_cast<unsigned char>(bytes[at + 3]) & 0x7F;
    file.seekp(static_cast<std::streamoff>(at + 4));
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
        file.put(static_cast<char>((nanoseconds >> shift) & 0xFF));
    }
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The frame count truncates: 22050 Hz for 1.5 s gives 33075 frames, which is 66150 data bytes in
// mono and a RIFF size of 66186. The 36 covers WAVE, the fmt chunk header with its 16-byte body,
// and the data chunk header.
void writeWav(const std::filesystem::path& path, int sampleRate, int channels, double seconds) {
    const auto frames = static_cast<uint32_t>(sampleRate * seconds);
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    putLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, static_cast<uint32_t>(channels), 2);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    putLittleEndian(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    putLittleEndian(out, static_cast<uint32_t>(channels * 2), 2);
    putLittleEndian(out, 16, 2);
    out.write("data", 4);
    putLittleEndian(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The amplitude is 8000 of 32767 and the frequency term rises from 220 as t grows. Every
        // channel gets the same sample, written as two's-complement bytes.
        const auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * (220 + 200 * t) * t));
        for (int c = 0; c < channels; ++c) {
            putLittleEndian(out, static_cast<uint16_t>(sample), 2);
        }
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace tool_test
