// What the window says about a run: caption, tooltips and the Chinese reason of a failure.
#include "main_window/program_title.h"
#include "main_window/run_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using engine::ConversionProgress;
using engine::FailureCategory;

// When a percent is given, the duration is derived to agree with it: 45% of a run with 30 s
// converted gives 30 * 100 / 45, about 66.7 s. The max keeps a percent below 1 from dividing by
// zero. Without a percent the duration is left at its default.
ConversionProgress progressOf(std::optional<double> percent, double converted,
                              std::optional<double> left, std::optional<double> speed) {
    ConversionProgress progress;
    progress.percent = percent;
    progress.convertedSeconds = converted;
    if (percent)
        progress.durationSeconds = converted * 100 / std::max(*percent, 1.0);
    progress.secondsLeft = left;
    progress.speed = speed;
    return progress;
}

// Either empty piece drops out, and empty progress text leaves the bare title. 45.6 shows as 45%,
// so the percent is cut, not rounded. The time left appears only when known. Without a percent the
// converted time shows, with 65 s as 1:05. A queue position goes first, with " · " between the
// pieces and " - " before the title.
TEST(RunTexts, CaptionShowsProgressBeforeTheTitleAndTheTitleAlone) {
    const QString title = main_window::ProgramTitle;
    EXPECT_EQ(main_window::windowCaption({}, {}), title);
    EXPECT_EQ(main_window::windowCaption({}, main_window::progressText({})), title);
    EXPECT_EQ(
        main_window::windowCaption({}, main_window::progressText(progressOf(45.6, 30, 12, 2))),
        QStringLiteral("45% · 剩余 0:12 - ") + title);
    EXPECT_EQ(main_window::windowCaption(
                  {}, main_window::progressText(progressOf(45, 30, std::nullopt, 2))),
              QStringLiteral("45% - ") + title);
    EXPECT_EQ(main_window::windowCaption(
                  {}, main_window::progressText(progressOf(std::nullopt, 65, std::nullopt, 1))),
              QStringLiteral("已转换 1:05 - ") + title);
    EXPECT_EQ(main_window::windowCaption(QStringLiteral("2/5"),
                                         main_window::progressText(progressOf(45, 30, 12, 2))),
              QStringLiteral("2/5 · 45% · 剩余 0:12 - ") + title);
    EXPECT_EQ(main_window::windowCaption(QStringLiteral("2/5"), {}),
              QStringLiteral("2/5 - ") + title);
}

// The tooltip always has four lines. A missing time left reads 正在估算 while the percent is known and
// 未知 when it is not. A missing speed reads 未知, and a speed always shows one decimal, so 1 gives
// 1.0x.
TEST(RunTexts, ToolTipSaysPercentTimeLeftAndSpeed) {
    EXPECT_EQ(main_window::progressToolTip(progressOf(45, 30, 12, 2.5)),
              QStringLiteral("进度: 45%\n剩余时间: 0:12\n已转换: 0:30\n速度: 2.5x"));
    EXPECT_EQ(main_window::progressToolTip(progressOf(45, 30, std::nullopt, std::nullopt)),
              QStringLiteral("进度: 45%\n剩余时间: 正在估算\n已转换: 0:30\n速度: 未知"));
    EXPECT_EQ(main_window::progressToolTip(progressOf(std::nullopt, 7, std::nullopt, 1)),
              QStringLiteral("进度: 未知\n剩余时间: 未知\n已转换: 0:07\n速度: 1.0x"));
}

// Each category has its own short text: at most ten characters of 12 pixels, so that with the
// failure prefix it stays well inside the 245-pixel status box.
TEST(RunTexts, EveryFailureHasItsOwnShortChineseText) {
    // A category left out of this list escapes both the uniqueness and the length check.
    const FailureCategory categories[] = {
        FailureCategory::NotMedia,         FailureCategory::NoUsableStream,
        FailureCategory::SourceUnreadable, FailureCategory::OutputUnwritable,
        FailureCategory::DiskFull,         FailureCategory::UnsupportedSetting,
        FailureCategory::Damaged,          FailureCategory::BrokenTiming,
        FailureCategory::BeyondLimits,     FailureCategory::EndedUnexpectedly,
        FailureCategory::Internal};
    QStringList texts;
    for (FailureCategory category : categories) {
        const QString text = main_window::failureText(category);
        // Each text is compared with every earlier one, so two categories sharing a text fail
        // here.
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        texts << text;
        // QString::size counts UTF-16 units, which for these Chinese characters is one per
        // character.
        EXPECT_LE(text.size(), 10) << text.toStdString();
    }
    EXPECT_EQ(main_window::failureText(FailureCategory::Damaged),
              QStringLiteral("源文件已损坏或不完整"));
}

TEST(RunTexts, EveryStartFailureHasItsOwnChineseText) {
    using engine::StartFailure;
    QStringList texts;
    // The start failures get the uniqueness check only, with no length limit.
    for (StartFailure failure :
         {StartFailure::NoSource, StartFailure::NoDestination, StartFailure::SameFile,
          StartFailure::ToolMissing, StartFailure::ToolNotStarted}) {
        const QString text = main_window::startFailureText(failure);
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        texts << text;
    }
    EXPECT_EQ(main_window::startFailureText(StartFailure::SameFile),
              QStringLiteral("源文件和目标文件是同一个文件"));
}

TEST(RunTexts, ACutShortSourceGivesItsFiguresInMinutesAndSeconds) {
    // The figures are the converted seconds and the full length.
    const engine::SourceIncomplete incomplete{34.12, 90.0};
    // 34.12 s shows as 0:34 and 90 s as 1:30.
    EXPECT_EQ(main_window::incompleteStatus(incomplete),
              QStringLiteral("解码完成（源文件不完整：已转换 0:34 / 1:30）"));
    // 3599.6 s shows as 1:00:00, so these seconds round to the nearest, unlike the cut percent. An
    // hour field appears from one hour on, so 7322 s gives 2:02:02.
    EXPECT_EQ(main_window::incompleteStatus({3599.6, 7322.0}),
              QStringLiteral("解码完成（源文件不完整：已转换 1:00:00 / 2:02:02）"));
}

} // namespace
