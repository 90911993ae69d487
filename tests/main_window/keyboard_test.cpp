// The window from the keyboard and through the accessibility interface.
#include "window_fixture.h"

#include <QAccessible>
#include <QTest>

namespace main_window_test {
namespace {

// Every test starts with the window shown and active. The SetUp assertion stops the test if
// activation never comes, since key clicks sent to an inactive window would prove nothing.
class KeyboardTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        openWindow();
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Sends a press and a release to the window itself, not to a focused child, so the window's
    // shortcuts handle it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(m_window.get(), key, modifiers);
    }
};

// Alt and Ctrl with O should each open the file dialog once. The scripted answer before each press
// lets that dialog return, and each opened dialog leaves one entry in filters, hence two.
TEST_F(KeyboardTest, ShortcutsPressTheButtonsThatAreEnabled) {
    for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::ControlModifier}) {
        m_services.answerDialog(QString());
        press(Qt::Key_O, modifier);
    }
    EXPECT_EQ(m_services.filters.size(), 2);

    press(Qt::Key_F, Qt::AltModifier); // no file yet: the folder button is disabled
    EXPECT_TRUE(m_services.opened.isEmpty());
    choose(QStringLiteral("/music/song.wav"));
    press(Qt::Key_F, Qt::AltModifier);
    // After a file is chosen the folder button is enabled, and Alt+F opens the window's output
    // folder.
    EXPECT_EQ(m_services.opened, QStringList{m_window->outputFolder()});

    press(Qt::Key_S, Qt::AltModifier);
    // Alt+S reaches the engine: it builds a command line even though the run cannot go ahead.
    EXPECT_FALSE(m_window->engine().commandLine().empty());
    EXPECT_EQ(status(), QStringLiteral("找不到转换程序 brevox.dll")); // no tool here
}

// Space coming up and Enter going down press a focused button once; the control keeps its own
// looks: Space leaves it up, Enter leaves it drawn down.
TEST_F(KeyboardTest, SpaceAndEnterOnAFocusedButtonRunItsHandlerOnce) {
    // A file is chosen first, because the save button stays disabled until then.
    choose(QStringLiteral("/music/song.wav"));
    auto& save = m_window->cmdConvertSave();
    save.widget().setFocus();
    ASSERT_TRUE(save.widget().hasFocus());

    // Space acts on release: the press only draws the button down and opens nothing yet.
    QTest::keyPress(&save.widget(), Qt::Key_Space);
    EXPECT_TRUE(m_services.opened.isEmpty());
    EXPECT_TRUE(save.button().flags().pressed());
    QTest::keyRelease(&save.widget(), Qt::Key_Space);
    EXPECT_EQ(m_services.opened.size(), 1);
    EXPECT_FALSE(save.button().flags().pressed());

    // Enter acts on the press itself. The release must not run the handler a second time, and the
    // button stays flagged as pressed. Both Return and the keypad Enter are checked, with the
    // trace naming the failing key.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(enter);
        m_services.opened.clear();
        QTest::keyPress(&save.widget(), enter);
        EXPECT_EQ(m_services.opened.size(), 1);
        QTest::keyRelease(&save.widget(), enter);
        EXPECT_EQ(m_services.opened.size(), 1);
        EXPECT_TRUE(save.button().flags().pressed());
    }

    // A disabled button is not pressed by keys that reach it.
    auto& start = m_window->cmdConvertVideo();
    start.setEnabled(false);
    QTest::keyClick(&start.widget(), Qt::Key_Space);
    QTest::keyClick(&start.widget(), Qt::Key_Return);
    // Neither key starts a conversion on the disabled start button, so the engine's command line
    // stays empty.
    EXPECT_TRUE(m_window->engine().commandLine().empty());
}

// The window opens with the focus on the open button, the first in the design's order, and Tab
// walks the controls in that order (a control's place in a frame does not change it); the
// buttons that are disabled and the read-only path box are passed over.
TEST_F(KeyboardTest, TabFollowsTheDesignedOrderFromTheOpenButton) {
    // With no file chosen the start and save buttons are disabled and left out. The last entry
    // repeats the first, which shows that Tab wraps around.
    const QStringList idle = {"cmdConvertFile", "cmbConvert", "lblStatus",   "lblSisterApp",
                              "lblWebsite",     "lblZx",      "lblHomeSite", "cmdConvertFile"};
    const QStringList fileChosen = {
        "cmdConvertFile", "cmbConvert", "cmdConvertVideo", "cmdConvertSave", "lblStatus",
        "lblSisterApp",   "lblWebsite", "lblZx",           "lblHomeSite",    "cmdConvertFile"};
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Records the focused control, then takes steps−1 Tabs. For the 8 names of idle that is 7
    // Tabs, the last of which must land back on the open button. The names are joined into one
    // string so a failure prints the whole sequence.
    const auto walk = [](qsizetype steps) {
        QStringList reached{QApplication::focusWidget()->objectName()};
        for (qsizetype step = 1; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        return reached.join(u' ').toStdString();
    };
    EXPECT_EQ(walk(idle.size()), idle.join(u' ').toStdString());
    choose(QStringLiteral("/music/song.wav"));
    // walk starts from wherever the focus is, so it is put back on the open button before the
    // second walk.
    m_window->cmdConvertFile().widget().setFocus();
    EXPECT_EQ(walk(fileChosen.size()), fileChosen.join(u' ').toStdString());
}

TEST_F(KeyboardTest, TabReachesTheLinkLabelsAndEnterOpensThem) {
    QStringList reached;
    m_window->cmdConvertFile().widget().setFocus();
    // Twenty Tabs go around the idle order more than twice, so every label that is a tab stop gets
    // reached.
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    const QStringList labels = {"lblWebsite", "lblSisterApp", "lblHomeSite", "lblZx"};
    for (const QString& label : labels) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_TRUE(reached.contains(label));
        auto* widget = m_window->findChild<QLabel*>(label);
        widget->setFocus();
        // A focused link label is drawn underlined. Return on it opens that label's own link
        // target through the services.
        EXPECT_TRUE(widget->font().underline());
        m_services.opened.clear();
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(m_services.opened, QStringList{m_window->linkTarget(label)});
    }
    m_window->cmdConvertFile().widget().setFocus();
    // The underline goes away once the focus leaves the label.
    EXPECT_FALSE(m_window->findChild<QLabel*>(labels.back())->font().underline());
}

// Pairs a control's object name with the accessible name a screen reader should read for it, given
// in UTF-8.
struct ButtonName {
    const char* control;
    const char* name;
};

TEST_F(KeyboardTest, ScreenReadersFindNamedButtonsWithAPressAction) {
    const ButtonName buttons[] = {{"cmdConvertFile", "打开文件"},
                                  {"cmdConvertVideo", "开始解码"},
                                  {"cmdConvertStop", "停止解码"},
                                  {"cmdConvertSave", "浏览保存文件夹"}};
    for (const ButtonName& expected : buttons) {
        SCOPED_TRACE(expected.control);
        auto* widget = m_window->findChild<QWidget*>(QString::fromLatin1(expected.control));
        ASSERT_NE(widget, nullptr);
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        // The expected names are UTF-8 literals, so they are decoded that way before being
        // compared.
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(expected.name));
        ASSERT_NE(button->actionInterface(), nullptr);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    // The enabled state follows the window; pressing a disabled button does nothing.
    QAccessibleInterface* save =
        QAccessible::queryAccessibleInterface(&m_window->cmdConvertSave().widget());
    // Save starts disabled, and its accessible state says so. A press action on it then opens
    // nothing.
    EXPECT_TRUE(save->state().disabled);
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(m_services.opened.isEmpty());
    choose(QStringLiteral("/music/song.wav"));
    // The same interface reports the new state once a file is chosen, and its press action now
    // opens the output folder.
    EXPECT_FALSE(save->state().disabled);
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_services.opened, QStringList{m_window->outputFolder()});
}

TEST_F(KeyboardTest, ScreenReadersFindABusyIndicatorAndNamedBoxes) {
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(&m_window->VistaProg().widget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_FALSE(bar->text(QAccessible::Name).isEmpty());
    QAccessibleValueInterface* range = bar->valueInterface();
    ASSERT_NE(range, nullptr);
    // A range of 0 to 0 is Qt's form of a busy indicator. The busy state must follow setEnable in
    // both directions.
    EXPECT_EQ(range->minimumValue().toInt(), 0);
    EXPECT_EQ(range->maximumValue().toInt(), 0);
    EXPECT_FALSE(bar->state().busy);
    m_window->VistaProg().setEnable(true);
    EXPECT_TRUE(bar->state().busy);
    m_window->VistaProg().setEnable(false);
    EXPECT_FALSE(bar->state().busy);

    // The casts give the braced list a single element type. The status label and the file box must
    // each have an accessible name.
    for (QWidget* box : {static_cast<QWidget*>(&m_window->lblStatus()),
                         static_cast<QWidget*>(&m_window->txtFile())}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).isEmpty());
    }
}

} // namespace
} // namespace main_window_test
