#include "host/qt/desktop_palette.h"
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "main_window/incoming_files.h"
#include "main_window/qt_window_services.h"
#include "main_window/recent_folder.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    const graphics::SystemPalette palette = host_qt::desktopPalette();
    main_window::QtWindowServices services;
    const QDir programFolder(QCoreApplication::applicationDirPath());
    main_window::FrmConvert window(
        services, std::make_unique<host_qt::QtTimer>(),
        {programFolder.path(), programFolder.filePath(QStringLiteral("resources/frm_convert.json")),
         main_window::RecentFolder::defaultSettingsFile()},
        palette);
    window.show();
    // brevox FILE...: the files as if chosen in the dialog.
    window.openIncoming(
        main_window::filesFromArguments(application.arguments().mid(1), QDir::currentPath()));
    return application.exec();
}
