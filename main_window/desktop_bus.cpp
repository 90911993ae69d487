#include "main_window/desktop_bus.h"

#include "main_window/program_title.h"
#include "main_window/shown_text.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QUrl>
#include <QVariantMap>

namespace main_window {

namespace {

// The program's desktop entry, whose name is also its icon's name in the icon theme.
const QString DesktopEntry = QStringLiteral("org.brevox.Brevox");
// Let the notification service choose how long a notice stays.
constexpr int ServerTimeout = -1;

} // namespace

void showItemInFileManager(const QDBusConnection& bus, const QString& file, QObject* context,
                           std::function<void(bool shown)> done) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         done(!finished->isError());
                     });
}

void sendNotification(const QDBusConnection& bus, const QString& summary, const QString& body) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), DesktopEntry}};
    call << ProgramTitle << 0u << DesktopEntry << summary << notificationBody(body) << QStringList()
         << hints << ServerTimeout;
    // The answer (the notice's number, or that there is no service) is of no use here.
    bus.send(call);
}

QString notificationBody(const QString& text) {
    QString body;
    for (const QChar c : shownText(text)) {
        if (c == u'&')
            body += QStringLiteral("&amp;");
        else if (c == u'<')
            body += QStringLiteral("&lt;");
        else if (c == u'>')
            body += QStringLiteral("&gt;");
        else
            body += c;
    }
    return body;
}

} // namespace main_window
