/*
 * Draws a live block on a terminal: one progress line per running file, then a totals line,
 * redrawn in place with escape codes. Each event updates m_lines and calls redraw. redraw erases
 * as many rows as the last drawing took, which it works out from m_drawnWidths and m_columns. It
 * then prints a finished file's line above the block and draws the block again, cut to the width.
 * leaveScreen and finished move below the block and forget its size, so output written later is
 * not erased.
 */
#include "cli/live_lines.h"

#include "cli/file_names.h"
#include "cli/texts.h"
#include "engine/tool_output/conversion_progress.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// Terminal control: go up one line, and clear the line the cursor is on.
const QString LineUp = QStringLiteral("\x1b[A");
// The carriage return moves to column 0 before the line is cleared.
const QString ClearLine = QStringLiteral("\r\x1b[2K");

// Columns a character takes on a terminal: East Asian wide and full-width forms take two.
int columnsOf(QChar c) {
    const char16_t u = c.unicode();
    // Counted per UTF-16 unit, so a character beyond U+FFFF counts as two columns and a combining
    // mark as one.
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

// The end of `text` that fits in `columns`, marked with the ellipsis when something was cut.
QString lastColumns(const QString& text, int columns, const QString& ellipsis) {
    if (columnsOf(text) <= columns)
        return text;
    QString kept;
    int used = columnsOf(ellipsis);
    // Scans from the end and stops at the first character that does not fit; "abcdefgh" in 5
    // columns with a one-column ellipsis gives "…efgh".
    for (qsizetype i = text.size() - 1; i >= 0 && used + columnsOf(text[i]) <= columns; --i) {
        kept.prepend(text[i]);
        used += columnsOf(text[i]);
    }
    return ellipsis + kept;
}

// The front of `text` that fits in `columns`, marked with the ellipsis when something was cut.
QString firstColumns(const QString& text, int columns, const QString& ellipsis) {
    if (columnsOf(text) <= columns)
        return text;
    QString kept;
    int used = columnsOf(ellipsis);
    for (const QChar c : text) {
        if (used + columnsOf(c) > columns)
            break;
        kept += c;
        used += columnsOf(c);
    }
    return kept + ellipsis;
}

QString scrolledLine(const FileJob& job, FileEnd end, const QString& reason) {
    const QString source = shownText(job.source);
    switch (end) {
    case FileEnd::Converted:
        return text("done %1 -> %2").arg(source, shownText(job.destination));
    case FileEnd::Failed:
        return text("failed %1: %2").arg(source, shownText(textBytes(reason)));
    case FileEnd::Skipped:
        return text("skipped %1: %2").arg(source, shownText(textBytes(reason)));
    case FileEnd::Stopped:
        return text("stopped %1").arg(source);
    }
    return {};
}

} // namespace

QString clockText(double seconds) {
    return QString::fromStdString(engine::clockText(seconds));
}

QString liveLine(const QString& name, const engine::ConversionProgress& progress, int columns,
                 const QString& ellipsis) {
    // Both forms are six columns wide, so the fields line up from line to line.
    const QString speed = progress.speed ? QStringLiteral("%1x").arg(*progress.speed, 5, 'f', 1)
                                         : QStringLiteral("   --x");
    QString figures;
    if (progress.percent) {
        const QString left = progress.secondsLeft
                                 ? text("left %1").arg(clockText(*progress.secondsLeft), 7)
                                 : text("left   --:--");
        figures = QStringLiteral("%1% ").arg(*progress.percent, 5, 'f', 1) + speed +
                  QLatin1Char(' ') + left;
    } else {
        // Without a percentage, the time converted so far is shown instead of the time left.
        figures = QStringLiteral("  ---% ") + speed + QLatin1Char(' ') +
                  text("done %1").arg(clockText(progress.convertedSeconds), 7);
    }
    figures += QLatin1Char(' ');
    // The name gets the columns after the figures less one, and never less than the ellipsis: 80
    // columns and 30 of figures leave 49.
    return figures + lastColumns(name,
                                 std::max(columnsOf(ellipsis), columns - 1 - columnsOf(figures)),
                                 ellipsis);
}

QString totalLine(const BatchCounts& counts) {
    // Files waiting are what remains after every other count is taken from the total.
    const int waiting = counts.total - counts.converted - counts.failed - counts.skipped -
                        counts.stopped - counts.running;
    return text("%1 files: %2 done, %3 failed, %4 skipped, %5 stopped, %6 running, %7 waiting")
        .arg(counts.total)
        .arg(counts.converted)
        .arg(counts.failed)
        .arg(counts.skipped)
        .arg(counts.stopped)
        .arg(counts.running)
        .arg(waiting);
}

void LiveLines::started(const FileJob& job, const BatchCounts& counts) {
    // A new line has empty progress until its first tick.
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
    m_drawnWidths.clear();
}

void LiveLines::leaveScreen() {
    // With nothing on screen, no newline is written.
    if (m_drawnWidths.empty())
        return;
    m_terminal.write("\n");
    m_drawnWidths.clear();
}

void LiveLines::drawAgain() {
    redraw({}, m_counts);
}

void LiveLines::setColumns(int columns) {
    if (columns == m_columns)
        return;
    m_columns = columns;
    // A redraw erases rows, so it is done only while a block is on screen.
    if (!m_drawnWidths.empty())
        redraw({}, m_counts);
}

// Clears the live block, prints a finished file's line above it, and draws the block again.
void LiveLines::redraw(const QString& scrolled, const BatchCounts& counts) {
    m_counts = counts;
    // A terminal that narrowed may have wrapped each drawn line over several rows.
    int rows = 0;
    for (const int width : m_drawnWidths)
        rows += std::max(1, (width + m_columns - 1) / std::max(1, m_columns));
    QString text;
    for (int i = 0; i < rows; ++i)
        text += ClearLine + (i + 1 < rows ? LineUp : QString());
    if (!scrolled.isEmpty())
        text += scrolled + QLatin1Char('\n');
    // Rebuilt for the lines drawn now, so the next redraw erases exactly these rows.
    m_drawnWidths.clear();
    for (const Line& line : m_lines) {
        // On a very narrow terminal even the figures are cut, so that no line wraps.
        const QString live = firstColumns(
            liveLine(shownText(fileNameOf(line.source)), line.progress, m_columns, m_ellipsis),
            m_columns - 1, m_ellipsis);
        m_drawnWidths.push_back(columnsOf(live));
        text += live + QLatin1Char('\n');
    }
    // The totals line keeps its end, with the ellipsis at the front when it is cut.
    const QString total = lastColumns(totalLine(counts), m_columns - 1, m_ellipsis);
    m_drawnWidths.push_back(columnsOf(total));
    // No newline follows, so the cursor stays on the block's last row, where the next redraw's
    // clearing begins.
    text += total;
    m_terminal.write(m_encode(text));
}

} // namespace cli
