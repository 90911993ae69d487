#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace main_window {

// The last run's log (its command line, what the tool printed and how it ended), read-only,
// to read or to copy whole.
class LogDialog : public QDialog {
public:
    explicit LogDialog(QWidget* parent);

    // Shows `log`. A reader at the end follows new lines; one who scrolled back keeps the place.
    void setLog(const QString& log);
    QString log() const;
    // Puts the whole log on the clipboard.
    void copyAll();

    QPushButton& copyButton() { return *m_copy; }
    QPushButton& closeButton() { return *m_close; }

private:
    QPlainTextEdit* m_text;
    QPushButton* m_copy;
    QPushButton* m_close;
};

} // namespace main_window
