#pragma once

#include <QString>
#include <QStringList>

namespace main_window {

// Where converted files go: the program's output folder, a folder the user chose, or each
// source file's own folder.
enum class SaveKind { Default, Chosen, BesideSource };

struct SaveLocation {
    SaveKind kind = SaveKind::Default;
    QString folder; // the chosen folder, for SaveKind::Chosen

    friend bool operator==(const SaveLocation&, const SaveLocation&) = default;
};

// The folder the result of `source` goes into, ending in a separator. `defaultFolder` is the
// program's output folder (ending in a separator).
QString destinationFolder(const SaveLocation& location, const QString& defaultFolder,
                          const QString& source);

// The folders, among those the sources' results would go into, that are missing or not
// writable: a start with any of them would write nothing. The default folder is not among
// them: the window makes it when it is missing.
QStringList unusableFolders(const SaveLocation& location, const QStringList& sources);

// The folder button's tooltip, "保存到：<folder>"; beside the sources before any is chosen,
// the folder is named by what it is.
QString saveToolTip(const SaveLocation& location, const QString& defaultFolder,
                    const QString& source);

} // namespace main_window
