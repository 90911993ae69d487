#include "cli/batch_arguments.h"

#include "cli/file_names.h"

#include <optional>

namespace cli {

namespace {

// More conversions at once than this only fight over the processors and the disk.
constexpr int MostJobs = 256;

bool isOption(const QByteArray& argument, const QByteArray& name) {
    return argument == name || argument.startsWith(name + '=');
}

// An option's value, given as "--name value" or "--name=value"; advances `index` past it.
std::optional<QByteArray> optionValue(const QByteArrayList& arguments, qsizetype& index,
                                      const QByteArray& name) {
    const QByteArray& argument = arguments[index];
    if (argument.startsWith(name + '='))
        return argument.mid(name.size() + 1);
    if (argument != name || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments[++index];
}

} // namespace

ParsedArguments parseArguments(const QByteArrayList& arguments, int defaultJobs) {
    ParsedArguments parsed;
    parsed.batch.jobs = defaultJobs;
    bool presetGiven = false;
    bool onlyFiles = false;
    const auto fail = [&parsed](const QString& reason) {
        parsed.usageError = reason;
        return parsed;
    };

    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QByteArray& argument = arguments[index];
        if (onlyFiles || argument == "-" || !argument.startsWith('-')) {
            parsed.batch.files << argument;
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.action = Action::Help;
            return parsed;
        } else if (argument == "--version") {
            parsed.action = Action::Version;
            return parsed;
        } else if (argument == "--list-presets") {
            parsed.action = Action::ListPresets;
            return parsed;
        } else if (argument == "--overwrite") {
            parsed.batch.overwrite = true;
        } else if (argument == "--stretch") {
            parsed.batch.stretch = true;
        } else if (isOption(argument, "--preset")) {
            const std::optional<QByteArray> name = optionValue(arguments, index, "--preset");
            if (!name)
                return fail(QStringLiteral("--preset 需要一个预设名称"));
            if (presetGiven)
                return fail(QStringLiteral("--preset 只能给出一次"));
            presetGiven = true;
            parsed.batch.presetName = QString::fromLocal8Bit(*name);
        } else if (isOption(argument, "--output")) {
            const std::optional<QByteArray> folder = optionValue(arguments, index, "--output");
            if (!folder || folder->isEmpty())
                return fail(QStringLiteral("--output 需要一个文件夹"));
            parsed.batch.outputFolder = *folder;
        } else if (isOption(argument, "--jobs")) {
            const std::optional<QByteArray> count = optionValue(arguments, index, "--jobs");
            bool number = false;
            const int jobs = count ? count->toInt(&number) : 0;
            if (!number || jobs < 1 || jobs > MostJobs)
                return fail(QStringLiteral("--jobs 需要 1 到 %1 之间的整数").arg(MostJobs));
            parsed.batch.jobs = jobs;
        } else {
            return fail(QStringLiteral("未知选项: ") + shownText(argument));
        }
    }
    if (!presetGiven)
        return fail(QStringLiteral("缺少 --preset 预设名称"));
    if (parsed.batch.files.isEmpty())
        return fail(QStringLiteral("没有给出要转换的文件"));
    return parsed;
}

} // namespace cli
