#pragma once

#include "main_window/window_services.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace main_window_test {

struct AskedQuestion {
    QString text;
    bool offerAll;
    QString title;
};

struct Notification {
    QString summary;
    QString body;
};

struct ShownMessage {
    QString text;
    main_window::MessageIcon icon;
    QString title;
    QString copyLabel; // a message that offers to copy a folder or an address
    QString copyText;
};

// Answers the open-file dialog and the questions from a script and keeps what the window showed,
// asked and opened. A question without a scripted answer fails the test and is answered no.
class ScriptedServices : public main_window::WindowServices {
public:
    // The next question gets `answer`.
    void answerQuestion(main_window::Answer answer) { m_replies.push_back(answer); }
    // The next dialog returns `files`; none is a cancelled dialog.
    void answerDialog(const QStringList& files) { m_answers.push_back(files); }
    // The next dialog returns `file`; empty text is a cancelled dialog.
    void answerDialog(const QString& file) {
        answerDialog(file.isEmpty() ? QStringList{} : QStringList{file});
    }

    QStringList chooseOpenFiles(QWidget*, const QString& filter, const QString& folder) override {
        filters.push_back(filter);
        folders.push_back(folder);
        dialogOpen();
        if (m_answers.empty())
            return {};
        QStringList answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // The next folder dialog returns `folder`; empty text is a cancelled dialog.
    void answerFolderDialog(const QString& folder) { m_folderAnswers.push_back(folder); }
    QString chooseFolder(QWidget*, const QString& folder) override {
        folderDialogs.push_back(folder);
        dialogOpen();
        if (m_folderAnswers.empty())
            return {};
        const QString answer = m_folderAnswers.front();
        m_folderAnswers.pop_front();
        return answer;
    }
    void showMessage(QWidget*, const QString& text, main_window::MessageIcon icon,
                     const QString& title) override {
        messages.push_back({text, icon, title, {}, {}});
        dialogOpen();
    }
    void showCopyable(QWidget*, const QString& text, const QString& copyLabel,
                      const QString& copyText, const QString& title) override {
        messages.push_back({text, main_window::MessageIcon::Warning, title, copyLabel, copyText});
        dialogOpen();
    }
    main_window::Answer ask(QWidget*, const QString& text, bool offerAll,
                            const QString& title) override {
        questions.push_back({text, offerAll, title});
        dialogOpen();
        if (m_replies.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return main_window::Answer::No;
        }
        const main_window::Answer reply = m_replies.front();
        m_replies.pop_front();
        return reply;
    }
    // Answers at once, as a desktop whose opener ends quickly does.
    void openWithDesktop(const QString& target, std::function<void(bool)> done) override {
        opened.push_back(target);
        done(opens);
    }
    // The folder is what opens; the file to select is kept apart.
    void showInFolder(const QString& file, const QString& folder,
                      std::function<void(bool)> done) override {
        selected.push_back(file);
        openWithDesktop(folder, std::move(done));
    }
    void notify(const QString& summary, const QString& body) override {
        notifications.push_back({summary, body});
    }
    std::chrono::steady_clock::time_point now() override { return clock; }
    void processPendingMessages() override { ++pendingCalls; }

    QStringList filters;
    QStringList folders;
    QStringList folderDialogs; // where each folder dialog opened
    std::vector<ShownMessage> messages;
    std::vector<AskedQuestion> questions;
    QStringList opened;
    QStringList selected;
    bool opens = true; // whether the desktop has something to open with
    std::vector<Notification> notifications;
    std::chrono::steady_clock::time_point clock;
    int pendingCalls = 0;
    // What goes on while a dialog is open, as a real dialog's own event loop lets it.
    std::function<void()> whileOpen;

private:
    void dialogOpen() {
        if (whileOpen)
            whileOpen();
    }

    std::deque<QStringList> m_answers;
    std::deque<QString> m_folderAnswers;
    std::deque<main_window::Answer> m_replies;
};

} // namespace main_window_test
