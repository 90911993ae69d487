/*
 * Builds the Chinese texts the user sees for a conversion: the progress line, the window caption
 * and tool tip, the reasons for a failed run or start, and the status shown when a source ended
 * early. The functions hold no state, and times are formatted through engine::clockText. The
 * failure lookups fall back to a generic text for any value not in their table.
 */
#include "main_window/run_texts.h"

#include "main_window/program_title.h"

#include <QStringList>

#include <cmath>
#include <utility>

namespace main_window {

namespace {

const QString Unknown = QStringLiteral("未知");

QString percentText(double percent) {
    // The percent is floored rather than rounded, so 99.9 shows as "99%" and the text does not
    // reach 100% early.
    return QString::number(static_cast<int>(std::floor(percent))) + QLatin1Char('%');
}

QString clockText(double seconds) {
    return QString::fromStdString(engine::clockText(seconds));
}

} // namespace

QString progressText(const engine::ConversionProgress& progress) {
    // Before the tool's first report there is nothing to tell yet.
    if (!progress.percent && progress.convertedSeconds <= 0)
        return {};
    // With converted time but no percent, only the time converted so far is shown.
    if (!progress.percent)
        return QStringLiteral("已转换 ") + clockText(progress.convertedSeconds);
    QString text = percentText(*progress.percent);
    // The remaining time is added only once the tool gives an estimate; otherwise the text is the
    // percent alone, such as "42%".
    if (progress.secondsLeft)
        text += QStringLiteral(" · 剩余 ") + clockText(*progress.secondsLeft);
    return text;
}

// Empty parts are skipped, so no stray separator appears. For example, "2/5" and "40%" give "2/5 ·
// 40% - " followed by the title, and two empty parts give the bare title.
QString windowCaption(const QString& queuePosition, const QString& progress) {
    QStringList parts;
    for (const QString& part : {queuePosition, progress})
        if (!part.isEmpty())
            parts << part;
    if (parts.isEmpty())
        return ProgramTitle;
    return parts.join(QStringLiteral(" · ")) + QStringLiteral(" - ") + ProgramTitle;
}

QString progressToolTip(const engine::ConversionProgress& progress) {
    const QString percent = progress.percent ? percentText(*progress.percent) : Unknown;
    // The remaining time is the clock when it is known, "estimating" when only the duration is
    // known, and unknown when neither is.
    const QString left = progress.secondsLeft       ? clockText(*progress.secondsLeft)
                         : progress.durationSeconds ? QStringLiteral("正在估算")
                                                    : Unknown;
    const QString speed =
        progress.speed ? QString::number(*progress.speed, 'f', 1) + QLatin1Char('x') : Unknown;
    return QStringLiteral("进度: %1\n剩余时间: %2\n已转换: %3\n速度: %4")
        .arg(percent, left, clockText(progress.convertedSeconds), speed);
}

QString failureText(engine::FailureCategory category) {
    using engine::FailureCategory;
    static const std::pair<FailureCategory, const char16_t*> Texts[] = {
        {FailureCategory::NotMedia, u"不是媒体文件"},
        {FailureCategory::NoUsableStream, u"没有可转换的音视频"},
        {FailureCategory::SourceUnreadable, u"无法读取源文件"},
        {FailureCategory::OutputUnwritable, u"无法写入输出文件"},
        {FailureCategory::DiskFull, u"磁盘空间不足"},
        {FailureCategory::UnsupportedSetting, u"不支持的转换设置"},
        {FailureCategory::Damaged, u"源文件已损坏或不完整"},
        {FailureCategory::BrokenTiming, u"源文件的时间信息有误"},
        {FailureCategory::BeyondLimits, u"采样率或画面超出范围"},
        {FailureCategory::EndedUnexpectedly, u"转换程序意外结束"},
        {FailureCategory::Internal, u"转换程序内部错误"},
    };
    for (const auto& [known, text] : Texts)
        if (known == category)
            return QString::fromUtf16(text);
    // A category missing from the table gets the generic unknown-error text rather than an empty
    // string.
    return QString::fromUtf16(u"未知错误");
}

QString startFailureText(engine::StartFailure failure) {
    using engine::StartFailure;
    static const std::pair<StartFailure, const char16_t*> Texts[] = {
        {StartFailure::NoSource, u"没有选择源文件"},
        {StartFailure::NoDestination, u"没有目标文件名"},
        {StartFailure::SameFile, u"源文件和目标文件是同一个文件"},
        {StartFailure::ToolMissing, u"找不到转换程序 brevox.dll"},
        {StartFailure::ToolNotStarted, u"无法启动转换程序 brevox.dll"},
    };
    for (const auto& [known, text] : Texts)
        if (known == failure)
            return QString::fromUtf16(text);
    return QString::fromUtf16(u"无法开始转换");
}

QString incompleteStatus(const engine::SourceIncomplete& incomplete) {
    return QStringLiteral("解码完成（源文件不完整：已转换 %1 / %2）")
        .arg(clockText(incomplete.convertedSeconds), clockText(incomplete.statedSeconds));
}

QString incompleteToolTip(const engine::SourceIncomplete& incomplete) {
    // Each time is given both as seconds to two decimals and as a clock, so 75.5 seconds shows as
    // "75.50" beside its clock form.
    const auto seconds = [](double value) { return QString::number(value, 'f', 2); };
    return QStringLiteral(
               "源文件不完整，已转换现有的部分\n已转换: %1 秒 (%2)\n源文件标明的时长: %3 秒 "
               "(%4)")
        .arg(seconds(incomplete.convertedSeconds), clockText(incomplete.convertedSeconds),
             seconds(incomplete.statedSeconds), clockText(incomplete.statedSeconds));
}

} // namespace main_window
