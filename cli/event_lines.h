#pragma once

#include "cli/batch_report.h"

#include <QIODevice>

namespace cli {

// One plain line per event, for scripts and schedulers: a word, then tab-separated fields.
//   start <source> <destination>
//   done <source> <destination>
//   failed <source> <reason>
//   skipped <source> <reason>
//   stopped <source>
// A backslash, tab, line feed or carriage return inside a field is written as \\, \t, \n, \r.
class EventLines : public BatchReport {
public:
    explicit EventLines(QIODevice& output) : m_output(output) {}

    void started(const FileJob& job, const BatchCounts& counts) override;
    void progressed(const FileJob&, const engine::ConversionProgress&,
                    const BatchCounts&) override {}
    void ended(const FileJob& job, FileEnd end, const QString& reason,
               const BatchCounts& counts) override;

private:
    void write(const QStringList& fields);

    QIODevice& m_output;
};

// A field as written in an event line.
QString escapedField(const QString& text);

} // namespace cli
