#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace main_window_test {

// A session bus of the test's own: a dbus-daemon with no services to start on demand, so a name
// answers only while a test holds it. The daemon ends with the object.
class PrivateBus {
public:
    PrivateBus() {
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                       .arg(m_folder.path())
                       .toUtf8());
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        EXPECT_TRUE(m_daemon.waitForStarted()) << "dbus-daemon";
        while (m_address.isEmpty() && m_daemon.waitForReadyRead(30000))
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        EXPECT_FALSE(m_address.isEmpty()) << m_daemon.readAllStandardError().toStdString();
    }
    ~PrivateBus() {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // A connection of its own to this bus, as another program would have.
    QDBusConnection connect(const QString& name) {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

// A service that owns `name` on its connection, keeps every call to `path` and answers each one
// (Notify with a notice number, anything else with an empty reply).
class RecordingService : public QDBusVirtualObject {
public:
    RecordingService(QDBusConnection bus, const QString& name, const QString& path)
        : m_bus(std::move(bus)), m_name(name), m_path(path) {
        EXPECT_TRUE(m_bus.registerService(name)) << name.toStdString();
        EXPECT_TRUE(m_bus.registerVirtualObject(path, this)) << path.toStdString();
    }
    ~RecordingService() override {
        m_bus.unregisterObject(m_path);
        m_bus.unregisterService(m_name);
    }
    RecordingService(const RecordingService&) = delete;
    RecordingService& operator=(const RecordingService&) = delete;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        {
            QMutexLocker lock(&m_mutex);
            m_calls.push_back(message);
        }
        connection.send(message.member() == QStringLiteral("Notify")
                            ? message.createReply(QVariant::fromValue(1u))
                            : message.createReply());
        return true;
    }

    std::vector<QDBusMessage> calls() const {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    QDBusConnection m_bus;
    QString m_name;
    QString m_path;
    mutable QMutex m_mutex; // the bus may deliver calls on a thread of its own
    std::vector<QDBusMessage> m_calls;
};

} // namespace main_window_test
