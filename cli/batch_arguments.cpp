#include "cli/batch_arguments.h"

#include <optional>

namespace cli {

namespace {

// More conversions at once than this only fight over the processors and the disk.
constexpr int MostJobs = 256;

bool isOption(const QString& argument, const QString& name) {
    return argument == name || argument.startsWith(name + QLatin1Char('='));
}

// An option's value, given as "--name value" or "--name=value"; advances `index` past it.
std::optional<QString> optionValue(const QStringList& arguments, qsizetype& index,
                                   const QString& name) {
    const QString& argument = arguments[index];
    if (argument.startsWith(name + QLatin1Char('=')))
        return argument.mid(name.size() + 1);
    if (argument != name || index + 1 >= arguments.size())
        return std::nullopt;
    return arguments[++index];
}

} // namespace

ParsedArguments parseArguments(const QStringList& arguments, int defaultJobs) {
    ParsedArguments parsed;
    parsed.batch.jobs = defaultJobs;
    bool presetGiven = false;
    bool onlyFiles = false;
    const auto fail = [&parsed](const QString& reason) {
        parsed.usageError = reason;
        return parsed;
    };

    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (onlyFiles || argument == QLatin1String("-") || !argument.startsWith(QLatin1Char('-'))) {
            parsed.batch.files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyFiles = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.action = Action::Help;
            return parsed;
        } else if (argument == QLatin1String("--version")) {
            parsed.action = Action::Version;
            return parsed;
        } else if (argument == QLatin1String("--list-presets")) {
            parsed.action = Action::ListPresets;
            return parsed;
        } else if (argument == QLatin1String("--overwrite")) {
            parsed.batch.overwrite = true;
        } else if (argument == QLatin1String("--stretch")) {
            parsed.batch.stretch = true;
        } else if (isOption(argument, QStringLiteral("--preset"))) {
            const std::optional<QString> name =
                optionValue(arguments, index, QStringLiteral("--preset"));
            if (!name)
                return fail(QStringLiteral("--preset 需要一个预设名称"));
            if (presetGiven)
                return fail(QStringLiteral("--preset 只能给出一次"));
            presetGiven = true;
            parsed.batch.presetName = *name;
        } else if (isOption(argument, QStringLiteral("--output"))) {
            const std::optional<QString> folder =
                optionValue(arguments, index, QStringLiteral("--output"));
            if (!folder || folder->isEmpty())
                return fail(QStringLiteral("--output 需要一个文件夹"));
            parsed.batch.outputFolder = *folder;
        } else if (isOption(argument, QStringLiteral("--jobs"))) {
            const std::optional<QString> count =
                optionValue(arguments, index, QStringLiteral("--jobs"));
            bool number = false;
            const int jobs = count ? count->toInt(&number) : 0;
            if (!number || jobs < 1 || jobs > MostJobs)
                return fail(QStringLiteral("--jobs 需要 1 到 %1 之间的整数").arg(MostJobs));
            parsed.batch.jobs = jobs;
        } else {
            return fail(QStringLiteral("未知选项: ") + argument);
        }
    }
    if (!presetGiven)
        return fail(QStringLiteral("缺少 --preset 预设名称"));
    if (parsed.batch.files.isEmpty())
        return fail(QStringLiteral("没有给出要转换的文件"));
    return parsed;
}

} // namespace cli
