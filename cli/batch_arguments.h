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
    bool stretch = false; // a fixed frame size is filled, whatever the picture's shape
    QByteArrayList files; // the names' bytes, as the system gave them
};

struct ParsedArguments {
    Action action = Action::Convert;
    BatchRequest batch;
    QString usageError; // not empty: the command line is wrong, and why
};

// Reads the arguments after the program's name, as the bytes the program was given. `defaultJobs`
// is used when --jobs is not given.
ParsedArguments parseArguments(const QByteArrayList& arguments, int defaultJobs);

} // namespace cli
