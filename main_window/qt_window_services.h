#pragma once

#include "main_window/window_services.h"

#include <QDBusConnection>
#include <QObject>

namespace main_window {

// The desktop's own dialogs, message boxes and default handler through Qt, and its file manager
// and notifications over `bus`.
class QtWindowServices : public WindowServices {
public:
    explicit QtWindowServices(QDBusConnection bus = QDBusConnection::sessionBus());

    QStringList chooseOpenFiles(QWidget* owner, const QString& filter,
                                const QString& folder) override;
    QString chooseFolder(QWidget* owner, const QString& folder) override;
    void showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                     const QString& title) override;
    Answer ask(QWidget* owner, const QString& text, bool offerAll, const QString& title) override;
    void showCopyable(QWidget* owner, const QString& text, const QString& copyLabel,
                      const QString& copyText, const QString& title) override;
    void openWithDesktop(const QString& target, std::function<void(bool opened)> done) override;
    void showInFolder(const QString& file, const QString& folder,
                      std::function<void(bool opened)> done) override;
    void notify(const QString& summary, const QString& body) override;
    std::chrono::steady_clock::time_point now() override;
    void processPendingMessages() override;

private:
    QDBusConnection m_bus;
    // Owns the answers still awaited from the bus.
    QObject m_pending;
};

// "description|p1;p2|description2|p3" as Qt writes a file filter:
// "description (p1 p2);;description2 (p3)".
QString qtFileFilter(const QString& filter);

} // namespace main_window
