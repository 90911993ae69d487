#pragma once

#include "cli/batch_report.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

namespace cli {

// What a terminal shows: one live line per running file (percent, speed, time left, name)
// and a total line below them, redrawn in place; finished files scroll up above them.
class LiveLines : public BatchReport {
public:
    // How a text becomes the terminal's bytes.
    using Encode = std::function<QByteArray(const QString&)>;

    // `columns`: the terminal's width, so that no line wraps. `ellipsis` marks a cut text:
    // "..." where the terminal's character set is not UTF-8.
    LiveLines(
        QIODevice& terminal, int columns, QString ellipsis = QStringLiteral("…"),
        Encode encode = [](const QString& text) { return text.toUtf8(); })
        : m_terminal(terminal), m_columns(columns), m_ellipsis(std::move(ellipsis)),
          m_encode(std::move(encode)) {}

    void started(const FileJob& job, const BatchCounts& counts) override;
    void progressed(const FileJob& job, const engine::ConversionProgress& progress,
                    const BatchCounts& counts) override;
    void ended(const FileJob& job, FileEnd end, const QString& reason,
               const BatchCounts& counts) override;
    void finished() override;
    // The terminal's width changed: the block is drawn again to fit.
    void setColumns(int columns);
    // The program is about to stop (Ctrl-Z): the block stays where it is and what the shell
    // says next starts below it.
    void leaveScreen();
    // The program goes on: the block is drawn again below whatever the terminal shows now.
    void drawAgain();

private:
    struct Line {
        QByteArray source;
        engine::ConversionProgress progress;
    };

    void redraw(const QString& scrolled, const BatchCounts& counts);

    QIODevice& m_terminal;
    int m_columns;
    QString m_ellipsis;
    Encode m_encode;
    std::vector<Line> m_lines;
    BatchCounts m_counts;
    // The width in columns of each line of the block on screen, top to bottom.
    std::vector<int> m_drawnWidths;
};

// "0:07", "12:34", "1:02:03".
QString clockText(double seconds);
// A running file's live line, at most `columns` wide: the name (as shown) loses its front when
// too long.
// Without a known duration it shows the media time converted instead of percent and time left.
QString liveLine(const QString& name, const engine::ConversionProgress& progress, int columns,
                 const QString& ellipsis = QStringLiteral("…"));
// The total line under the live lines.
QString totalLine(const BatchCounts& counts);

} // namespace cli
