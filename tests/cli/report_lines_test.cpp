// What a batch prints: plain event lines for scripts, live lines for a terminal.
#include "cli/event_lines.h"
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
    const FileJob song{QStringLiteral("/m/我的 歌.wav"), QStringLiteral("/o/我的 歌.mp3")};
    const FileJob odd{QStringLiteral("/m/a\tb\\c\nd.wav"), QStringLiteral("/o/a\tb\\c\nd.mp3")};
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
    const FileJob a{QStringLiteral("/m/a.wav"), QStringLiteral("/o/a.mp3")};
    live.started(a, counts);
    const QByteArray first = buffer.data();
    EXPECT_EQ(QString::fromUtf8(first),
              QStringLiteral("  ---%    --x 已转    0:00 a.wav\n"
                             "共 2 个: 完成 0, 失败 0, 跳过 0, 进行中 1, 等待 1"));
    counts = {2, 1, 0, 0, 0, 0};
    live.ended(a, FileEnd::Converted, {}, counts);
    // Two lines were drawn: clear the total line, go up, clear the file's line, then write.
    EXPECT_EQ(QString::fromUtf8(buffer.data().mid(first.size())),
              QStringLiteral("\r\x1b[2K\x1b[A\r\x1b[2K"
                             "完成 /m/a.wav -> /o/a.mp3\n"
                             "共 2 个: 完成 1, 失败 0, 跳过 0, 进行中 0, 等待 1"));
}

} // namespace
