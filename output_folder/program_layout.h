#pragma once

#include <QString>

namespace output_folder {

// Where a copy of the program keeps its parts. An installed copy has its programs in
// <prefix>/lib/brevox and its data in <prefix>/share/brevox, wherever the prefix lies (a package
// unpacked anywhere works the same); any other copy, a build among them, keeps everything in its
// program folder.
struct ProgramLayout {
    QString programFolder;  // the window program, brevox-convert and the tool brevox.dll
    QString definitionFile; // the window's definition, with its pictures/ beside it
    QString helpFolder;     // the help pages the link labels open
    bool installed = false;
};

// The layout of the copy whose programs lie in programFolder, read from the folders on disk:
// installed when programFolder is <prefix>/lib/brevox and <prefix>/share/brevox is a folder.
ProgramLayout programLayout(const QString& programFolder);

} // namespace output_folder
