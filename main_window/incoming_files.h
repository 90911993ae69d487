#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace main_window {

// Files handed to the window from outside the open dialog: the ones it can take, and a Chinese
// line for each item it refuses.
struct IncomingFiles {
    QStringList files;   // absolute paths of ordinary files, in the order given
    QStringList refused; // "不能打开文件夹：/path" and the like

    // The message that names every refused item; empty when none was refused.
    QString refusalMessage() const;
};

// The command line's arguments (the program's name left out), relative to `workingFolder`.
IncomingFiles filesFromArguments(const QStringList& arguments, const QString& workingFolder);
// The URLs of a drop (text/uri-list): local files only.
IncomingFiles filesFromUrls(const QList<QUrl>& urls);

} // namespace main_window
