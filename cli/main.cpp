// brevox-convert: converts many files with one preset, several at a time, from a terminal or
// a script.
#include "cli/batch.h"
#include "cli/batch_arguments.h"
#include "cli/event_lines.h"
#include "cli/file_names.h"
#include "cli/language.h"
#include "cli/live_lines.h"
#include "cli/name_list.h"
#include "cli/preset_lookup.h"
#include "cli/report_fan_out.h"
#include "cli/signal_pipe.h"
#include "cli/stop_signals.h"
#include "cli/suspend_signal.h"
#include "cli/terminal_columns.h"
#include "cli/texts.h"
#include "common/standard_descriptors.h"
#include "output_folder/output_folder.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sched.h>
#include <unistd.h>

namespace {

constexpr int UsageErrorStatus = 2;
constexpr int FailureStatus = 1;

// Shown in the user's language; see texts.h.
const char* const HelpText =
    "Usage: brevox-convert -p PRESET [options] FILE...\n"
    "       find ... -print0 | brevox-convert -0 --files-from - -p PRESET [options]\n"
    "       brevox-convert --list-presets | -h | -V\n"
    "\n"
    "Converts each file with one preset, up to N at a time.\n"
    "\n"
    "  -p, --preset NAME        preset name (see --list-presets, or \"Custom Format\"), any case\n"
    "  -o, --output FOLDER      where the results go (default: the program's output folder),\n"
    "                           made when missing\n"
    "  -j, --jobs N             files converted at once (default: the number of processors)\n"
    "  -y, --overwrite          replace existing destinations (default: skip them)\n"
    "  -q, --quiet              report only errors and the closing summary\n"
    "      --files-from FILE    read the names to convert from FILE, one per line (- for\n"
    "                           standard input)\n"
    "  -0, --null               names in the list end in NUL (find -print0)\n"
    "      --keep-folders BASE  results keep each source's folder below BASE\n"
    "      --stretch            presets with a fixed frame size fill it (default: keep the\n"
    "                           picture's shape, with black bars)\n"
    "  -h, --help               show this help\n"
    "  -V, --version            show the version\n"
    "\n"
    "Destination name: the source's name without its extension, then the preset's extension.\n"
    "When standard error is a terminal, each file being converted has a line there (progress,\n"
    "speed, time left), updated as it goes. When standard output is not a terminal, each event\n"
    "is one line there, its fields separated by tabs:\n"
    "  start SOURCE DESTINATION | done SOURCE DESTINATION | failed SOURCE REASON |\n"
    "  skipped SOURCE REASON | stopped SOURCE\n"
    "Control characters and bytes that are not UTF-8 in names are written \\xNN, a backslash "
    "\\\\.\n"
    "Exit status: 0 all converted, 1 some file failed, 2 usage error, 130/131/143 stopped by\n"
    "Ctrl-C / Ctrl-\\ / SIGTERM.\n";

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

// The user's language and character set, as found at the start.
cli::Language g_language;

void print(QFile& stream, const QString& text) {
    stream.write(cli::encodedText(text, g_language));
}

int usageError(QFile& errors, const QString& reason) {
    print(errors,
          QStringLiteral("brevox-convert: ") + reason + cli::text("\nSee --help for usage.\n"));
    return UsageErrorStatus;
}

void listPresets(QFile& output) {
    for (const std::string_view name : presets::acceptedNames())
        output.write(QByteArray(name.data(), static_cast<qsizetype>(name.size())) + '\n');
}

void printSummary(QFile& errors, const cli::Batch& batch) {
    const cli::BatchCounts& counts = batch.counts();
    if (!batch.failures().empty()) {
        print(errors, cli::text("Failed files: %1\n").arg(batch.failures().size()));
        for (const auto& [job, reason] : batch.failures())
            print(errors, QStringLiteral("  ") + cli::shownText(job.source) + QStringLiteral(": ") +
                              cli::shownText(cli::textBytes(reason)) + QLatin1Char('\n'));
    }
    const int unfinished = counts.total - counts.converted - counts.failed - counts.skipped;
    if (unfinished > 0)
        print(errors, cli::text("Stopped: %1 files not converted\n").arg(unfinished));
}

} // namespace

int main(int argc, char** argv) {
    common::openMissingStandardDescriptors();
    // The arguments as given: a file name is bytes, and decoding it could change it.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    QCoreApplication application(argc, argv);
    g_language = cli::systemLanguage();
    cli::useLanguage(g_language);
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
        print(output, cli::text(HelpText));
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
            print(errors, cli::text("brevox-convert: cannot read the file list ") +
                              cli::shownText(list) + QLatin1Char('\n'));
            return FailureStatus;
        }
        request.files << cli::namesInList(*content, request.nulSeparated);
    }
    if (request.files.isEmpty())
        return usageError(errors, cli::text("no files to convert"));
    const presets::Preset* preset = cli::presetNamed(request.presetName);
    if (preset == nullptr) {
        const QStringList close = cli::closePresetNames(request.presetName);
        return usageError(errors, cli::text("no preset named \"%1\"").arg(request.presetName) +
                                      (close.isEmpty() ? QString()
                                                       : cli::text(". Close names:\n  ") +
                                                             close.join(QStringLiteral("\n  "))) +
                                      cli::text("\nAll names: --list-presets"));
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QByteArray outputFolder =
        request.outputFolder.isEmpty()
            ? QFile::encodeName(output_folder::outputFolder(programFolder))
            : request.outputFolder + (request.outputFolder.endsWith('/') ? "" : "/");
    std::error_code error;
    std::filesystem::create_directories(outputFolder.toStdString(), error);
    if (!std::filesystem::is_directory(outputFolder.toStdString(), error)) {
        print(errors, cli::text("brevox-convert: cannot create the output folder ") +
                          cli::shownText(outputFolder) + QLatin1Char('\n'));
        return FailureStatus;
    }

    // The user watches on standard error while the events go to a file or a pipe; with both
    // on the terminal, only the live lines are shown.
    const bool live = !request.quiet && isALiveTerminal(STDERR_FILENO);
    const bool events = !request.quiet && !(live && ::isatty(STDOUT_FILENO) == 1);
    cli::EventLines eventLines(output);
    cli::LiveLines liveLines(
        errors, cli::terminalColumns(STDERR_FILENO),
        g_language.utf8 ? QStringLiteral("…") : QStringLiteral("..."),
        [](const QString& text) { return cli::encodedText(text, g_language); });
    cli::ReportFanOut report;
    if (events)
        report.add(eventLines);
    if (live)
        report.add(liveLines);
    // The terminal changed its size: the live lines take the new width.
    std::unique_ptr<cli::SignalPipe> resizes;
    if (live)
        resizes = std::make_unique<cli::SignalPipe>(
            std::initializer_list<int>{SIGWINCH},
            [&liveLines](int) { liveLines.setColumns(cli::terminalColumns(STDERR_FILENO)); });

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
    bool eventsLost = false;
    const auto stopBatch = [&](int signalNumber) {
        if (stopSignal == 0)
            stopSignal = signalNumber;
        batch.stop();
    };
    const cli::StopSignals stopSignals(stopBatch);
    // Nobody reads the events any more (`| head -1`): a batch still under way stops as a
    // program would that SIGPIPE ends, instead of converting files nobody hears of. Events
    // that a file cannot take fail the batch: its record would not match the disk. The stop
    // comes after the report that found it has returned.
    eventLines.onWriteFailure([&](int writeError) {
        if (writeError != EPIPE) {
            eventsLost = true;
            print(errors, cli::text("brevox-convert: cannot write the events: ") +
                              QString::fromLocal8Bit(std::strerror(writeError)) +
                              QLatin1Char('\n'));
        }
        QMetaObject::invokeMethod(
            &application,
            [&, writeError] {
                if (batch.isFinished())
                    return;
                if (writeError == EPIPE)
                    stopBatch(SIGPIPE);
                else
                    batch.stop();
            },
            Qt::QueuedConnection);
    });
    // Ctrl-Z holds the tools with the program, and fg lets them go on; the live block is left
    // above the shell's words and drawn anew below them.
    const cli::SuspendSignal suspendSignal(
        [&] {
            batch.pause();
            if (live)
                liveLines.leaveScreen();
        },
        [&] {
            batch.resume();
            if (live)
                liveLines.drawAgain();
        });
    batch.start();
    if (!batch.isFinished())
        application.exec();
    printSummary(errors, batch);
    if (stopSignal != 0)
        return 128 + stopSignal;
    return batch.failures().empty() && !eventsLost ? 0 : FailureStatus;
}
