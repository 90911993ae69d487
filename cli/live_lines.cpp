#include "cli/live_lines.h"

#include "cli/file_names.h"
#include "engine/conversion_progress.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// Terminal control: go up one line, and clear the line the cursor is on.
const QString LineUp = QStringLiteral("\x1b[A");
const QString ClearLine = QStringLiteral("\r\x1b[2K");

// Columns a character takes on a terminal: East Asian wide and full-width forms take two.
int columnsOf(QChar c) {
    const char16_t u = c.unicode();
    const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                      (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                      (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
                      (u >= 0xFFE0 && u <= 0xFFE6);
    return wide ? 2 : 1;
}

int columnsOf(const QString& text) {
    int columns = 0;
    for (const QChar c : text)
        columns += columnsOf(c);
    return columns;
}

// The end of `text` that fits in `columns`, marked with "…" when something was cut.
QString lastColumns(const QString& text, int columns) {
    if (columnsOf(text) <= columns)
        return text;
    QString kept;
    int used = 1;
    for (qsizetype i = text.size() - 1; i >= 0 && used + columnsOf(text[i]) <= columns; --i) {
        kept.prepend(text[i]);
        used += columnsOf(text[i]);
    }
    return QStringLiteral("…") + kept;
}

QString scrolledLine(const FileJob& job, FileEnd end, const QString& reason) {
    const QString source = shownText(job.source);
    switch (end) {
    case FileEnd::Converted:
        return QStringLiteral("完成 ") + source + QStringLiteral(" -> ") +
               shownText(job.destination);
    case FileEnd::Failed:
        return QStringLiteral("失败 ") + source + QStringLiteral(": ") +
               shownText(textBytes(reason));
    case FileEnd::Skipped:
        return QStringLiteral("跳过 ") + source + QStringLiteral(": ") +
               shownText(textBytes(reason));
    case FileEnd::Stopped:
        return QStringLiteral("已停止 ") + source;
    }
    return {};
}

} // namespace

QString clockText(double seconds) {
    return QString::fromStdString(engine::clockText(seconds));
}

QString liveLine(const QString& name, const engine::ConversionProgress& progress, int columns) {
    const QString speed = progress.speed ? QStringLiteral("%1x").arg(*progress.speed, 5, 'f', 1)
                                         : QStringLiteral("   --x");
    QString figures;
    if (progress.percent) {
        const QString left =
            progress.secondsLeft
                ? QStringLiteral("剩余 %1").arg(clockText(*progress.secondsLeft), 7)
                : QStringLiteral("剩余   --:--");
        figures = QStringLiteral("%1% ").arg(*progress.percent, 5, 'f', 1) + speed +
                  QLatin1Char(' ') + left;
    } else {
        figures = QStringLiteral("  ---% ") + speed +
                  QStringLiteral(" 已转 %1").arg(clockText(progress.convertedSeconds), 7);
    }
    figures += QLatin1Char(' ');
    return figures + lastColumns(name, std::max(1, columns - 1 - columnsOf(figures)));
}

QString totalLine(const BatchCounts& counts) {
    const int waiting = counts.total - counts.converted - counts.failed - counts.skipped -
                        counts.stopped - counts.running;
    return QStringLiteral("共 %1 个: 完成 %2, 失败 %3, 跳过 %4, 进行中 %5, 等待 %6")
        .arg(counts.total)
        .arg(counts.converted)
        .arg(counts.failed)
        .arg(counts.skipped)
        .arg(counts.running)
        .arg(waiting);
}

void LiveLines::started(const FileJob& job, const BatchCounts& counts) {
    m_lines.push_back({job.source, {}});
    redraw({}, counts);
}

void LiveLines::progressed(const FileJob& job, const engine::ConversionProgress& progress,
                           const BatchCounts& counts) {
    for (Line& line : m_lines)
        if (line.source == job.source)
            line.progress = progress;
    redraw({}, counts);
}

void LiveLines::ended(const FileJob& job, FileEnd end, const QString& reason,
                      const BatchCounts& counts) {
    std::erase_if(m_lines, [&job](const Line& line) { return line.source == job.source; });
    redraw(scrolledLine(job, end, reason), counts);
}

// The total line stays; what follows starts below it.
void LiveLines::finished() {
    m_terminal.write("\n");
    m_drawnLines = 0;
}

// Clears the live block, prints a finished file's line above it, and draws the block again.
void LiveLines::redraw(const QString& scrolled, const BatchCounts& counts) {
    QString text;
    for (int i = 0; i < m_drawnLines; ++i)
        text += ClearLine + (i + 1 < m_drawnLines ? LineUp : QString());
    if (!scrolled.isEmpty())
        text += scrolled + QLatin1Char('\n');
    for (const Line& line : m_lines)
        text += liveLine(shownText(fileNameOf(line.source)), line.progress, m_columns) +
                QLatin1Char('\n');
    text += lastColumns(totalLine(counts), m_columns - 1);
    m_drawnLines = static_cast<int>(m_lines.size()) + 1;
    m_terminal.write(text.toUtf8());
}

} // namespace cli
