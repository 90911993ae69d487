#pragma once

#include "cli/batch_report.h"

#include <QByteArrayList>
#include <QIODevice>

#include <functional>

namespace cli {

// One plain line per event, for scripts and schedulers: a word, then tab-separated fields.
//   start <source> <destination>
//   done <source> <destination>
//   failed <source> <reason>
//   skipped <source> <reason>
//   stopped <source>
// A backslash, tab, line feed or carriage return inside a field is written as \\, \t, \n, \r;
// any other control character and each byte that is not UTF-8 as \xNN. So each event is one
// line of UTF-8 that a terminal shows as it is, and a reader gets every name's bytes back.
class EventLines : public BatchReport {
public:
    explicit EventLines(QIODevice& output) : m_output(output) {}

    // Called once, with the errno, when an event cannot be written: the reader of a pipe has
    // gone (EPIPE) or the file cannot take it. Events after it are dropped.
    void onWriteFailure(std::function<void(int error)> handler) {
        m_onWriteFailure = std::move(handler);
    }

    void started(const FileJob& job, const BatchCounts& counts) override;
    void progressed(const FileJob&, const engine::ConversionProgress&,
                    const BatchCounts&) override {}
    void ended(const FileJob& job, FileEnd end, const QString& reason,
               const BatchCounts& counts) override;

private:
    void write(const QByteArrayList& fields);

    QIODevice& m_output;
    std::function<void(int)> m_onWriteFailure;
    bool m_failed = false;
};

// A field as written in an event line.
QByteArray escapedField(const QByteArray& bytes);

} // namespace cli
