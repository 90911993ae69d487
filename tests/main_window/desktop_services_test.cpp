// The desktop's file manager, notifications and default handler as the program reaches them:
// the real Qt services over a private session bus with recording services on it.
#include "default_handler.h"
#include "main_window/frm_convert.h"
#include "main_window/qt_window_services.h"
#include "private_bus.h"
#include "window_fixture.h"

#include <QDBusArgument>
#include <QUrl>

#include <optional>

namespace main_window_test {

namespace {

const QString FileManagerName = QStringLiteral("org.freedesktop.FileManager1");
const QString FileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString NotificationsName = QStringLiteral("org.freedesktop.Notifications");
const QString NotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

class DesktopServicesTest : public testing::Test {
protected:
    void SetUp() override {
        application();
        ASSERT_TRUE(m_top.isValid());
        m_folder = m_top.filePath(QStringLiteral("Media"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        m_file = QDir(m_folder).filePath(QStringLiteral("新 片 #1.mp4"));
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Asks `services` to show `file` in the folder; the answer it gave once it came.
    std::optional<bool> showInFolder(main_window::QtWindowServices& services, const QString& file) {
        std::optional<bool> answer;
        services.showInFolder(file, m_folder, [&](bool opened) { answer = opened; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer;
    }

    QTemporaryDir m_top;
    QString m_folder;
    QString m_file;
    PrivateBus m_bus;
};

TEST_F(DesktopServicesTest, AFileManagerOnTheBusShowsTheFileSelected) {
    RecordingService fileManager(m_bus.connect(QStringLiteral("file manager")), FileManagerName,
                                 FileManagerPath);
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    DefaultHandler handler;
    EXPECT_EQ(showInFolder(services, m_file), true);

    const std::vector<QDBusMessage> calls = fileManager.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].interface(), FileManagerName);
    EXPECT_EQ(calls[0].member(), QStringLiteral("ShowItems"));
    const QList<QVariant> arguments = calls[0].arguments();
    ASSERT_EQ(arguments.size(), 2);
    const QStringList uris = arguments[0].toStringList();
    ASSERT_EQ(uris.size(), 1);
    EXPECT_TRUE(uris[0].startsWith(QStringLiteral("file:///"))) << uris[0].toStdString();
    EXPECT_FALSE(uris[0].contains(u' ')) << uris[0].toStdString();
    EXPECT_EQ(QUrl(uris[0]).toLocalFile(), m_file);
    EXPECT_EQ(arguments[1].toString(), QString());
    EXPECT_TRUE(handler.opened.isEmpty());
}

// Without a file manager that answers, or without a file to select, the folder itself opens.
TEST_F(DesktopServicesTest, OtherwiseTheFolderOpensWithTheDefaultHandler) {
    struct Case {
        const char* name;
        bool fileManager;
        bool connected;
        QString file;
    };
    const Case cases[] = {
        {"no file manager on the bus", false, true, m_file},
        {"no bus at all", false, false, m_file},
        {"no file written yet", true, true, QString()},
        {"the file is gone", true, true, m_file + QStringLiteral(".gone")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RecordingService> fileManager;
        if (c.fileManager)
            fileManager.emplace(m_bus.connect(QString::fromLatin1(c.name)), FileManagerName,
                                FileManagerPath);
        main_window::QtWindowServices services(
            c.connected ? m_bus.connect(QStringLiteral("program ") + QString::fromLatin1(c.name))
                        : QDBusConnection(QStringLiteral("nowhere")));
        DefaultHandler handler;
        EXPECT_EQ(showInFolder(services, c.file), true);
        EXPECT_EQ(handler.opened, QStringList{m_folder});
        if (fileManager) {
            EXPECT_TRUE(fileManager->calls().empty());
        }
    }
}

TEST_F(DesktopServicesTest, ANotificationReachesTheNotificationService) {
    RecordingService notifications(m_bus.connect(QStringLiteral("notifications")),
                                   NotificationsName, NotificationsPath);
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    // The service reads the body as markup: a file name's '<' and '&' are sent as entities, and
    // its control characters escaped.
    services.notify(QStringLiteral("转换完成"), QStringLiteral("已保存到 /a/<b>&amp;\x01.mp3"));
    ASSERT_TRUE(waitUntil([&] { return !notifications.calls().empty(); }));

    const QDBusMessage call = notifications.calls()[0];
    EXPECT_EQ(call.interface(), NotificationsName);
    EXPECT_EQ(call.member(), QStringLiteral("Notify"));
    EXPECT_EQ(call.signature(), QStringLiteral("susssasa{sv}i"));
    const QList<QVariant> arguments = call.arguments();
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[0].toString(), main_window::ProgramTitle);
    EXPECT_EQ(arguments[1].toUInt(), 0u); // a new notice, replacing none
    EXPECT_EQ(arguments[3].toString(), QStringLiteral("转换完成"));
    EXPECT_EQ(arguments[4].toString(), QStringLiteral("已保存到 /a/&lt;b&gt;&amp;amp;\\x01.mp3"));
    EXPECT_EQ(arguments[7].toInt(), -1);
}

// Where nothing can open a folder (Qt's offscreen platform has no handler, as a machine without
// a desktop has none), the answer says so, also after the file manager was not there.
TEST_F(DesktopServicesTest, WithoutAnyHandlerTheAnswerIsThatNothingOpened) {
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    EXPECT_FALSE(services.openWithDesktop(m_folder));
    EXPECT_EQ(showInFolder(services, m_file), false);
}

} // namespace
} // namespace main_window_test
