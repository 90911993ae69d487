/*
 * Carries out the window's requests to the desktop: file and folder dialogs, warning and question
 * boxes, a copyable message, opening a path with the default handler, showing a file in the file
 * manager and posting a notification. Dialogs and boxes run modally through Qt and return the
 * user's choice directly. The opener and the file manager answer later through a `done` callback,
 * and replies from the bus are awaited under m_pending. Without a connected bus, showing a file
 * falls back to opening its folder, and notifications are dropped.
 */
#include "main_window/qt_window_services.h"

#include "main_window/desktop_bus.h"
#include "main_window/desktop_opener.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace main_window {

// Descriptions and patterns alternate, so the parts pair up from the start, and a trailing
// description with no pattern part is dropped. For example, "Video|*.mp4;*.avi|All|*.*" becomes
// "Video (*.mp4 *.avi);;All (*.*)", while a filter with no '|' passes through unchanged.
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2)
        return filter;
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

QtWindowServices::QtWindowServices(QDBusConnection bus) : m_bus(std::move(bus)) {}

QStringList QtWindowServices::chooseOpenFiles(QWidget* owner, const QString& filter,
                                              const QString& folder) {
    return QFileDialog::getOpenFileNames(owner, QStringLiteral("打开"), folder,
                                         qtFileFilter(filter));
}

QString QtWindowServices::chooseFolder(QWidget* owner, const QString& folder) {
    return QFileDialog::getExistingDirectory(owner, QStringLiteral("选择保存位置"), folder);
}

void QtWindowServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                   const QString& title) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    title, text, QMessageBox::Ok, owner);
    box.exec();
}

Answer QtWindowServices::ask(QWidget* owner, const QString& text, bool offerAll,
                             const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, owner);
    struct Choice {
        Answer answer;
        const char16_t* label;
        QMessageBox::ButtonRole role;
    };
    const Choice choices[] = {{Answer::Yes, u"是", QMessageBox::YesRole},
                              {Answer::No, u"否", QMessageBox::NoRole},
                              {Answer::YesToAll, u"全部覆盖", QMessageBox::YesRole},
                              {Answer::NoToAll, u"全部跳过", QMessageBox::NoRole}};
    // Yes and No are always added first, so index 1 is always the No button, whether or not the
    // two 'all' answers follow.
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    for (const Choice& choice : choices) {
        if (!offerAll && (choice.answer == Answer::YesToAll || choice.answer == Answer::NoToAll))
            continue;
        buttons.emplace_back(box.addButton(QString::fromUtf16(choice.label), choice.role),
                             choice.answer);
    }
    // Escape and the window's close box mean no.
    box.setEscapeButton(buttons[1].first);
    box.setDefaultButton(static_cast<QPushButton*>(buttons[1].first));
    box.exec();
    // If clickedButton matches none of the added buttons, the answer is No.
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return Answer::No;
}

void QtWindowServices::showCopyable(QWidget* owner, const QString& text, const QString& copyLabel,
                                    const QString& copyText, const QString& title) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, owner);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton* copy = box.addButton(copyLabel, QMessageBox::ActionRole);
    // Copying leaves the message open, so the user still sees what was copied.
    copy->disconnect();
    // disconnect() drops every connection from the button, including the one the box made to close
    // itself on a click, so only the clipboard copy remains.
    QObject::connect(copy, &QPushButton::clicked, &box,
                     [copyText] { QGuiApplication::clipboard()->setText(copyText); });
    box.setDefaultButton(QMessageBox::Ok);
    // Escape and the close box mean OK: with a second button Qt finds no button to close with
    // and ignores both.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void QtWindowServices::openWithDesktop(const QString& target,
                                       std::function<void(bool opened)> done) {
    openWithXdgOpen(target, &m_pending, std::move(done));
}

void QtWindowServices::showInFolder(const QString& file, const QString& folder,
                                    std::function<void(bool opened)> done) {
    // An empty or vanished file, or a bus that is not connected, cannot be shown in the file
    // manager, so the folder is opened with the default handler instead.
    if (file.isEmpty() || !QFileInfo::exists(file) || !m_bus.isConnected()) {
        openWithDesktop(folder, std::move(done));
        return;
    }
    // When the file manager reports that it could not show the file, the folder is opened instead,
    // and `done` hears the opener's result rather than false.
    showItemInFileManager(m_bus, file, &m_pending,
                          [this, folder, done = std::move(done)](bool shown) mutable {
                              if (shown)
                                  done(true);
                              else
                                  openWithDesktop(folder, std::move(done));
                          });
}

void QtWindowServices::notify(const QString& summary, const QString& body) {
    // Without a bus connection the notification is silently dropped.
    if (m_bus.isConnected())
        sendNotification(m_bus, summary, body);
}

std::chrono::steady_clock::time_point QtWindowServices::now() {
    return std::chrono::steady_clock::now();
}

void QtWindowServices::processPendingMessages() {
    QCoreApplication::processEvents();
}

} // namespace main_window
