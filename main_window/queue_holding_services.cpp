/*
 * Passes every window service through to another WindowServices, and wraps each call that waits on
 * the user in a QueueHold on the queue. The hold is taken before the dialog opens and released by
 * its destructor when the call returns, even by an exception, so holds and releases stay balanced.
 * A file's end that arrived meanwhile is acted on only after that release.
 */
#include "main_window/queue_holding_services.h"

namespace main_window {

QStringList QueueHoldingServices::chooseOpenFiles(QWidget* owner, const QString& filter,
                                                  const QString& folder) {
    // The release at the end of this scope is what lets a step that fell due during the dialog go
    // ahead. The controller schedules it through `later` rather than running it inside this call.
    const QueueHold hold(m_queue);
    return m_services.chooseOpenFiles(owner, filter, folder);
}

QString QueueHoldingServices::chooseFolder(QWidget* owner, const QString& folder) {
    const QueueHold hold(m_queue);
    return m_services.chooseFolder(owner, folder);
}

void QueueHoldingServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                       const QString& title) {
    const QueueHold hold(m_queue);
    m_services.showMessage(owner, text, icon, title);
}

void QueueHoldingServices::showCopyable(QWidget* owner, const QString& text,
                                        const QString& copyLabel, const QString& copyText,
                                        const QString& title) {
    const QueueHold hold(m_queue);
    m_services.showCopyable(owner, text, copyLabel, copyText, title);
}

Answer QueueHoldingServices::ask(QWidget* owner, const QString& text, bool offerAll,
                                 const QString& title) {
    const QueueHold hold(m_queue);
    return m_services.ask(owner, text, offerAll, title);
}

// The desktop's opener and notifications do not wait for the user: nothing to hold for.
void QueueHoldingServices::openWithDesktop(const QString& target,
                                           std::function<void(bool opened)> done) {
    m_services.openWithDesktop(target, std::move(done));
}

void QueueHoldingServices::showInFolder(const QString& file, const QString& folder,
                                        std::function<void(bool opened)> done) {
    m_services.showInFolder(file, folder, std::move(done));
}

void QueueHoldingServices::notify(const QString& summary, const QString& body) {
    m_services.notify(summary, body);
}

std::chrono::steady_clock::time_point QueueHoldingServices::now() {
    // Timing and event pumping open nothing the user must answer, so they are forwarded without a
    // hold.
    return m_services.now();
}

void QueueHoldingServices::processPendingMessages() {
    m_services.processPendingMessages();
}

} // namespace main_window
