#pragma once

#include "main_window/conversion_queue.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace main_window {

// How the start of one file of a queue went, as the start itself reports it.
struct StartResult {
    enum class Kind {
        Started, // a run goes on; its end comes through runEnded()
        Failed,  // nothing started, for `reason`
        Kept,    // the user kept the earlier result: passed over, not a failure
        Hopeless // no file can start (the preset is unknown): the pass ends
    };
    Kind kind = Kind::Started;
    QString reason;

    static StartResult started() { return {Kind::Started, {}}; }
    static StartResult failed(QString why) { return {Kind::Failed, std::move(why)}; }
    static StartResult kept() { return {Kind::Kept, {}}; }
    static StartResult hopeless() { return {Kind::Hopeless, {}}; }
};

// How a pass through the files ended, for the window to show.
struct QueueEnd {
    qsizetype files = 0;
    std::size_t failed = 0;
    QString failureSummary; // empty when none failed
};

// Runs a queue: starts each file through the window, takes each end, and goes on to the next
// file only after the event that reported the end is over and while no question is open.
class QueueController {
public:
    struct Steps {
        // Starts `file` as a single start would and says how that went.
        std::function<StartResult(const QString& file)> start;
        // The pass has run through (or could start nothing more).
        std::function<void(const QueueEnd&)> finish;
        // Runs `step` once the current event has been handled, never inside it.
        std::function<void(std::function<void()> step)> later;
    };

    explicit QueueController(Steps steps);

    // The files of the next start; one file is no queue and is started by the window alone.
    void setFiles(QStringList files);
    bool holdsSeveral() const { return m_queue.holdsSeveral(); }

    // Begins a pass with the first file.
    void begin();
    // Between begin() and the end of the pass.
    bool active() const { return m_queue.active(); }
    // The current file's place, "2/5".
    QString position() const { return m_queue.position(); }
    // Whether the current file's existing destination may be replaced (see ConversionQueue).
    bool mayReplace(const std::function<Answer()>& ask) { return m_queue.mayReplace(ask); }

    // The run of the current file has ended, with the short reason when it failed.
    void runEnded(const std::optional<QString>& failure);
    // Ends the pass at once: nothing further starts and no end is shown.
    void stop();

    // While held (a question is open) no file starts and the pass does not end; the step that
    // fell due meanwhile is taken after the last release.
    void hold();
    void release();

private:
    enum class Stage { Idle, Starting, Running, NextDue };

    void proceed();
    void startCurrent();
    void finish();

    Steps m_steps;
    ConversionQueue m_queue;
    Stage m_stage = Stage::Idle;
    int m_holds = 0;
    qsizetype m_passFiles = 0;
};

// Holds a queue for as long as it lives.
class QueueHold {
public:
    explicit QueueHold(QueueController& queue) : m_queue(queue) { m_queue.hold(); }
    ~QueueHold() { m_queue.release(); }
    QueueHold(const QueueHold&) = delete;
    QueueHold& operator=(const QueueHold&) = delete;

private:
    QueueController& m_queue;
};

} // namespace main_window
