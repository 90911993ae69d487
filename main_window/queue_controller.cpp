#include "main_window/queue_controller.h"

namespace main_window {

QueueController::QueueController(Steps steps) : m_steps(std::move(steps)) {}

void QueueController::setFiles(QStringList files) {
    m_stage = Stage::Idle;
    m_queue.setFiles(std::move(files));
}

void QueueController::begin() {
    m_queue.begin();
    m_passFiles = m_queue.size();
    startCurrent();
}

void QueueController::runEnded(const std::optional<QString>& failure) {
    if (m_stage != Stage::Running)
        return;
    if (failure)
        m_queue.recordFailure(*failure);
    m_stage = Stage::NextDue;
    // The end is reported from inside the engine's tick; the next start must not run within it.
    m_steps.later([this] { proceed(); });
}

void QueueController::stop() {
    m_stage = Stage::Idle;
    m_queue.stop();
}

void QueueController::hold() {
    ++m_holds;
}

void QueueController::release() {
    if (m_holds == 0)
        return;
    --m_holds;
    if (m_holds == 0 && m_stage == Stage::NextDue)
        m_steps.later([this] { proceed(); });
}

// Taken at most once per end: the first call moves the stage on, later ones find nothing due.
void QueueController::proceed() {
    if (m_holds > 0 || m_stage != Stage::NextDue)
        return;
    if (m_queue.advance())
        startCurrent();
    else
        finish();
}

// A file that cannot start is noted (or passed over) and the next one is tried at once.
void QueueController::startCurrent() {
    while (m_queue.active()) {
        m_stage = Stage::Starting;
        const StartResult result = m_steps.start(m_queue.current());
        if (m_stage != Stage::Starting)
            return; // stopped while starting
        switch (result.kind) {
        case StartResult::Kind::Started:
            m_stage = Stage::Running;
            return;
        case StartResult::Kind::Failed:
            m_queue.recordFailure(result.reason);
            break;
        case StartResult::Kind::Kept:
            break;
        case StartResult::Kind::Hopeless:
            finish();
            return;
        }
        m_queue.advance();
    }
    finish();
}

void QueueController::finish() {
    const QueueEnd end{m_passFiles, m_queue.failures().size(), m_queue.failureSummary()};
    stop();
    m_steps.finish(end);
}

} // namespace main_window
