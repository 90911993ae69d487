#include "main_window/make_folder.h"

#include "main_window/system_error_text.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace main_window {
namespace {

std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool endsInSeparator(const QString& text) {
    return text.endsWith(QDir::separator());
}

// A directory search with every kind of entry allowed: a text ending in a separator finds
// something when it is a folder (its own entries); any other text when an entry of that exact
// name exists. Wildcards are not expanded: a path is taken literally.
bool searchFindsEntry(const QString& text) {
    std::error_code error;
    if (endsInSeparator(text))
        return std::filesystem::is_directory(fsPath(text), error);
    return std::filesystem::exists(std::filesystem::symlink_status(fsPath(text), error));
}

} // namespace

bool FolderExists(const QString& path) {
    std::error_code error;
    return std::filesystem::is_directory(fsPath(path), error);
}

common::VbBool MakeFolder(QString& path, const std::function<void()>& processPendingMessages,
                          QString& failure) {
    if (!endsInSeparator(path))
        path += QDir::separator();

    // Walk up to the longest prefix that exists.
    QString existing = path;
    while (!searchFindsEntry(existing)) {
        processPendingMessages();
        existing.chop(1);
        if (existing.isEmpty()) {
            failure = systemErrorText(std::make_error_code(std::errc::no_such_file_or_directory));
            return common::VbFalse;
        }
    }
    if (!endsInSeparator(existing))
        existing += QDir::separator();

    // Walk down, creating each folder that ends at a separator.
    while (existing != path) {
        existing = path.left(existing.size() + 1);
        if (!endsInSeparator(existing))
            continue;
        std::error_code error;
        std::filesystem::create_directory(fsPath(existing), error);
        if (error) {
            failure = systemErrorText(error);
            return common::VbFalse;
        }
    }

    // A file standing where the folder should be is found by the search but is no folder.
    if (!FolderExists(path)) {
        failure = systemErrorText(std::make_error_code(std::errc::not_a_directory));
        return common::VbFalse;
    }
    return common::VbTrue;
}

} // namespace main_window
