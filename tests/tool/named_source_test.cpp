// The tool reads the one file it is given: lists of other files are refused, and a name that
// looks like a pattern is the name of one file. What the tool opens is watched with inotify.
#include "media_maker.h"
#include "media_probe.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tool_test;
namespace fs = std::filesystem;

namespace {

// The names of the files opened in one folder while it lives.
class OpenWatch {
public:
    // The descriptor is non-blocking, so opened() can drain whatever events are queued and stop
    // instead of waiting for more. Because the watch is on the folder, each event names a file
    // inside it relative to that folder.
    explicit OpenWatch(const fs::path& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN);
    }
    // Closing the descriptor also drops its watch. Copying is deleted below so that two objects
    // never close the same descriptor.
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Reads every queued open event and returns the distinct names. Each read consumes its events,
    // so a second call sees only opens made after the first one. The loop ends when read returns
    // -1 on an empty queue. Events about the folder itself have len 0 and are skipped.
    std::set<std::string> opened() const {
        std::set<std::string> names;
        // The alignment lets the casts below view bytes at the buffer's start as inotify_event
        // headers.
        alignas(inotify_event) std::array<char, 64 * 1024> buffer;
        ssize_t count;
        while ((count = ::read(m_fd, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0) {
                    names.insert(event->name);
                }
                // Each record is a fixed header followed by len bytes of NUL-padded name, so the
                // next record starts right after that name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
};

// Writes a binary PPM with three bytes per pixel: red cycles through i % 256, green is 64 and blue
// is 200. A 32x24 picture is 768 pixels, or 2304 bytes after the header.
void writePicture(const fs::path& path, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    for (int i = 0; i < width * height; ++i) {
        out << static_cast<char>(i % 256) << static_cast<char>(64) << static_cast<char>(200);
    }
}

// Each test gets a fresh folder holding segment.wav, the file every list below points to. Any open
// of it shows that the tool followed the list.
class NamedSource : public ::testing::Test {
protected:
    void SetUp() override { writeWav(m_folder / "segment.wav", 44100, 1, 1.0); }
    TempFolder m_folder;
};

struct ListCase {
    const char* name;
    const char* fileName; // a video extension over a list
    const char* content;
};

// All three lists name segment.wav by a relative path beside the list, and each is saved under a
// video extension.
const ListCase listCases[] = {
    {"HlsPlaylist", "film.mp4",
     "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:1,\nsegment.wav\n#EXT-X-ENDLIST\n"},
    {"ConcatList", "film.avi", "ffconcat version 1.0\nfile segment.wav\n"},
    {"DashManifest", "film.mp4",
     "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
     "mediaPresentationDuration=\"PT1S\" profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\">"
     "<Period><AdaptationSet><Representation id=\"a\" "
     "bandwidth=\"1000\"><BaseURL>segment.wav</BaseURL></Representation></AdaptationSet>"
     "</Period></MPD>\n"},
};

class Lists : public NamedSource, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Lists, AreRefusedAndNothingElseIsRead) {
    const fs::path source = m_folder / GetParam().fileName;
    std::ofstream(source, std::ios::binary) << GetParam().content;
    // The watch starts only after the source is written, so the test's own open of that file is
    // not recorded.
    const OpenWatch watch(m_folder.path());

    const ToolRun run = runTool({"-i", source.string(), "-y", (m_folder / "out.mp3").string()});

    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.lastLine().starts_with("error: ")) << run.output;
    EXPECT_NE(run.lastLine().find("only the named file"), std::string::npos) << run.output;
    EXPECT_FALSE(watch.opened().contains("segment.wav"));
    EXPECT_FALSE(fs::exists(m_folder / "out.mp3"));
}

// The generator reuses each row's name, giving test names such as Table/Lists.HlsPlaylist.
INSTANTIATE_TEST_SUITE_P(Table, Lists, ::testing::ValuesIn(listCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A subtitle index saved under a video's name, beside a pipe where its reader would look for
// the subtitles themselves: opening that pipe would wait for ever for a writer.
TEST_F(NamedSource, SubtitleIndexIsRefusedWithoutOpeningItsCompanion) {
    const fs::path source = m_folder / "film.mp4";
    std::ofstream(source, std::ios::binary)
        << "# VobSub index file, v7 (do not modify this line!)\n"
           "size: 720x480\nid: en, index: 0\ntimestamp: 00:00:01:000, filepos: 000000000\n";
    // mkfifo only creates the node and does not open it, so the watch made after it records
    // nothing from the test itself.
    ASSERT_EQ(::mkfifo((m_folder / "film.sub").c_str(), 0600), 0);
    const OpenWatch watch(m_folder.path());

    // The 60-second limit keeps a tool that is blocked opening the pipe from hanging the suite,
    // and timedOut reports that case.
    const ToolRun run = RunningTool({"-i", source.string(), "-y", (m_folder / "out.avi").string()})
                            .finishWithin(std::chrono::seconds(60));

    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_NE(run.exitCode, 0);
    const std::vector<std::string> lines = run.lines();
    ASSERT_GE(lines.size(), 2u) << run.output;
    // The failure line is expected second to last, so the last line is left for what follows it.
    EXPECT_EQ(lines[lines.size() - 2], "failure: not-media") << run.output;
    const std::set<std::string> opened = watch.opened();
    // Exact equality also shows that out.avi was never opened.
    EXPECT_EQ(opened, std::set<std::string>{"film.mp4"});
    EXPECT_FALSE(fs::exists(m_folder / "out.avi"));
}

class PatternNames : public NamedSource, public ::testing::WithParamInterface<const char*> {};

// Numbered pictures stand beside a picture whose name is a pattern that would match them.
TEST_P(PatternNames, AreTheNameOfOneFile) {
    // The numbered pictures are 32x24 and the pattern-named one is 64x48, so the output's frame
    // size shows which file was read.
    writePicture(m_folder / "f1.ppm", 32, 24);
    writePicture(m_folder / "f2.ppm", 32, 24);
    writePicture(m_folder / GetParam(), 64, 48);
    const OpenWatch watch(m_folder.path());

    const ToolRun run =
        runTool({"-i", (m_folder / GetParam()).string(), "-y", (m_folder / "out.avi").string()});

    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::set<std::string> opened = watch.opened();
    EXPECT_FALSE(opened.contains("f1.ppm"));
    EXPECT_FALSE(opened.contains("f2.ppm"));
    // A 64x48 video proves that the literal file was encoded rather than any numbered picture.
    const MediaInfo media = probeMedia(m_folder / "out.avi");
    ASSERT_TRUE(media.video.has_value());
    EXPECT_EQ(media.video->width, 64);
    EXPECT_EQ(media.video->height, 48);
}

// Test names are built from the index because gtest names may not contain characters such as %, *
// or ?.
INSTANTIATE_TEST_SUITE_P(Table, PatternNames, ::testing::Values("f%d.ppm", "f*.ppm", "f?.ppm"),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
