// What a batch prints: plain event lines for scripts, live lines for a terminal.
#include "cli/event_lines.h"
#include "cli/file_names.h"
#include "cli/live_lines.h"

#include <QBuffer>

#include <optional>

#include <gtest/gtest.h>

namespace {

using cli::FileEnd;
using cli::FileJob;

engine::ConversionProgress progress(std::optional<double> percent, double convertedSeconds,
                                    std::optional<double> speed,
                                    std::optional<double> secondsLeft) {
    engine::ConversionProgress made;
    made.percent = percent;
    made.convertedSeconds = convertedSeconds;
    made.speed = speed;
    made.secondsLeft = secondsLeft;
    return made;
}

TEST(EventLines, OneTabSeparatedLinePerEventWithFieldsEscaped) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cli::EventLines events(buffer);
    const cli::BatchCounts counts;
    const FileJob song{"/m/我的 歌.wav", "/o/我的 歌.mp3"};
    const FileJob odd{"/m/a\tb\\c\nd.wav", "/o/a\tb\\c\nd.mp3"};
    events.started(song, counts);
    events.progressed(song, progress(50.0, 1.0, 2.0, 3.0), counts);
    events.ended(song, FileEnd::Converted, {}, counts);
    events.started(odd, counts);
    events.ended(odd, FileEnd::Failed, QStringLiteral("no stream\r\nat all"), counts);
    events.ended(song, FileEnd::Skipped, QStringLiteral("exists"), counts);
    events.ended(odd, FileEnd::Stopped, {}, counts);
    EXPECT_EQ(QString::fromUtf8(buffer.data()),
              QStringLiteral("start\t/m/我的 歌.wav\t/o/我的 歌.mp3\n"
                             "done\t/m/我的 歌.wav\t/o/我的 歌.mp3\n"
                             "start\t/m/a\\tb\\\\c\\nd.wav\t/o/a\\tb\\\\c\\nd.mp3\n"
                             "failed\t/m/a\\tb\\\\c\\nd.wav\tno stream\\r\\nat all\n"
                             "skipped\t/m/我的 歌.wav\texists\n"
                             "stopped\t/m/a\\tb\\\\c\\nd.wav\n"));
}

// Names are bytes: what is not UTF-8 and every control character reaches a line only as an
// escape, so a name can neither break a line nor drive the terminal.
TEST(EventLines, NamesThatAreNotTextOrHoldControlsAreEscaped) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cli::EventLines events(buffer);
    const cli::BatchCounts counts;
    const FileJob latin{"/m/caf\xe9.wav", "/o/caf\xe9.mp3"};
    const FileJob hostile{"/m/\x1b]0;owned\x07\xc2\x9b"
                          "2J.wav",
                          "/o/x.mp3"};
    events.started(latin, counts);
    events.ended(hostile, FileEnd::Failed, cli::nameText("exists: /o/caf\xe9\x1b[m.mp3"), counts);
    EXPECT_EQ(buffer.data(), QByteArray("start\t/m/caf\\xE9.wav\t/o/caf\\xE9.mp3\n"
                                        "failed\t/m/\\x1B]0;owned\\x07\\xC2\\x9B2J.wav\t"
                                        "exists: /o/caf\\xE9\\x1B[m.mp3\n"));
}

TEST(LiveLines, ClockText) {
    const std::pair<double, const char*> cases[] = {{0, "0:00"},       {7.4, "0:07"},
                                                    {59.6, "1:00"},    {754, "12:34"},
                                                    {3723, "1:02:03"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(cli::clockText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(LiveLines, ALineShowsPercentSpeedTimeLeftAndAsMuchOfTheNameAsFits) {
    EXPECT_EQ(cli::liveLine(QStringLiteral("clip.avi"), progress(45.04, 9.0, 1.75, 12.0), 80),
              QStringLiteral(" 45.0%   1.8x 剩余    0:12 clip.avi"));
    // Time left comes after a few reports; speed with the first.
    EXPECT_EQ(cli::liveLine(QStringLiteral("clip.avi"), progress(3.0, 0.6, {}, {}), 80),
              QStringLiteral("  3.0%    --x 剩余   --:-- clip.avi"));
    // No duration, so no percent: the media time converted so far instead.
    EXPECT_EQ(cli::liveLine(QStringLiteral("clip.avi"), progress({}, 75.0, 2.0, {}), 80),
              QStringLiteral("  ---%   2.0x 已转    1:15 clip.avi"));
    // Wide characters take two columns; the front of a long name goes.
    EXPECT_EQ(cli::liveLine(QStringLiteral("很长的文件名字.avi"), {}, 36),
              QStringLiteral("  ---%    --x 已转    0:00 …字.avi"));
}

TEST(LiveLines, FinishedFilesScrollAboveTheLiveBlockWhichIsRedrawnInPlace) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cli::LiveLines live(buffer, 80);
    cli::BatchCounts counts{2, 0, 0, 0, 0, 1};
    const FileJob a{"/m/a.wav", "/o/a.mp3"};
    live.started(a, counts);
    const QByteArray first = buffer.data();
    EXPECT_EQ(QString::fromUtf8(first),
              QStringLiteral("  ---%    --x 已转    0:00 a.wav\n"
                             "共 2 个: 完成 0, 失败 0, 跳过 0, 已停止 0, 进行中 1, 等待 1"));
    counts = {2, 1, 0, 0, 0, 0};
    live.ended(a, FileEnd::Converted, {}, counts);
    // Two lines were drawn: clear the total line, go up, clear the file's line, then write.
    EXPECT_EQ(QString::fromUtf8(buffer.data().mid(first.size())),
              QStringLiteral("\r\x1b[2K\x1b[A\r\x1b[2K"
                             "完成 /m/a.wav -> /o/a.mp3\n"
                             "共 2 个: 完成 1, 失败 0, 跳过 0, 已停止 0, 进行中 0, 等待 1"));
}

TEST(LiveLines, NamesAreShownEscapedInLiveAndFinishedLines) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cli::LiveLines live(buffer, 80);
    cli::BatchCounts counts{1, 0, 0, 0, 0, 1};
    const FileJob job{"/m/caf\xe9\x1b[2J\n.wav", "/o/caf\xe9\x1b[2J\n.mp3"};
    live.started(job, counts);
    counts = {1, 0, 1, 0, 0, 0};
    live.ended(job, FileEnd::Failed, cli::nameText("bad \x07 /o/caf\xe9"), counts);
    const QString shown = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(shown.contains(QStringLiteral("已转    0:00 caf\\xE9\\x1B[2J\\x0A.wav\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("失败 /m/caf\\xE9\\x1B[2J\\x0A.wav: bad \\x07 "
                                              "/o/caf\\xE9\n")))
        << shown.toStdString();
    // The only escape characters left are the redraw's own: clear line and line up.
    QString withoutRedraw = shown;
    withoutRedraw.remove(QStringLiteral("\x1b[2K")).remove(QStringLiteral("\x1b[A"));
    EXPECT_FALSE(withoutRedraw.contains(QChar(0x1b))) << shown.toStdString();
    EXPECT_FALSE(withoutRedraw.contains(QChar(0x07)));
}

// A narrower terminal wraps what was drawn: the redraw clears every row of it, then fits the
// block to the new width. A stop leaves nothing waiting.
TEST(LiveLines, ANewWidthRedrawsTheBlockToFit) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    cli::LiveLines live(buffer, 80);
    const cli::BatchCounts counts{3, 0, 0, 0, 2, 1};
    live.started({"/m/a.wav", "/o/a.mp3"}, counts);
    const qsizetype drawn = buffer.data().size();
    live.setColumns(80);
    EXPECT_EQ(buffer.data().size(), drawn);
    live.setColumns(20);
    const QString redrawn = QString::fromUtf8(buffer.data().mid(drawn));
    // 33 columns of live line and 57 of total line took 2 and 3 rows of 20.
    EXPECT_EQ(redrawn.count(QStringLiteral("\x1b[2K")), 5) << redrawn.toStdString();
    EXPECT_EQ(redrawn.count(QStringLiteral("\x1b[A")), 4) << redrawn.toStdString();
    QString drawnNow = redrawn;
    drawnNow.remove(QStringLiteral("\r\x1b[2K")).remove(QStringLiteral("\x1b[A"));
    EXPECT_EQ(drawnNow, QStringLiteral("  ---%    --x 已转…\n…, 进行中 1, 等待 0"));
}

} // namespace
