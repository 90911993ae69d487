// The command line of the engine: "-i SRC", options in any order, the destination last, values
// in the units the window's presets use.
#include "plan/command_line.h"
#include "plan/output_plan.h"
#include "plan/target_presets.h"
#include "report/tool_error.h"

#include <gtest/gtest.h>

using tool::parseCommandLine;
using tool::ToolError;

namespace {

// A full line in the engine's style: -y sets overwrite, -ab 128 is read as kbit/s and becomes
// 128000, and no -vcodec leaves the video codec unset.
TEST(CommandLine, ReadsTheEnginesWorkedExample) {
    const auto options =
        parseCommandLine({"-i", "D:/Music/song.wav", "-y", "-f", "mp3", "-acodec", "mp3", "-ab",
                          "128", "-ar", "44100", "-ac", "2", "C:/CONV/Media/song.mp3"});
    EXPECT_EQ(options.input, "D:/Music/song.wav");
    EXPECT_EQ(options.destination, "C:/CONV/Media/song.mp3");
    EXPECT_TRUE(options.overwrite);
    EXPECT_EQ(options.format, "mp3");
    EXPECT_EQ(options.audioCodec, "mp3");
    EXPECT_EQ(options.audioBitrate, 128000);
    EXPECT_EQ(options.sampleRate, 44100);
    EXPECT_EQ(options.channels, 2);
    EXPECT_FALSE(options.videoCodec.has_value());
}

// Every video option in one line. The rates (-b, -bt, -maxrate) are kbit/s and are multiplied by
// 1000. -vtag is four letters packed as MKTAG packs them, and -atag is read as hexadecimal.
TEST(CommandLine, ConvertsUnitsOfEveryVideoOption) {
    const auto options = parseCommandLine(
        {"-i",       "in.avi",  "-b",           "400",    "-r",      "29.97", "-s",      "368x208",
         "-vcodec",  "h264",    "-vtag",        "XVID",   "-aspect", "4:3",   "-bt",     "60",
         "-target",  "pal-vcd", "-bufsize",     "128",    "-g",      "250",   "-qscale", "25",
         "-maxrate", "1500",    "-deinterlace", "-sameq", "-atag",   "0x55",  "out.avi"});
    EXPECT_EQ(options.videoBitrate, 400000);
    // av_cmp_q compares values, not numerators and denominators, so any fraction equal to
    // 30000/1001 passes.
    EXPECT_EQ(av_cmp_q(*options.frameRate, AVRational{30000, 1001}), 0);
    EXPECT_EQ(options.frameSize->width, 368);
    EXPECT_EQ(options.frameSize->height, 208);
    EXPECT_EQ(options.videoTag, MKTAG('X', 'V', 'I', 'D'));
    EXPECT_EQ(av_cmp_q(*options.aspect, AVRational{4, 3}), 0);
    EXPECT_EQ(options.bitrateTolerance, 60000);
    // Kilobytes: 128 means 1024 kbit.
    EXPECT_EQ(options.bufferSize, 1024000);
    EXPECT_EQ(options.gopSize, 250);
    EXPECT_EQ(options.quantiser, 25.0);
    EXPECT_EQ(options.maxRate, 1500000);
    EXPECT_TRUE(options.deinterlace);
    EXPECT_TRUE(options.sameQuality);
    EXPECT_EQ(options.audioTag, 0x55u);
    // The line has no -y, so overwrite keeps its default of false.
    EXPECT_FALSE(options.overwrite);
}

// The decimal NTSC rates 29.97 and 23.976 must come out with the exact 1001 denominators. Other
// decimals reduce to plain fractions (12.5 gives 25/2), and fraction text is also accepted.
TEST(CommandLine, FrameRatesInDecimal) {
    const std::pair<const char*, AVRational> rates[] = {
        {"29.97", {30000, 1001}}, {"23.976", {24000, 1001}}, {"25", {25, 1}},
        {"11", {11, 1}},          {"12.5", {25, 2}},         {"30000/1001", {30000, 1001}}};
    for (const auto& [text, rate] : rates) {
        const auto options = parseCommandLine({"-i", "a", "-r", text, "b"});
        EXPECT_EQ(av_cmp_q(*options.frameRate, rate), 0) << text;
    }
}

// -i may follow other options; only the last word is fixed as the destination.
TEST(CommandLine, OptionsInAnyOrderAndInputAnywhereBeforeTheDestination) {
    const auto options = parseCommandLine({"-ac", "1", "-y", "-i", "in.wav", "out.mp3"});
    EXPECT_EQ(options.input, "in.wav");
    EXPECT_EQ(options.channels, 1);
}

// named is the text the error message must contain for the row to pass.
struct BadCommandLine {
    std::vector<std::string> arguments;
    const char* named;
};

class RejectedCommandLines : public ::testing::TestWithParam<BadCommandLine> {};

// An accepted line fails the row. A ToolError must mention the named text, and any other exception
// escapes and fails the test.
TEST_P(RejectedCommandLines, NameTheOption) {
    try {
        parseCommandLine(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const ToolError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().named), std::string::npos)
            << error.what();
    }
}

// The rows cover: unknown words, values that are not numbers or lie out of range (-qscale 40,
// while 25 is accepted; -crf 64, while 22.5 is accepted), an incomplete size, a five-letter tag,
// an unknown target, a second -i, no -i, no destination, and a stray word before the destination.
INSTANTIATE_TEST_SUITE_P(
    Table, RejectedCommandLines,
    ::testing::Values(BadCommandLine{{"-i", "a", "-nope", "b"}, "-nope"},
                      BadCommandLine{{"-i", "a", "b", "-b"}, "-b"},
                      BadCommandLine{{"-i", "a", "-b", "fast", "b"}, "-b"},
                      BadCommandLine{{"-i", "a", "-b", "-5", "b"}, "-b"},
                      BadCommandLine{{"-i", "a", "-r", "0", "b"}, "-r"},
                      BadCommandLine{{"-i", "a", "-s", "640x", "b"}, "-s"},
                      BadCommandLine{{"-i", "a", "-aspect", "wide", "b"}, "-aspect"},
                      BadCommandLine{{"-i", "a", "-qscale", "40", "b"}, "-qscale"},
                      BadCommandLine{{"-i", "a", "-ar", "12x", "b"}, "-ar"},
                      BadCommandLine{{"-i", "a", "-ac", "0", "b"}, "-ac"},
                      BadCommandLine{{"-i", "a", "-g", "1.5", "b"}, "-g"},
                      BadCommandLine{{"-i", "a", "-vtag", "ABCDE", "b"}, "-vtag"},
                      BadCommandLine{{"-i", "a", "-target", "pal-bluray", "b"}, "-target"},
                      BadCommandLine{{"-i", "a", "-crf", "64", "b"}, "-crf"},
                      BadCommandLine{{"-i", "a", "-crf", "good", "b"}, "-crf"},
                      BadCommandLine{{"-i", "a", "-speed", "Fast!", "b"}, "-speed"},
                      BadCommandLine{{"-i", "a", "-speed", "99", "b"}, "-speed"},
                      BadCommandLine{{"-i", "a", "-fit", "1280", "b"}, "-fit"},
                      BadCommandLine{{"-i", "a", "-i", "c", "b"}, "-i"},
                      BadCommandLine{{"-y", "b"}, "-i"}, BadCommandLine{{"-i", "a"}, "destination"},
                      BadCommandLine{{"-i", "a", "extra", "b"}, "extra"}));

// The options of the current presets. -crf keeps its fraction, and -speed is kept as text, so both
// "fast" and "6" pass through unchanged.
TEST(CommandLine, ReadsTheOptionsOfTodaysPresets) {
    const auto options = parseCommandLine({"-i", "a", "-crf", "22.5", "-speed", "fast", "-fit",
                                           "1280x720", "-copy", "-faststart", "-stretch", "b.mp4"});
    EXPECT_EQ(options.quality, 22.5);
    EXPECT_EQ(options.speed, "fast");
    ASSERT_TRUE(options.fitWithin.has_value());
    EXPECT_EQ(options.fitWithin->width, 1280);
    EXPECT_EQ(options.fitWithin->height, 720);
    EXPECT_TRUE(options.streamCopy);
    EXPECT_TRUE(options.fastStart);
    EXPECT_TRUE(options.stretch);
    EXPECT_EQ(parseCommandLine({"-i", "a", "-speed", "6", "b"}).speed, "6");
    const auto none = parseCommandLine({"-i", "a", "b.mp4"});
    // Each optional converts to false when unset, so a line without these options leaves every one
    // of them empty or false.
    EXPECT_FALSE(none.quality || none.speed || none.fitWithin || none.streamCopy ||
                 none.fastStart || none.stretch);
}

// The last word is taken as the destination before any option parsing, so even a name that starts
// with a dash is not read as an option.
TEST(Destination, IsTheLastWordEvenWhenItBeginsWithADash) {
    EXPECT_EQ(parseCommandLine({"-i", "a", "-y", "-b.mp3"}).destination, "-b.mp3");
}

// Bare "vcd" picks PAL from the 25 fps input, giving a height of 288, while the -b given on the
// line overrides the target's bitrate. "ntsc-dvd" names its standard, so the same 25 fps input
// still gets 720x480 at 30000/1001.
TEST(Targets, FillTheClassicSettingsAndExplicitOptionsWin) {
    auto options = parseCommandLine({"-i", "a", "-target", "vcd", "-b", "1000", "b.mpg"});
    tool::applyTarget(options, AVRational{25, 1});
    EXPECT_EQ(options.format, "vcd");
    EXPECT_EQ(options.videoCodec, "mpeg1video");
    EXPECT_EQ(options.frameSize->height, 288); // PAL from the 25 fps input
    EXPECT_EQ(options.videoBitrate, 1000000);
    EXPECT_EQ(options.sampleRate, 44100);

    auto ntsc = parseCommandLine({"-i", "a", "-target", "ntsc-dvd", "b.mpg"});
    tool::applyTarget(ntsc, AVRational{25, 1});
    EXPECT_EQ(ntsc.frameSize->width, 720);
    EXPECT_EQ(ntsc.frameSize->height, 480);
    EXPECT_EQ(av_cmp_q(*ntsc.frameRate, AVRational{30000, 1001}), 0);
    EXPECT_EQ(ntsc.audioCodec, "ac3");
}

// Classic names resolve to encoders of the linked FFmpeg build, such as libxvid, libx264 and
// libmp3lame. A name of the wrong media type, or one that is unknown, returns null rather than
// throwing.
TEST(Encoders, ClassicNamesMapToThisMachinesEncoders) {
    EXPECT_STREQ(tool::findEncoder("xvid", AVMEDIA_TYPE_VIDEO)->name, "libxvid");
    EXPECT_STREQ(tool::findEncoder("h264", AVMEDIA_TYPE_VIDEO)->name, "libx264");
    EXPECT_STREQ(tool::findEncoder("mp3", AVMEDIA_TYPE_AUDIO)->name, "libmp3lame");
    EXPECT_STREQ(tool::findEncoder("rv20", AVMEDIA_TYPE_VIDEO)->name, "rv20");
    EXPECT_EQ(tool::findEncoder("mp3", AVMEDIA_TYPE_VIDEO), nullptr);
    EXPECT_EQ(tool::findEncoder("nosuchcodec", AVMEDIA_TYPE_AUDIO), nullptr);
}

} // namespace
