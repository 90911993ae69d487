#pragma once

#include "main_window/window_services.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace main_window_test {

struct ShownMessage {
    QString text;
    main_window::MessageIcon icon;
    QString title;
};

// Answers the open-file dialog from a script and keeps what the window showed and opened.
class ScriptedServices : public main_window::WindowServices {
public:
    // The next dialog returns `file`; empty text is a cancelled dialog.
    void answerDialog(const QString& file) { m_answers.push_back(file); }

    QString chooseOpenFile(QWidget*, const QString& filter) override {
        filters.push_back(filter);
        if (m_answers.empty())
            return {};
        QString answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    void showMessage(QWidget*, const QString& text, main_window::MessageIcon icon,
                     const QString& title) override {
        messages.push_back({text, icon, title});
    }
    void openWithDesktop(const QString& target) override { opened.push_back(target); }
    void processPendingMessages() override { ++pendingCalls; }

    QStringList filters;
    std::vector<ShownMessage> messages;
    QStringList opened;
    int pendingCalls = 0;

private:
    std::deque<QString> m_answers;
};

} // namespace main_window_test
