#pragma once

#include <QString>

namespace output_folder {

// Where converted files go: the program's folder followed by "Media" when results go beside
// the program (a build or a portable copy); otherwise "Media" in the program's own folder under
// the user's videos folder. Each result ends in a separator.
QString outputFolderFor(const QString& programFolder, bool besideProgram,
                        const QString& videosFolder);

// The same rule with this machine's answers: results go beside the program when its copy is
// not installed (see program_layout.h) and this process may write there, whoever runs it; else
// into the user's videos folder (XDG).
QString outputFolder(const QString& programFolder);

// Whether this process may create files in the folder. Root passes every permission check,
// but not a read-only file system.
bool isWritableFolder(const QString& folder);

} // namespace output_folder
