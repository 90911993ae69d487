#pragma once

#include <QString>

namespace main_window {

// The folder of the files chosen last, kept in a settings file so that the open dialog starts
// there in the next run too.
class RecentFolder {
public:
    explicit RecentFolder(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

    // The folder remembered last; empty when none was, or when it is gone.
    QString folder() const;
    void rememberFolderOf(const QString& file);

    // Where the program keeps its settings: brevox/brevox.conf in the user's configuration
    // folder.
    static QString defaultSettingsFile();

private:
    QString m_settingsFile;
};

} // namespace main_window
