// brevox-convert: converts many files with one preset, several at a time, from a terminal or
// a script.
#include "cli/batch.h"
#include "cli/batch_arguments.h"
#include "cli/event_lines.h"
#include "cli/file_names.h"
#include "cli/live_lines.h"
#include "cli/name_list.h"
#include "cli/preset_lookup.h"
#include "cli/report_fan_out.h"
#include "cli/resize_signal.h"
#include "cli/stop_signals.h"
#include "output_folder/output_folder.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <memory>
#include <sched.h>
#include <unistd.h>

namespace {

constexpr int UsageErrorStatus = 2;
constexpr int FailureStatus = 1;

const char* const HelpText =
    "用法: brevox-convert -p 预设 [选项] 文件...\n"
    "      find … -print0 | brevox-convert -0 --files-from - -p 预设 [选项]\n"
    "      brevox-convert --list-presets | -h | -V\n"
    "\n"
    "用同一个预设转换每个文件，同时最多转换 N 个。\n"
    "\n"
    "  -p, --preset 名称       预设名称 (见 --list-presets，也可用 \"Custom Format\")，"
    "不区分大小写\n"
    "  -o, --output 文件夹     结果放在这里 (默认: 程序的输出文件夹)，没有时会创建\n"
    "  -j, --jobs N            同时转换的文件数 (默认: 处理器数)\n"
    "  -y, --overwrite         覆盖已存在的目标文件 (默认跳过)\n"
    "  -q, --quiet             只报告错误和最后的总结\n"
    "      --files-from 文件   从文件读取要转换的文件名，每行一个 (- 为标准输入)\n"
    "  -0, --null              列表中的文件名以 NUL 结束 (find -print0)\n"
    "      --keep-folders 基准 结果保持源文件在基准文件夹之下的子文件夹结构\n"
    "      --stretch           固定画面尺寸的预设拉伸画面填满 (默认保持画面比例，加黑边)\n"
    "  -h, --help              显示本帮助\n"
    "  -V, --version           显示版本\n"
    "\n"
    "目标文件名: 源文件名去掉扩展名，再加上预设的扩展名。\n"
    "标准错误输出是终端时，每个正在转换的文件在那里占一行 (进度、速度、剩余时间)，随时更新。\n"
    "标准输出不是终端时，每个事件在那里写一行，字段以制表符分隔:\n"
    "  start 源 目标 | done 源 目标 | failed 源 原因 | skipped 源 原因 | stopped 源\n"
    "文件名中的控制字符和非 UTF-8 字节写作 \\xNN，反斜杠写作 \\\\。\n"
    "退出状态: 0 全部成功，1 有文件失败，2 用法错误，130/143 被 Ctrl-C / SIGTERM 停止。\n";

// The processors this process may run on.
int processorCount() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
}

// A terminal that can redraw lines in place.
bool isALiveTerminal(int fd) {
    return ::isatty(fd) == 1 && qgetenv("TERM") != "dumb";
}

void print(QFile& stream, const QString& text) {
    stream.write(text.toUtf8());
}

int usageError(QFile& errors, const QString& reason) {
    print(errors,
          QStringLiteral("brevox-convert: ") + reason + QStringLiteral("\n用 --help 查看用法。\n"));
    return UsageErrorStatus;
}

void listPresets(QFile& output) {
    for (const std::string_view name : presets::acceptedNames())
        output.write(QByteArray(name.data(), static_cast<qsizetype>(name.size())) + '\n');
}

void printSummary(QFile& errors, const cli::Batch& batch) {
    const cli::BatchCounts& counts = batch.counts();
    if (!batch.failures().empty()) {
        print(errors, QStringLiteral("%1 个文件失败:\n").arg(batch.failures().size()));
        for (const auto& [job, reason] : batch.failures())
            print(errors, QStringLiteral("  ") + cli::shownText(job.source) + QStringLiteral(": ") +
                              cli::shownText(cli::textBytes(reason)) + QLatin1Char('\n'));
    }
    const int unfinished = counts.total - counts.converted - counts.failed - counts.skipped;
    if (unfinished > 0)
        print(errors, QStringLiteral("已停止: %1 个文件没有转换\n").arg(unfinished));
}

} // namespace

int main(int argc, char** argv) {
    // The arguments as given: a file name is bytes, and decoding it could change it.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QCoreApplication application(argc, argv);
    QFile output;
    QFile errors;
    // Straight to the descriptors: a script or scheduler reading the events sees each one as
    // it happens, not when a buffer fills.
    output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    errors.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);

    const cli::ParsedArguments parsed = cli::parseArguments(arguments, processorCount());
    if (!parsed.usageError.isEmpty())
        return usageError(errors, parsed.usageError);
    switch (parsed.action) {
    case cli::Action::Help:
        output.write(HelpText);
        return 0;
    case cli::Action::Version:
        output.write("brevox-convert " BREVOX_VERSION "\n");
        return 0;
    case cli::Action::ListPresets:
        listPresets(output);
        return 0;
    case cli::Action::Convert:
        break;
    }

    cli::BatchRequest request = parsed.batch;
    for (const QByteArray& list : parsed.batch.lists) {
        const std::optional<QByteArray> content = cli::readList(list);
        if (!content) {
            print(errors, QStringLiteral("brevox-convert: 无法读取文件列表 ") +
                              cli::shownText(list) + QLatin1Char('\n'));
            return FailureStatus;
        }
        request.files << cli::namesInList(*content, request.nulSeparated);
    }
    if (request.files.isEmpty())
        return usageError(errors, QStringLiteral("没有给出要转换的文件"));
    const presets::Preset* preset = cli::presetNamed(request.presetName);
    if (preset == nullptr) {
        const QStringList close = cli::closePresetNames(request.presetName);
        return usageError(errors, QStringLiteral("没有名为 \"%1\" 的预设").arg(request.presetName) +
                                      (close.isEmpty() ? QString()
                                                       : QStringLiteral("。相近的预设:\n  ") +
                                                             close.join(QStringLiteral("\n  "))) +
                                      QStringLiteral("\n全部名称见 --list-presets"));
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QByteArray outputFolder =
        request.outputFolder.isEmpty()
            ? QFile::encodeName(output_folder::outputFolder(programFolder))
            : request.outputFolder + (request.outputFolder.endsWith('/') ? "" : "/");
    std::error_code error;
    std::filesystem::create_directories(outputFolder.toStdString(), error);
    if (!std::filesystem::is_directory(outputFolder.toStdString(), error)) {
        print(errors, QStringLiteral("brevox-convert: 无法创建输出文件夹 ") +
                          cli::shownText(outputFolder) + QLatin1Char('\n'));
        return FailureStatus;
    }

    // The user watches on standard error while the events go to a file or a pipe; with both
    // on the terminal, only the live lines are shown.
    const bool live = !request.quiet && isALiveTerminal(STDERR_FILENO);
    const bool events = !request.quiet && !(live && ::isatty(STDOUT_FILENO) == 1);
    cli::EventLines eventLines(output);
    cli::LiveLines liveLines(errors, cli::terminalColumns(STDERR_FILENO));
    cli::ReportFanOut report;
    if (events)
        report.add(eventLines);
    if (live)
        report.add(liveLines);
    std::unique_ptr<cli::ResizeSignal> resizes;
    if (live)
        resizes = std::make_unique<cli::ResizeSignal>(
            [&liveLines] { liveLines.setColumns(cli::terminalColumns(STDERR_FILENO)); });

    cli::BatchSettings settings;
    settings.programFolder = programFolder;
    settings.preset = preset;
    settings.outputFolder = outputFolder;
    settings.overwrite = request.overwrite;
    settings.jobs = request.jobs;
    settings.stretch = request.stretch;
    if (!request.keepFoldersBase.isEmpty())
        settings.keepFoldersBase = cli::absoluteName(request.keepFoldersBase);
    cli::Batch batch(settings, request.files, report, [&report] {
        report.finished();
        QCoreApplication::exit(0);
    });
    int stopSignal = 0;
    const cli::StopSignals stopSignals([&](int signalNumber) {
        if (stopSignal == 0)
            stopSignal = signalNumber;
        batch.stop();
    });
    batch.start();
    if (!batch.isFinished())
        application.exec();
    printSummary(errors, batch);
    if (stopSignal != 0)
        return 128 + stopSignal;
    return batch.failures().empty() ? 0 : FailureStatus;
}
