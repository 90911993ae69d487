#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// What the command line asks for.
enum class Action { Convert, ListPresets, Help, Version };

// A batch: one preset for every file, destinations in one folder.
struct BatchRequest {
    QString presetName;
    QString outputFolder; // empty: the program's output folder
    int jobs = 1;
    bool overwrite = false;
    bool stretch = false; // a fixed frame size is filled, whatever the picture's shape
    QStringList files;
};

struct ParsedArguments {
    Action action = Action::Convert;
    BatchRequest batch;
    QString usageError; // not empty: the command line is wrong, and why
};

// Reads the arguments after the program's name. `defaultJobs` is used when --jobs is not given.
ParsedArguments parseArguments(const QStringList& arguments, int defaultJobs);

} // namespace cli
