#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class QWidget;

namespace main_window {

enum class MessageIcon { Error, Warning };

// The answers to a question; the last two are offered only when a question covers several files.
enum class Answer { Yes, No, YesToAll, NoToAll };

// What the window asks of the desktop. The program uses Qt's dialogs and the desktop's default
// handler; tests answer the dialog and read the message boxes themselves.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    // The open-file dialog (Vcdlg), modal, opened in `folder`; several files may be chosen.
    // `filter` is "description|pattern;pattern;..." with further "|description|patterns" entries
    // after it. Returns the chosen files, none when the dialog was cancelled.
    virtual QStringList chooseOpenFiles(QWidget* owner, const QString& filter,
                                        const QString& folder) = 0;
    // The folder dialog, modal, opened in `folder`. Returns the chosen folder, empty when the
    // dialog was cancelled.
    virtual QString chooseFolder(QWidget* owner, const QString& folder) = 0;
    // A modal message box with the program's title as caption.
    virtual void showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                             const QString& title) = 0;
    // A modal warning whose text can be selected, with a button labelled `copyLabel` that puts
    // `copyText` (a folder or an address) on the clipboard.
    virtual void showCopyable(QWidget* owner, const QString& text, const QString& copyLabel,
                              const QString& copyText, const QString& title) = 0;
    // A modal question answered with 是 or 否; with `offerAll`, also 全部覆盖 or 全部跳过.
    virtual Answer ask(QWidget* owner, const QString& text, bool offerAll,
                       const QString& title) = 0;
    // Opens a file or folder with the desktop's default handler ("open") without waiting for it;
    // `done` hears later whether it opened: false when there is no handler or it failed.
    virtual void openWithDesktop(const QString& target, std::function<void(bool opened)> done) = 0;
    // Opens `folder` with `file` selected where the desktop's file manager can do that, otherwise
    // (and when `file` is empty or gone) `folder` alone. `done` hears, perhaps later, whether
    // anything opened.
    virtual void showInFolder(const QString& file, const QString& folder,
                              std::function<void(bool opened)> done) = 0;
    // A desktop notification; none where the desktop has no notification service.
    virtual void notify(const QString& summary, const QString& body) = 0;
    // A steady clock, for how long a run took.
    virtual std::chrono::steady_clock::time_point now() = 0;
    // Lets the window handle the messages that are waiting (input, paint, timers).
    virtual void processPendingMessages() = 0;
};

} // namespace main_window
