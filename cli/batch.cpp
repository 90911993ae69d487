/*
 * Converts a queue of files with bounded parallelism. start and each ended run call fillSlots,
 * which moves waiting sources into startFile until `jobs` conversions run. startFile checks the
 * source, builds and claims a destination, and launches a FileConversion whose callbacks report
 * progress and call runEnded. Every file, whether refused, skipped, converted, stopped or failed,
 * passes through end exactly once, which tallies m_counts and tells the report. finishWhenDone
 * calls onFinished once, when nothing is waiting or running.
 */
#include "cli/batch.h"

#include "cli/file_names.h"
#include "cli/texts.h"
#include "engine/tool_output/failure_category.h"
#include "host/qt/qt_timer.h"

#include <QTimer>

namespace cli {

namespace {

// The kind of a failure in the user's words, before the tool's own sentence: a reader of
// another language still learns what went wrong.
QString failureKindText(engine::FailureCategory category) {
    using engine::FailureCategory;
    // None yields an empty text, and failureText then falls back to the tool's own detail or a
    // generic sentence.
    switch (category) {
    case FailureCategory::NotMedia:
        return text("not a media file");
    case FailureCategory::NoUsableStream:
        return text("no sound or pictures to convert");
    case FailureCategory::SourceUnreadable:
        return text("the source cannot be read");
    case FailureCategory::OutputUnwritable:
        return text("the result cannot be written");
    case FailureCategory::DiskFull:
        return text("the disk is full");
    case FailureCategory::UnsupportedSetting:
        return text("setting not supported");
    case FailureCategory::Damaged:
        return text("the source is damaged or incomplete");
    case FailureCategory::BrokenTiming:
        return text("the timing of the source is broken");
    case FailureCategory::BeyondLimits:
        return text("sample rate or picture size out of range");
    case FailureCategory::EndedUnexpectedly:
        return text("the converter ended unexpectedly");
    case FailureCategory::Internal:
        return text("internal error of the converter");
    case FailureCategory::None:
        break;
    }
    return {};
}

// Joins both parts when present. A DiskFull failure with detail "x" becomes "the disk is full: x".
// With neither part, the result is the generic "conversion failed".
QString failureText(const engine::AVC& engine) {
    const QString detail = nameText(QByteArray::fromStdString(engine.failureReason()));
    const QString kind = failureKindText(engine.failureCategory());
    if (detail.isEmpty())
        return kind.isEmpty() ? text("conversion failed") : kind;
    return kind.isEmpty() ? detail : kind + QStringLiteral(": ") + detail;
}

} // namespace

std::unique_ptr<common::Timer> BatchSettings::defaultTimer() {
    return std::make_unique<host_qt::QtTimer>();
}

// Files are queued in the given order. total counts every file, including those later refused
// before they start.
Batch::Batch(BatchSettings settings, const QByteArrayList& files, BatchReport& report,
             std::function<void()> onFinished)
    : m_settings(std::move(settings)), m_report(report), m_onFinished(std::move(onFinished)),
      m_waiting(files.begin(), files.end()) {
    m_counts.total = static_cast<int>(files.size());
}

Batch::~Batch() = default;

// With no files, or when every file is refused inside startFile, nothing is left running, so
// onFinished is called before start returns.
void Batch::start() {
    fillSlots();
    finishWhenDone();
}

void Batch::stop() {
    // Makes a second stop a no-op, so waiting files are not counted as stopped twice.
    if (m_stopping)
        return;
    m_stopping = true;
    // Files that will not start now are stopped as well: none of them is left waiting.
    m_counts.stopped += static_cast<int>(m_waiting.size());
    m_waiting.clear();
    // Runs whose engine has already ended are only waiting for their deferred removal and are left
    // alone.
    for (const auto& run : m_running)
        if (run->conversion->engine().running())
            run->conversion->stop();
    // Finishes at once if nothing runs. Otherwise the last runEnded's deferred step finishes the
    // batch.
    finishWhenDone();
}

void Batch::pause() {
    for (const auto& run : m_running)
        run->conversion->pause();
}

void Batch::resume() {
    for (const auto& run : m_running)
        run->conversion->resume();
}

void Batch::fillSlots() {
    // A file refused in startFile takes no slot, so the loop goes on to the next one. With jobs =
    // 2 and five files, two start, and each ended run frees one slot.
    while (!m_stopping && !m_waiting.empty() &&
           static_cast<int>(m_running.size()) < m_settings.jobs) {
        const QByteArray source = m_waiting.front();
        m_waiting.pop_front();
        startFile(source);
    }
}

// The checks run in this order: existence, the keep-folders base, a duplicate destination, an
// existing destination, folder creation, then the tool's own start. The first check that fails
// ends the file.
void Batch::startFile(const QByteArray& source) {
    FileJob job{source, {}};
    switch (sourceKind(source)) {
    case SourceKind::Missing:
        return end(job, FileEnd::Failed, text("no such file"));
    case SourceKind::NotAFile:
        return end(job, FileEnd::Failed, text("not a regular file"));
    case SourceKind::File:
        break;
    }
    QByteArray folder = m_settings.outputFolder;
    if (!m_settings.keepFoldersBase.isEmpty()) {
        const std::optional<QByteArray> below = folderBelow(m_settings.keepFoldersBase, source);
        if (!below)
            return end(job, FileEnd::Failed,
                       text("not below the --keep-folders folder: ") +
                           nameText(m_settings.keepFoldersBase));
        folder += *below;
    }
    job.destination = destinationOf(folder, source, m_settings.preset->extension);
    // Two files of one batch with one destination would overwrite each other's result.
    const QByteArray claim = absoluteName(job.destination);
    if (m_claimedDestinations.contains(claim))
        return end(job, FileEnd::Failed,
                   text("same destination as another file of this batch: ") +
                       nameText(job.destination));
    // The claim is made before the existence check, so a skipped file's destination still blocks
    // later files of the batch.
    m_claimedDestinations.insert(claim);
    if (!m_settings.overwrite && sourceKind(job.destination) != SourceKind::Missing)
        return end(job, FileEnd::Skipped,
                   text("destination exists (--overwrite replaces it): ") +
                       nameText(job.destination));

    if (!makeFolder(folder))
        return end(job, FileEnd::Failed, text("cannot create the folder: ") + nameText(folder));

    auto run = std::make_unique<Running>();
    run->job = job;
    // The callbacks hold a raw pointer because the unique_ptr is moved into m_running. The heap
    // object keeps its address until it is erased there.
    Running* const runPointer = run.get();
    run->conversion = std::make_unique<FileConversion>(
        m_settings.programFolder, m_settings.makeTimer(),
        [this, runPointer] {
            m_report.progressed(runPointer->job, runPointer->conversion->engine().progress(),
                                m_counts);
        },
        [this, runPointer] { runEnded(runPointer); });
    QString failure;
    if (!run->conversion->start(*m_settings.preset, job.source, job.destination,
                                m_settings.overwrite, m_settings.stretch, failure))
        return end(job, FileEnd::Failed, failure);
    m_running.push_back(std::move(run));
    ++m_counts.running;
    m_report.started(job, m_counts);
}

// Called from inside the engine's tick: the engine is released only after the tick returns.
void Batch::runEnded(Running* run) {
    const engine::AVC& engine = run->conversion->engine();
    // Pairs with the increment made after a successful start.
    --m_counts.running;
    // The engine's word, as it is: each tool runs in a process group of its own, so a Ctrl-C
    // on the terminal reaches the batch alone, and only the batch's stop ends the tools.
    switch (engine.outcome()) {
    case engine::RunOutcome::Succeeded:
        end(run->job, FileEnd::Converted, {});
        break;
    case engine::RunOutcome::Stopped:
        end(run->job, FileEnd::Stopped, {});
        break;
    case engine::RunOutcome::Failed:
    // A run with no outcome is reported as failed, with whatever category and reason the engine
    // holds.
    case engine::RunOutcome::None:
        end(run->job, FileEnd::Failed, failureText(engine));
        break;
    }
    // Erasing directly here would destroy the conversion while its tick is still on the stack.
    // With this as the context object, Qt drops the call if the batch is destroyed first.
    QTimer::singleShot(0, this, [this, run] {
        std::erase_if(m_running, [run](const auto& held) { return held.get() == run; });
        fillSlots();
        finishWhenDone();
    });
}

void Batch::end(const FileJob& job, FileEnd how, const QString& reason) {
    // Failures are also kept with their reason, in the order they happen, for failures().
    switch (how) {
    case FileEnd::Converted:
        ++m_counts.converted;
        break;
    case FileEnd::Failed:
        ++m_counts.failed;
        m_failures.emplace_back(job, reason);
        break;
    case FileEnd::Skipped:
        ++m_counts.skipped;
        break;
    case FileEnd::Stopped:
        ++m_counts.stopped;
        break;
    }
    m_report.ended(job, how, reason, m_counts);
}

void Batch::finishWhenDone() {
    // m_finished makes onFinished run once, although several paths call this method.
    if (m_finished || !m_running.empty() || !m_waiting.empty())
        return;
    m_finished = true;
    m_onFinished();
}

} // namespace cli
