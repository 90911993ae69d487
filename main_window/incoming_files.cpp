#include "main_window/incoming_files.h"

#include "presets/open_patterns.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {
namespace {

// The media files directly inside a folder, by the extensions of the files the tool reads.
QStringList mediaFilesIn(const QString& folder) {
    QStringList patterns;
    for (const presets::OpenPattern& pattern : presets::openPatterns())
        if (pattern.toolReads)
            patterns << QStringLiteral("*.") +
                            QString::fromLatin1(pattern.extension.data(),
                                                static_cast<qsizetype>(pattern.extension.size()));
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name))
        files << file.absoluteFilePath();
    return files;
}

void takeFolder(const QString& path, IncomingFiles& incoming) {
    const QStringList files = mediaFilesIn(path);
    incoming.files << files;
    incoming.folders
        << (files.isEmpty()
                ? QStringLiteral("文件夹 %1 中没有可以转换的媒体文件").arg(path)
                : QStringLiteral("已从文件夹 %1 添加 %2 个文件").arg(path).arg(files.size()));
}

// An ordinary file is taken, a folder stands for its media files; anything else is named with
// the reason it cannot be converted.
void take(const QString& path, IncomingFiles& incoming) {
    const QFileInfo info(path);
    if (info.isDir())
        takeFolder(path, incoming);
    else if (!info.exists())
        incoming.refused << QStringLiteral("文件不存在：") + path;
    else if (!info.isFile())
        incoming.refused << QStringLiteral("不是普通文件：") + path;
    else
        incoming.files << info.absoluteFilePath();
}

} // namespace

QString IncomingFiles::refusalMessage() const {
    if (refused.isEmpty())
        return {};
    return QStringLiteral("以下项目无法打开（只能打开本机上的文件）：\r\n") +
           refused.join(QStringLiteral("\r\n"));
}

IncomingFiles filesFromArguments(const QStringList& arguments, const QString& workingFolder) {
    IncomingFiles incoming;
    const QDir folder(workingFolder);
    for (const QString& argument : arguments)
        take(QDir::cleanPath(folder.absoluteFilePath(argument)), incoming);
    return incoming;
}

IncomingFiles filesFromUrls(const QList<QUrl>& urls) {
    IncomingFiles incoming;
    for (const QUrl& url : urls) {
        // A file URL naming another machine is no local file either.
        const bool local = url.isLocalFile() &&
                           (url.host().isEmpty() || url.host() == QStringLiteral("localhost"));
        if (local)
            take(QDir::cleanPath(url.toLocalFile()), incoming);
        else
            incoming.refused << QStringLiteral("不是本机文件：") +
                                    url.toDisplayString(QUrl::RemovePassword);
    }
    return incoming;
}

} // namespace main_window
