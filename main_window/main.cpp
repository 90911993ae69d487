#include "host/qt/desktop_palette.h"
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "main_window/qt_window_services.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    const graphics::SystemPalette palette = host_qt::desktopPalette();
    main_window::QtWindowServices services;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    main_window::FrmConvert window(services, std::make_unique<host_qt::QtTimer>(),
                                   {programFolder.path(), programFolder.filePath(QStringLiteral(
                                                              "resources/frm_convert.json"))},
                                   palette);
    window.show();
    return application.exec();
}
