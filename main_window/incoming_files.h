#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace main_window {

// Files handed to the window from outside the open dialog: the ones it can take, a Chinese
// line for each item it refuses and one for each folder it looked into.
struct IncomingFiles {
    // Absolute paths of ordinary files, in the order given; a folder's media files in its place.
    QStringList files;
    QStringList refused; // "文件不存在：/path" and the like
    QStringList folders; // "已从文件夹 /path 添加 3 个文件" or that it holds none

    // The message that names every refused item; empty when none was refused.
    QString refusalMessage() const;
};

// A folder given stands for the media files directly inside it (known by their extension, sorted
// by name; sub-folders are not entered).
// The command line's arguments (the program's name left out), relative to `workingFolder`.
IncomingFiles filesFromArguments(const QStringList& arguments, const QString& workingFolder);
// The URLs of a drop (text/uri-list): local files only.
IncomingFiles filesFromUrls(const QList<QUrl>& urls);

} // namespace main_window
