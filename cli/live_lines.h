#pragma once

#include "cli/batch_report.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QString>

#include <vector>

namespace cli {

// What a terminal shows: one live line per running file (time spent so far, name)
// and a total line below them, redrawn in place; finished files scroll up above them.
class LiveLines : public BatchReport {
public:
    // `columns`: the terminal's width, so that no line wraps.
    LiveLines(QIODevice& terminal, int columns) : m_terminal(terminal), m_columns(columns) {}

    void started(const FileJob& job, const BatchCounts& counts) override;
    void progressed(const FileJob& job, const BatchCounts& counts) override;
    void ended(const FileJob& job, FileEnd end, const QString& reason,
               const BatchCounts& counts) override;
    void finished() override;

private:
    struct Line {
        QString source;
        QElapsedTimer started;
    };

    void redraw(const QString& scrolled, const BatchCounts& counts);

    QIODevice& m_terminal;
    int m_columns;
    std::vector<Line> m_lines;
    int m_drawnLines = 0;
};

// "0:07", "12:34", "1:02:03".
QString clockText(double seconds);
// A running file's live line, at most `columns` wide: the name loses its front when too long.
QString liveLine(const QString& name, double secondsSpent, int columns);
// The total line under the live lines.
QString totalLine(const BatchCounts& counts);

} // namespace cli
