#include "common/standard_descriptors.h"
#include "host/qt/desktop_palette.h"
#include "host/qt/qt_timer.h"
#include "main_window/application_look.h"
#include "main_window/frm_convert.h"
#include "main_window/incoming_files.h"
#include "main_window/qt_translations.h"
#include "main_window/qt_window_services.h"
#include "main_window/recent_folder.h"
#include "main_window/startup_failure.h"
#include "output_folder/program_layout.h"

#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <memory>
#include <stdexcept>

int main(int argc, char** argv) {
    common::openMissingStandardDescriptors();
    QApplication application(argc, argv);
    main_window::applyApplicationLook();
    main_window::loadQtTranslations();
    const graphics::SystemPalette palette = host_qt::desktopPalette();
    main_window::QtWindowServices services;
    // Its definition and help pages beside it in a build, under <prefix>/share when installed.
    const output_folder::ProgramLayout layout =
        output_folder::programLayout(QCoreApplication::applicationDirPath());
    const main_window::WindowPlaces places{layout.programFolder, layout.definitionFile,
                                           main_window::RecentFolder::defaultSettingsFile(),
                                           layout.helpFolder};
    std::unique_ptr<main_window::FrmConvert> window;
    try {
        window = std::make_unique<main_window::FrmConvert>(
            services, std::make_unique<host_qt::QtTimer>(), places, palette);
    } catch (const std::runtime_error& failure) {
        // A definition missing or damaged: unreadable, not a definition, a control without its
        // container, a saved value of the wrong kind. A fault in the program is not caught here.
        main_window::reportStartupFailure(
            services, main_window::startupFailureText(places.definitionFile, failure));
        return EXIT_FAILURE;
    }
    window->show();
    // brevox FILE...: the files as if chosen in the dialog.
    window->openIncoming(
        main_window::filesFromArguments(application.arguments().mid(1), QDir::currentPath()));
    return application.exec();
}
