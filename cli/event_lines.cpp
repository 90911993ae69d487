#include "cli/event_lines.h"

#include <algorithm>
#include <iterator>

namespace cli {

namespace {

// How a character that would break a line or a field is written.
struct Escape {
    char16_t character;
    const char* written;
};
constexpr Escape Escapes[] = {{u'\\', "\\\\"}, {u'\t', "\\t"}, {u'\n', "\\n"}, {u'\r', "\\r"}};

} // namespace

QString escapedField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const auto* escape = std::find_if(std::begin(Escapes), std::end(Escapes),
                                          [c](const Escape& e) { return e.character == c; });
        if (escape == std::end(Escapes))
            escaped += c;
        else
            escaped += QLatin1String(escape->written);
    }
    return escaped;
}

void EventLines::started(const FileJob& job, const BatchCounts&) {
    write({QStringLiteral("start"), job.source, job.destination});
}

void EventLines::ended(const FileJob& job, FileEnd end, const QString& reason, const BatchCounts&) {
    switch (end) {
    case FileEnd::Converted:
        return write({QStringLiteral("done"), job.source, job.destination});
    case FileEnd::Failed:
        return write({QStringLiteral("failed"), job.source, reason});
    case FileEnd::Skipped:
        return write({QStringLiteral("skipped"), job.source, reason});
    case FileEnd::Stopped:
        return write({QStringLiteral("stopped"), job.source});
    }
}

void EventLines::write(const QStringList& fields) {
    QStringList escaped;
    for (const QString& field : fields)
        escaped << escapedField(field);
    m_output.write(escaped.join(QLatin1Char('\t')).toUtf8() + '\n');
}

} // namespace cli
