// A run as a screen reader follows it: the events the window's controls send the accessibility
// bridge, caught by a listener (no bridge runs offscreen), and the interfaces the bridge reads.
#include "fake_tool.h"
#include "main_window/accessible_controls.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QKeySequence>
#include <QTest>

#include <vector>

namespace main_window_test {
namespace {

struct HeardEvent {
    QObject* object;
    QAccessible::Event type;
    QString name;   // the object's name as the event went out
    QVariant value; // a value change's new value
};

std::vector<HeardEvent>* s_heard = nullptr;

void listen(QAccessibleEvent& event) {
    if (s_heard == nullptr)
        return;
    QAccessibleInterface* source = event.accessibleInterface();
    QVariant value;
    if (event.type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent&>(event).value();
    s_heard->push_back({event.object(), event.type(),
                        source != nullptr ? source->text(QAccessible::Name) : QString(), value});
}

constexpr char Progress[] =
    "say progress: time=00:00:34.00 duration=00:01:30.00 percent=37.7 speed=2.5x\n";

class ScreenReaderTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        s_heard = &m_heard;
        main_window::listenAsReader(listen);
    }
    void TearDown() override {
        main_window::listenAsReader({});
        s_heard = nullptr;
        WindowFixture::TearDown();
    }

    // Starts a run of a stand-in tool doing `behaviour`.
    void startRun(const std::string& behaviour) {
        installFakeTool(m_programFolder, behaviour);
        openWindow();
        const QString source = inTop(QStringLiteral("clip.wav"));
        QFile(source).open(QIODevice::WriteOnly);
        choose(source);
        m_window->cmdConvertVideo_Click();
        ASSERT_TRUE(m_window->engine().running());
    }
    void waitForTheEnd() {
        ASSERT_TRUE(waitUntil([&] { return !m_window->cmdConvertStop().isEnabled(); }));
    }

    QAccessibleInterface* reader(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QString statusName() { return reader(&m_window->lblStatus())->text(QAccessible::Name); }

    // The names of the notifications that showed, in order: what screen readers announce.
    std::vector<QString> announced() const {
        std::vector<QString> said;
        for (const HeardEvent& event : m_heard)
            if (event.type == QAccessible::ObjectShow &&
                QAccessible::queryAccessibleInterface(event.object)->role() ==
                    QAccessible::Notification)
                said.push_back(event.name);
        return said;
    }

    // The events heard for `object` of `type`, in order.
    std::vector<HeardEvent> heard(QObject* object, QAccessible::Event type) const {
        std::vector<HeardEvent> found;
        for (const HeardEvent& event : m_heard)
            if (event.object == object && event.type == type)
                found.push_back(event);
        return found;
    }

    std::vector<HeardEvent> m_heard;
};

TEST(StatusReaderName, LeavesOutTheDotsAndAddsThePercent) {
    using main_window::statusReaderName;
    EXPECT_EQ(statusReaderName(QString(), std::nullopt), QStringLiteral("转换状态"));
    EXPECT_EQ(statusReaderName(QStringLiteral("正在解码......."), 45.9),
              QStringLiteral("转换状态：正在解码 45%"));
    EXPECT_EQ(statusReaderName(QStringLiteral("正在解码...."), std::nullopt),
              QStringLiteral("转换状态：正在解码"));
    EXPECT_EQ(statusReaderName(QStringLiteral("解码失败: 磁盘空间不足"), std::nullopt),
              QStringLiteral("转换状态：解码失败: 磁盘空间不足"));
}

// The status box is read with the percent during the run, each change is an event, and the end
// is announced; the busy bar gives the percent on a 0 to 100 scale.
TEST_F(ScreenReaderTest, ARunIsFollowedThroughTheStatusAndTheBar) {
    startRun(std::string(Progress) + "wait go\nexit 0\n");
    QLabel& status = m_window->lblStatus();
    ASSERT_TRUE(waitUntil([&] { return statusName() == QStringLiteral("转换状态：正在解码 37%"); }))
        << statusName().toStdString();
    const std::vector<HeardEvent> named = heard(&status, QAccessible::NameChanged);
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.back().name, QStringLiteral("转换状态：正在解码 37%"));

    QWidget& barWidget = m_window->VistaProg().widget();
    QAccessibleValueInterface* bar = reader(&barWidget)->valueInterface();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentValue().toInt(), 37);
    EXPECT_EQ(bar->minimumValue().toInt(), 0);
    EXPECT_EQ(bar->maximumValue().toInt(), 100);
    EXPECT_TRUE(reader(&barWidget)->state().busy);
    const std::vector<HeardEvent> values = heard(&barWidget, QAccessible::ValueChanged);
    ASSERT_EQ(values.size(), 1u); // the rotating dots change no value
    EXPECT_EQ(values[0].value.toInt(), 37);
    EXPECT_TRUE(announced().empty());

    releaseFakeTool(m_programFolder, QStringLiteral("go"));
    waitForTheEnd();
    EXPECT_EQ(statusName(), QStringLiteral("转换状态：解码完成"));
    EXPECT_EQ(announced(), std::vector<QString>{QStringLiteral("转换状态：解码完成")});
    EXPECT_EQ(bar->maximumValue().toInt(), 0); // resting: no range
    EXPECT_FALSE(reader(&barWidget)->state().busy);
}

// A failure is announced with its short reason; a run whose length is not known leaves the bar
// busy without a value.
TEST_F(ScreenReaderTest, AFailureIsAnnouncedWithItsReason) {
    startRun("wait go\nsay failure: damaged\nsay error: Invalid data\nexit 1\n");
    QWidget& barWidget = m_window->VistaProg().widget();
    ASSERT_TRUE(
        waitUntil([&] { return statusName().startsWith(QStringLiteral("转换状态：正在解码")); }));
    EXPECT_TRUE(reader(&barWidget)->state().busy);
    EXPECT_EQ(reader(&barWidget)->valueInterface()->maximumValue().toInt(), 0);
    EXPECT_EQ(reader(&barWidget)->valueInterface()->currentValue().toInt(), 0);

    releaseFakeTool(m_programFolder, QStringLiteral("go"));
    waitForTheEnd();
    EXPECT_EQ(announced(),
              std::vector<QString>{QStringLiteral("转换状态：解码失败: 源文件已损坏或不完整")});
}

TEST_F(ScreenReaderTest, TheBusyBarOffersNoActionOfItsOwn) {
    openWindow();
    QAccessibleInterface* bar = reader(&m_window->VistaProg().widget());
    const QStringList actions =
        bar->actionInterface() != nullptr ? bar->actionInterface()->actionNames() : QStringList{};
    EXPECT_FALSE(actions.contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_FALSE(actions.contains(QAccessibleActionInterface::decreaseAction()));
}

// The four link labels are links whose press opens their page.
TEST_F(ScreenReaderTest, LinkLabelsAreLinksThatOpen) {
    openWindow();
    for (const char* name : {"lblWebsite", "lblSisterApp", "lblHomeSite", "lblZx"}) {
        SCOPED_TRACE(name);
        auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        QAccessibleInterface* link = reader(label);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), label->text());
        EXPECT_TRUE(link->state().linked);
        ASSERT_NE(link->actionInterface(), nullptr);
        ASSERT_TRUE(link->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        m_services.opened.clear();
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(m_services.opened, QStringList{m_window->linkTarget(QString::fromLatin1(name))});
    }
}

// The preset list says what it is and which format is chosen.
TEST_F(ScreenReaderTest, ThePresetListIsNamedWithTheChosenFormatAsItsValue) {
    openWindow();
    QComboBox& list = m_window->cmbConvert();
    QAccessibleInterface* presets = reader(&list);
    EXPECT_EQ(presets->text(QAccessible::Name), QStringLiteral("输出格式"));
    EXPECT_EQ(presets->text(QAccessible::Value), list.currentText());
    // The desktop's bridge carries no value text: the list's text is the chosen format.
    QAccessibleTextInterface* shown = presets->textInterface();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(0, -1), list.currentText());
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    EXPECT_EQ(presets->text(QAccessible::Value), QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    EXPECT_EQ(shown->text(0, shown->characterCount()), QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    EXPECT_EQ(shown->text(5, 10), QStringLiteral("Layer"));
}

// Screen readers find the window as a window and, within it, the status box as its status bar.
TEST_F(ScreenReaderTest, TheWindowHasAStatusBar) {
    openWindow();
    EXPECT_EQ(reader(m_window.get())->role(), QAccessible::Window);
    EXPECT_EQ(reader(&m_window->lblStatus())->role(), QAccessible::StatusBar);
    EXPECT_EQ(reader(&m_window->lblStatus())->text(QAccessible::Name), QStringLiteral("转换状态"));
}

// The log from the keyboard: Ctrl+L, and the status box in the Tab chain with its menu.
TEST_F(ScreenReaderTest, TheLogIsReachedFromTheKeyboard) {
    openWindow();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QLabel& status = m_window->lblStatus();
    EXPECT_TRUE(status.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(status.contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_FALSE(status.actions().isEmpty());
    EXPECT_EQ(status.actions()[0]->text(), QStringLiteral("查看转换日志"));

    // Tab reaches the status box, which shows that it has the focus.
    for (int i = 0; i < 20 && QApplication::focusWidget() != &status; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &status);
    EXPECT_EQ(status.lineWidth(), 2);

    QTest::keyClick(m_window.get(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(m_window->logDialog(), nullptr);
    EXPECT_TRUE(m_window->logDialog()->isVisible());
}

} // namespace
} // namespace main_window_test
