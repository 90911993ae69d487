#pragma once

#include <QByteArrayList>
#include <QString>

namespace cli {

// What the command line asks for.
enum class Action { Convert, ListPresets, Help, Version };

// A batch: one preset for every file, destinations in one folder.
struct BatchRequest {
    QString presetName;
    QByteArray outputFolder; // empty: the program's output folder
    int jobs = 1;
    bool overwrite = false;
    bool stretch = false;       // a fixed frame size is filled, whatever the picture's shape
    bool quiet = false;         // only errors and the summary
    QByteArrayList files;       // the names' bytes, as the system gave them
    QByteArrayList lists;       // files that name more files ("-": standard input)
    bool nulSeparated = false;  // the lists' names end in NUL, not in a line feed
    QByteArray keepFoldersBase; // not empty: outputs mirror each source's folder below it
};

struct ParsedArguments {
    Action action = Action::Convert;
    BatchRequest batch;
    QString usageError; // not empty: the command line is wrong, and why
};

// Reads the arguments after the program's name, as the bytes the program was given, in the
// usual forms: "--jobs 2", "--jobs=2", "-j 2", "-j2", flags together ("-yq"), "--" before
// names that start with a dash. `defaultJobs` is used when no job count is given.
ParsedArguments parseArguments(const QByteArrayList& arguments, int defaultJobs);

} // namespace cli
