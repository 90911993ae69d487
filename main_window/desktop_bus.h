#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>

class QObject;

namespace main_window {

// The freedesktop services the window asks for over D-Bus. Neither call waits for its answer,
// so a slow or missing service never holds up the window.

// The file manager's ShowItems (org.freedesktop.FileManager1): `file` shown selected in its
// folder. `done` hears, from `context`'s thread, whether a file manager took the call.
void showItemInFileManager(const QDBusConnection& bus, const QString& file, QObject* context,
                           std::function<void(bool shown)> done);

// A desktop notification (org.freedesktop.Notifications Notify) under the program's name and
// icon; without a notification service nothing happens. The body is sent as notificationBody().
void sendNotification(const QDBusConnection& bus, const QString& summary, const QString& body);

// A notification body as the service shows it: servers read the body as markup, so '&', '<'
// and '>' are sent as entities; control characters are written \xNN as in any shown name.
QString notificationBody(const QString& text);

} // namespace main_window
