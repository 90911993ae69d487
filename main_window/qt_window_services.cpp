#include "main_window/qt_window_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace main_window {

QString qtFileFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    QString patterns = filter.mid(bar + 1);
    patterns.replace(u';', u' ');
    return filter.left(bar) + QStringLiteral(" (") + patterns + u')';
}

QString QtWindowServices::chooseOpenFile(QWidget* owner, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, QStringLiteral("打开"), QString(),
                                        qtFileFilter(filter));
}

void QtWindowServices::showMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                   const QString& title) {
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    title, text, QMessageBox::Ok, owner);
    box.exec();
}

void QtWindowServices::openWithDesktop(const QString& target) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

void QtWindowServices::processPendingMessages() {
    QCoreApplication::processEvents();
}

} // namespace main_window
