#include "main_window/desktop_opener.h"

#include <QProcess>

#include <memory>
#include <utility>

namespace main_window {

void openWithXdgOpen(const QString& target, QObject* context,
                     std::function<void(bool opened)> done) {
    // No parent: a QProcess that is destroyed kills its child, and the file manager or browser
    // some desktops run in xdg-open's place must outlive the window. It goes once it has ended.
    auto* opener = new QProcess;
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({target});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // Exactly one answer, whether the start fails or the opener ends.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto tell = [answer](bool opened) {
        if (*answer)
            std::exchange(*answer, nullptr)(opened);
    };
    QObject::connect(opener, &QProcess::errorOccurred, context,
                     [tell](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             tell(false);
                     });
    QObject::connect(opener, &QProcess::finished, context,
                     [tell](int exitCode, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    opener->start();
}

} // namespace main_window
