/*
 * Shows the last run's log in a read-only, unwrapped, fixed-width box with Copy and Close buttons,
 * and the window feeds it through setLog. Every child widget and layout is parented to the dialog,
 * which deletes them.
 */
#include "main_window/log_dialog.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace main_window {

LogDialog::LogDialog(QWidget* parent)
    : QDialog(parent), m_text(new QPlainTextEdit(this)),
      m_copy(new QPushButton(QStringLiteral("复制"), this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this)) {
    setWindowTitle(QStringLiteral("转换日志"));
    resize(640, 400);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The tool's lines are aligned in columns.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlaceholderText(QStringLiteral("还没有转换过文件，没有日志。"));
    // Screen readers name the box itself, not only its window.
    m_text->setAccessibleName(QStringLiteral("转换日志内容"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    // Close is the default button, so Enter closes the dialog.
    m_close->setDefault(true);
    connect(m_copy, &QPushButton::clicked, this, [this] { copyAll(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // Starts empty, so the placeholder shows and Copy stays disabled until a log arrives.
    setLog(QString());
}

void LogDialog::setLog(const QString& log) {
    m_copy->setEnabled(!log.isEmpty());
    // An unchanged log returns early, because replacing the text would move the scroll place and
    // drop the reader's selection.
    if (log == m_text->toPlainText())
        return;
    QScrollBar* bar = m_text->verticalScrollBar();
    // This is read before the text is replaced, since new lines raise the maximum: at 120 of 120
    // the bar follows to the new end, and at 40 it stays at 40.
    const bool atEnd = bar->value() == bar->maximum();
    const int place = bar->value();
    m_text->setPlainText(log);
    bar->setValue(atEnd ? bar->maximum() : place);
}

QString LogDialog::log() const {
    return m_text->toPlainText();
}

void LogDialog::copyAll() {
    QGuiApplication::clipboard()->setText(log());
}

} // namespace main_window
