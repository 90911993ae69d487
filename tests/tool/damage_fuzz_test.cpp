// Byte-damaged copies of small clips in several containers, made from fixed seeds, go through
// the presets. Whatever the damage, each run ends within its limit by itself, with success or
// an error line that blames the input rather than the tool, writes no runaway output and
// leaves nothing behind.
#include "container_presets.h"
#include "media_maker.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <random>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
}

using namespace tool_test;

namespace {

constexpr double sourceSeconds = 1.0;
// Far above any clean run of these clips, far below a run that fills a gap for minutes.
constexpr auto runLimit = std::chrono::seconds(20);
constexpr double longestOutputSeconds = 4 * sourceSeconds + 1;

struct Source {
    const char* name;
    std::vector<std::string> codec;
    int width = 176;
    int height = 144;
    // Written over the FLV metadata's rate when set, as millisecond-based writers do.
    double statedRate = 0;
};

const Source sources[] = {
    {"clip.ts", {"-c:v", "mpeg2video", "-c:a", "mp2"}},
    {"clip.avi", {"-c:v", "mpeg4", "-c:a", "mp3"}},
    {"clip.mp4", {"-c:v", "mpeg4", "-c:a", "aac"}},
    {"clip.flv", {"-c:v", "flv1", "-c:a", "mp3"}},
    {"clip.wmv", {"-c:v", "wmv2", "-c:a", "wmav2"}},
    // Larger pictures are decoded on several threads into the small presets.
    {"h264.ts", {"-c:v", "libx264", "-bf", "3", "-c:a", "aac"}, 640, 480},
    {"h264.mkv", {"-c:v", "libx264", "-c:a", "ac3"}, 640, 480},
    {"ms.flv", {"-c:v", "flv1", "-c:a", "mp3"}, 176, 144, 1000},
    {"clip.3gp", {"-c:v", "h263", "-c:a", "aac", "-ar", "8000", "-ac", "1"}},
    {"sound.wav", {"-vn", "-c:a", "pcm_s16le"}},
};

// Each round damages its own sources with its own seed into so many variants.
struct Round {
    const char* name;
    unsigned seed;
    int variants;
    std::vector<std::size_t> sources; // indices into sources
    std::vector<const char*> presets;
};

void PrintTo(const Round& round, std::ostream* out) {
    *out << round.name;
}

const Round rounds[] = {
    {"First", 20261213, 300, {0, 1, 2, 3, 4}, {"Flv", "Wmv", "Mpeg"}},
    {"Second", 20261224, 240, {5, 6, 7, 8, 9, 0, 2, 4}, {"ThreeGp", "Mov", "Avi", "Wmv"}},
};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One kind of damage chosen by the random source: scattered bytes, a run of bytes written
// over, a cut end, or a piece cut out of the middle. The header is hit as often as the rest.
std::string damage(std::string bytes, std::mt19937& random) {
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    const auto inHeaderOrAnywhere = [&](std::size_t size) {
        return random() % 2 == 0 ? at(std::min<std::size_t>(size, 2048)) : at(size);
    };
    switch (random() % 4) {
    case 0:
        for (int i = 0, count = 1 + static_cast<int>(random() % 64); i < count; ++i) {
            bytes[inHeaderOrAnywhere(bytes.size())] = static_cast<char>(random());
        }
        break;
    case 1: {
        const std::size_t start = inHeaderOrAnywhere(bytes.size());
        const std::size_t length = std::min(bytes.size() - start, 16 + random() % 2048);
        const char fill = random() % 2 == 0 ? '\0' : static_cast<char>(random());
        for (std::size_t i = start; i < start + length; ++i) {
            bytes[i] = random() % 3 == 0 ? static_cast<char>(random()) : fill;
        }
        break;
    }
    case 2:
        bytes.resize(1 + at(bytes.size()));
        break;
    default: {
        const std::size_t start = at(bytes.size());
        bytes.erase(start, std::min(bytes.size() - start, 1 + random() % 8192));
        break;
    }
    }
    return bytes;
}

double durationSeconds(const std::filesystem::path& path) {
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, path.c_str(), nullptr, nullptr) < 0) {
        return -1;
    }
    avformat_find_stream_info(context, nullptr);
    const double seconds = context->duration > 0 ? context->duration / 1e6 : 0;
    avformat_close_input(&context);
    return seconds;
}

class DamageFuzz : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = new TempFolder;
        for (const Source& source : sources) {
            ClipRecipe clip;
            clip.width = source.width;
            clip.height = source.height;
            clip.seconds = sourceSeconds;
            clip.sampleRate = 22050;
            clip.codecArguments = source.codec;
            makeClip(s_folder->path() / source.name, clip);
            if (source.statedRate > 0) {
                setFlvMetadata(s_folder->path() / source.name, "framerate", source.statedRate);
            }
        }
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }
    static TempFolder* s_folder;
};

TempFolder* DamageFuzz::s_folder = nullptr;

// What was wrong with one run, or empty.
std::string checkRun(const ToolRun& run, const std::filesystem::path& outputFolder,
                     const std::filesystem::path& destination) {
    if (run.timedOut) {
        return "still running at its limit";
    }
    if (run.signal != 0) {
        return "ended by signal " + std::to_string(run.signal);
    }
    if (run.exitCode != 0 && !run.lastLine().starts_with("error: ")) {
        return "failed without an error line";
    }
    if (run.output.find("failure: internal") != std::string::npos) {
        return "failed as the tool's own fault";
    }
    for (const auto& entry : std::filesystem::directory_iterator(outputFolder)) {
        if (run.exitCode != 0 || entry.path() != destination) {
            return "left " + entry.path().filename().string();
        }
    }
    if (run.exitCode == 0 && durationSeconds(destination) > longestOutputSeconds) {
        return "output of " + std::to_string(durationSeconds(destination)) + " s";
    }
    return {};
}

class DamageRounds : public DamageFuzz, public ::testing::WithParamInterface<Round> {};

TEST_P(DamageRounds, DamagedInputsNeverCrashHangOrRunAway) {
    const Round& round = GetParam();
    std::vector<std::string> originals;
    for (const std::size_t source : round.sources) {
        originals.push_back(readAll(s_folder->path() / sources[source].name));
    }
    // Two workers share the variants; each variant's bytes depend only on its number.
    std::mutex mutex;
    std::vector<std::string> problems;
    int converted = 0;
    const auto work = [&](int worker) {
        const auto folder =
            s_folder->path() / (std::string(round.name) + "-worker" + std::to_string(worker));
        std::filesystem::create_directory(folder);
        const auto outputFolder = folder / "out";
        for (int variant = worker; variant < round.variants; variant += 2) {
            std::mt19937 random(round.seed + static_cast<unsigned>(variant));
            const std::size_t which = static_cast<std::size_t>(variant) % round.sources.size();
            const Source& source = sources[round.sources[which]];
            const auto input = folder / (std::string("damaged-") + source.name);
            std::ofstream(input, std::ios::binary) << damage(originals[which], random);
            const ContainerPreset& target =
                containerPreset(round.presets[static_cast<std::size_t>(variant) /
                                              round.sources.size() % round.presets.size()]);
            std::filesystem::remove_all(outputFolder);
            std::filesystem::create_directory(outputFolder);
            const auto destination = outputFolder / (std::string("out") + target.extension);
            const ToolRun run = RunningTool(conversionArguments(input, target.options, destination))
                                    .finishWithin(runLimit);
            const std::string problem = checkRun(run, outputFolder, destination);
            std::lock_guard lock(mutex);
            converted += run.exitCode == 0 ? 1 : 0;
            if (!problem.empty()) {
                problems.push_back("variant " + std::to_string(variant) + " (" + source.name +
                                   " to " + target.name + "): " + problem + "\n" + run.output);
            }
        }
    };
    std::thread second(work, 1);
    work(0);
    second.join();
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    // Most damage leaves something to convert; a tool that refused everything would pass
    // the checks above without converting anything.
    EXPECT_GT(converted, round.variants / 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DamageRounds, ::testing::ValuesIn(rounds),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
