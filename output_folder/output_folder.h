#pragma once

#include <QString>

namespace output_folder {

// Where converted files go. The program's folder followed by "Media" when the user may write
// there (the portable layout, as in a build); otherwise "Media" in the program's own folder
// under the user's videos folder, since an installed program's folder is not the user's.
// Each result ends in a separator.
QString outputFolderFor(const QString& programFolder, bool programFolderWritable,
                        const QString& videosFolder);

// The same rule with this machine's answers: whether the program's folder is writable for this
// process, and the user's videos folder (XDG).
QString outputFolder(const QString& programFolder);

// Whether this process may create files in the folder. Root passes every permission check,
// but not a read-only file system.
bool isWritableFolder(const QString& folder);

} // namespace output_folder
