#pragma once

#include "main_window/window_services.h"

namespace main_window {

// The desktop's own dialogs, message boxes and default handler, through Qt.
class QtWindowServices : public WindowServices {
public:
    QStringList chooseOpenFiles(QWidget* owner, const QString& filter,
                                const QString& folder) override;
    void showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                     const QString& title) override;
    Answer ask(QWidget* owner, const QString& text, bool offerAll, const QString& title) override;
    void openWithDesktop(const QString& target) override;
    void processPendingMessages() override;
};

// "description|p1;p2|description2|p3" as Qt writes a file filter:
// "description (p1 p2);;description2 (p3)".
QString qtFileFilter(const QString& filter);

} // namespace main_window
