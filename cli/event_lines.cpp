/*
 * Writes each batch event as one tab-separated line. started and ended pick the event word and its
 * fields, and write escapes each field, joins them and sends the line to the device. Progress
 * events write nothing. After the first incomplete write, later events are dropped and the failure
 * handler runs once with that errno.
 */
#include "cli/event_lines.h"

#include "cli/file_names.h"
#include "common/shown_name.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace cli {

namespace {

// How a byte that would break a line or a field is written; the escape's own backslash first,
// so that every backslash in a field starts an escape.
struct Escape {
    char byte;
    const char* written;
};
// Each byte matches at most one entry, so the table's order does not change the result.
constexpr Escape Escapes[] = {{'\\', "\\\\"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}};

} // namespace

QByteArray escapedField(const QByteArray& bytes) {
    QByteArray escaped;
    escaped.reserve(bytes.size());
    for (const char c : bytes) {
        const auto* escape = std::find_if(std::begin(Escapes), std::end(Escapes),
                                          [c](const Escape& e) { return e.byte == c; });
        if (escape == std::end(Escapes))
            escaped += c;
        else
            escaped += escape->written;
    }
    // After the first pass a tab in "a<tab>b" has become the bytes a, \, t, b; shownName then
    // handles the remaining control bytes and bytes that are not UTF-8.
    return QByteArray::fromStdString(
        common::shownName(std::string_view(escaped.data(), escaped.size())));
}

void EventLines::started(const FileJob& job, const BatchCounts&) {
    write({"start", job.source, job.destination});
}

void EventLines::ended(const FileJob& job, FileEnd end, const QString& reason, const BatchCounts&) {
    switch (end) {
    case FileEnd::Converted:
        return write({"done", job.source, job.destination});
    case FileEnd::Failed:
        // textBytes turns the reason back into bytes, so a name quoted in it keeps its original
        // bytes.
        return write({"failed", job.source, textBytes(reason)});
    case FileEnd::Skipped:
        return write({"skipped", job.source, textBytes(reason)});
    case FileEnd::Stopped:
        return write({"stopped", job.source});
    }
}

void EventLines::write(const QByteArrayList& fields) {
    QByteArrayList escaped;
    for (const QByteArray& field : fields)
        escaped << escapedField(field);
    const QByteArray line = escaped.join('\t') + '\n';
    if (m_failed)
        return;
    // Cleared so that a short write which sets no errno reports 0, not an older value.
    errno = 0;
    if (m_output.write(line) == line.size())
        return;
    const int error = errno;
    m_failed = true;
    if (m_onWriteFailure)
        m_onWriteFailure(error);
}

} // namespace cli
