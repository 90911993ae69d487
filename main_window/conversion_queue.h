#pragma once

#include "main_window/window_services.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace main_window {

// A file that did not convert, and the short reason why.
struct FailedFile {
    QString file;
    QString reason;
};

// The files chosen together, converted one after another with one preset. It keeps the place
// of the current file, the failures so far and an answer that covers every remaining file; the
// window starts each file and reports back how it ended.
class ConversionQueue {
public:
    // The files of the next start. One file is no queue: the window converts it alone.
    void setFiles(QStringList files);
    bool holdsSeveral() const { return m_files.size() > 1; }
    qsizetype size() const { return m_files.size(); }

    // A pass through the files begins with the first one current.
    void begin();
    // Between begin() and the end of the pass (after the last file, or stop()).
    bool active() const { return m_active; }
    const QString& current() const { return m_files[m_current]; }
    // The current file's place, "2/5".
    QString position() const;
    // Makes the next file current; at the end of the files the pass ends and this is false.
    bool advance();
    // Ends the pass at once and forgets the files: nothing further starts.
    void stop();

    void recordFailure(const QString& reason);
    const std::vector<FailedFile>& failures() const { return m_failures; }
    // The message that lists every failed file with its reason; empty when none failed.
    QString failureSummary() const;

    // Whether the current file's existing destination may be replaced. `ask` puts the question;
    // an answer for all files is kept for the rest of the pass and asked no more.
    bool mayReplace(const std::function<Answer()>& ask);

private:
    enum class Standing { Ask, ReplaceAll, SkipAll };

    QStringList m_files;
    qsizetype m_current = 0;
    bool m_active = false;
    Standing m_standing = Standing::Ask;
    std::vector<FailedFile> m_failures;
};

} // namespace main_window
