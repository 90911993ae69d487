#pragma once

#include "main_window/queue_controller.h"
#include "main_window/window_services.h"

namespace main_window {

// The desktop's services as the window uses them: while one of its modal dialogs is open, the
// queue is held, so that a run ending meanwhile neither starts the next file nor stacks another
// dialog over the one the user is answering.
class QueueHoldingServices : public WindowServices {
public:
    QueueHoldingServices(WindowServices& services, QueueController& queue)
        : m_services(services), m_queue(queue) {}

    QStringList chooseOpenFiles(QWidget* owner, const QString& filter,
                                const QString& folder) override;
    QString chooseFolder(QWidget* owner, const QString& folder) override;
    void showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                     const QString& title) override;
    void showCopyable(QWidget* owner, const QString& text, const QString& copyLabel,
                      const QString& copyText, const QString& title) override;
    Answer ask(QWidget* owner, const QString& text, bool offerAll, const QString& title) override;
    void openWithDesktop(const QString& target, std::function<void(bool opened)> done) override;
    void showInFolder(const QString& file, const QString& folder,
                      std::function<void(bool opened)> done) override;
    void notify(const QString& summary, const QString& body) override;
    std::chrono::steady_clock::time_point now() override;
    void processPendingMessages() override;

private:
    WindowServices& m_services;
    QueueController& m_queue;
};

} // namespace main_window
