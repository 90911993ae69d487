// The desktop's file manager, notifications and default handler as the program reaches them:
// the real Qt services over a private session bus with recording services on it, and a stand-in
// xdg-open.
#include "main_window/frm_convert.h"
#include "main_window/qt_window_services.h"
#include "private_bus.h"
#include "stand_in_opener.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDBusArgument>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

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
    StandInOpener opener(StandInOpener::Kind::Succeeds);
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
    EXPECT_TRUE(opener.opened().isEmpty());
}

// Without a file manager that answers, or without a file to select, the folder itself opens.
TEST_F(DesktopServicesTest, OtherwiseTheFolderOpensWithTheDesktopsOpener) {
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
        StandInOpener opener(StandInOpener::Kind::Succeeds);
        EXPECT_EQ(showInFolder(services, c.file), true);
        EXPECT_EQ(opener.opened(), QStringList{m_folder});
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

// The opener's end is what counts: one that fails, or none on the search path, is an answer that
// nothing opened, also after the file manager was not there. The window never waits for it.
TEST_F(DesktopServicesTest, TheOpenersExitStatusIsTheAnswer) {
    struct Case {
        const char* name;
        StandInOpener::Kind kind;
        bool opened;
        bool started;
    };
    const Case cases[] = {
        {"an opener that succeeds", StandInOpener::Kind::Succeeds, true, true},
        {"an opener that fails", StandInOpener::Kind::Fails, false, true},
        {"no opener at all", StandInOpener::Kind::Missing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener opener(c.kind);
        main_window::QtWindowServices services(
            m_bus.connect(QStringLiteral("program ") + QString::fromLatin1(c.name)));
        std::optional<bool> answer;
        services.openWithDesktop(m_folder, [&](bool opened) { answer = opened; });
        EXPECT_FALSE(answer.has_value()); // heard later, from the event loop
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.opened);
        EXPECT_EQ(opener.opened(), c.started ? QStringList{m_folder} : QStringList{});
        EXPECT_EQ(showInFolder(services, m_file), c.opened);
    }
}

// An answer that comes after its window has gone reaches nobody.
TEST_F(DesktopServicesTest, AnAnswerForAWindowThatWentIsDropped) {
    StandInOpener opener(StandInOpener::Kind::Fails);
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    bool heard = false;
    {
        main_window::QtWindowServices gone(m_bus.connect(QStringLiteral("gone")));
        gone.openWithDesktop(m_folder, [&](bool) { heard = true; });
    }
    std::optional<bool> answer;
    services.openWithDesktop(m_folder, [&](bool opened) { answer = opened; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return opener.opened().size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

// The message names the folder as text the user can select, and its button copies it without
// closing the message.
TEST_F(DesktopServicesTest, TheMessageOffersToCopyTheFolder) {
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    QString shownText;
    Qt::TextInteractionFlags selectable;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        selectable = box->textInteractionFlags();
        QAbstractButton* copy = nullptr;
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("复制路径"))
                copy = button;
        ASSERT_NE(copy, nullptr);
        copy->click();
        stayedOpen = box->isVisible();
        box->accept();
    });
    services.showCopyable(nullptr, QStringLiteral("无法打开输出文件夹：\r\n") + m_folder,
                          QStringLiteral("复制路径"), m_folder, main_window::ProgramTitle);
    EXPECT_EQ(shownText, QStringLiteral("无法打开输出文件夹：\r\n") + m_folder);
    EXPECT_TRUE(selectable.testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(selectable.testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_folder);
}

// Escape and the window manager's close box close the message, as they close the others (a
// message box whose buttons include none that rejects ignores both on its own).
TEST_F(DesktopServicesTest, TheCopyableMessageClosesWithEscapeOrItsCloseBox) {
    main_window::QtWindowServices services(m_bus.connect(QStringLiteral("program")));
    const std::pair<const char*, std::function<void(QMessageBox&)>> ways[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"close box", [](QMessageBox& box) { box.close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            closeIt(*box);
            closed = !box->isVisible();
            if (!closed)
                box->accept();
        });
        services.showCopyable(nullptr, QStringLiteral("无法打开输出文件夹：\r\n") + m_folder,
                              QStringLiteral("复制路径"), m_folder, main_window::ProgramTitle);
        EXPECT_TRUE(closed) << name;
    }
}

} // namespace
} // namespace main_window_test
