/*
 * Holds the files chosen together and walks them one pass at a time: begin() resets the place,
 * failures and the kept overwrite answer, advance() moves m_current until the last file ends the
 * pass, and stop() or setFiles() ends it early. m_current indexes m_files, so current() is only
 * meaningful while the list is non-empty.
 */
#include "main_window/conversion_queue.h"

#include "main_window/shown_text.h"

#include <QDir>

namespace main_window {

void ConversionQueue::setFiles(QStringList files) {
    // Stopping first ends any pass and resets m_current to 0, so current() never points past the
    // new list.
    stop();
    m_files = std::move(files);
}

void ConversionQueue::begin() {
    m_current = 0;
    m_active = !m_files.isEmpty();
    m_standing = Standing::Ask;
    m_failures.clear();
}

QString ConversionQueue::position() const {
    // The place is one-based: m_current 1 of 5 files reads "2/5".
    return QStringLiteral("%1/%2").arg(m_current + 1).arg(m_files.size());
}

bool ConversionQueue::advance() {
    if (!m_active)
        return false;
    // With 5 files at index 4, 4 + 1 >= 5 ends the pass; m_current stays on the last file.
    if (m_current + 1 >= m_files.size()) {
        m_active = false;
        return false;
    }
    ++m_current;
    return true;
}

void ConversionQueue::stop() {
    m_active = false;
    m_files.clear();
    m_current = 0;
}

void ConversionQueue::recordFailure(const QString& reason) {
    // The failure is filed under current(), so it must be recorded before advance().
    m_failures.push_back({current(), reason});
}

QString ConversionQueue::failureSummary() const {
    if (m_failures.empty())
        return {};
    QString text = QStringLiteral("以下文件转换失败：");
    for (const FailedFile& failed : m_failures)
        text += QStringLiteral("\r\n") + shownText(QDir::toNativeSeparators(failed.file)) +
                QStringLiteral("：") + failed.reason;
    return text;
}

bool ConversionQueue::mayReplace(const std::function<Answer()>& ask) {
    if (m_standing == Standing::ReplaceAll)
        return true;
    if (m_standing == Standing::SkipAll)
        return false;
    switch (ask()) {
    case Answer::Yes:
        return true;
    case Answer::YesToAll:
        m_standing = Standing::ReplaceAll;
        return true;
    case Answer::NoToAll:
        m_standing = Standing::SkipAll;
        return false;
    // A plain no leaves the standing at Ask, so the next existing destination is asked again.
    case Answer::No:
        break;
    }
    return false;
}

} // namespace main_window
