// Where results go, chosen in the folder button's menu and kept for the next start, and the
// preset chosen last.
#include "window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <unistd.h>

namespace main_window_test {
namespace {

using main_window::SaveKind;

class SavePlaceTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("结果 文件夹")));
        ASSERT_TRUE(QDir(m_top.path()).mkpath(QStringLiteral("来源")));
        openWindow();
    }

    QString chosenFolder() const { return inTop(QStringLiteral("结果 文件夹")); }
    QString sourceFolder() const { return inTop(QStringLiteral("来源")); }
    QString saveTip() const { return m_window->cmdConvertSave().widget().toolTip(); }
    QMenu& menu() { return m_window->saveMenu().menu(); }

    // Picks "更改保存位置…" with the folder dialog answering `folder`.
    void chooseFolder(const QString& folder) {
        m_services.answerFolderDialog(folder);
        m_window->saveMenu().chooseFolder().trigger();
    }
    // The folder the button opened last.
    QString openedFolder() const {
        return m_services.opened.isEmpty() ? QString() : QDir::cleanPath(m_services.opened.back());
    }
    // Starts without the tool: nothing runs, but the engine has formed its command line.
    QString destinationOfAStart() {
        m_window->cmdConvertVideo_Click();
        return QString::fromStdString(m_window->engine().commandLine()).section(u'"', -2, -2);
    }
};

TEST_F(SavePlaceTest, TheMenuOpensByRightClickContextMenuKeyAndShiftF10) {
    m_window->show();
    choose(sourceFolder() + QStringLiteral("/song.wav"));
    QWidget& button = m_window->cmdConvertSave().widget();
    ASSERT_EQ(menu().actions().size(), 3);
    EXPECT_EQ(menu().actions()[0]->text(), QStringLiteral("更改保存位置…"));
    EXPECT_EQ(menu().actions()[1]->text(), QStringLiteral("保存到源文件所在文件夹"));
    EXPECT_EQ(menu().actions()[2]->text(), QStringLiteral("恢复默认位置"));

    // Through the window system, as the desktop delivers them.
    QWindow* window = m_window->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    button.setFocus();
    const std::function<void()> openers[] = {
        [&] {
            QTest::mouseClick(window, Qt::RightButton, {},
                              button.mapTo(m_window.get(), QPoint(5, 5)));
        },
        // The context-menu key: the platform turns it into a keyboard context-menu event for the
        // window, which hands it to the widget with the focus.
        [&] {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  m_window->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(window, &key);
        },
        [&] { QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier); },
    };
    for (std::size_t i = 0; i < std::size(openers); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(menu().isVisible());
        openers[i]();
        EXPECT_TRUE(waitUntil([&] { return menu().isVisible(); }, 2000));
        menu().hide();
    }
    // A right click is no click: nothing opened.
    EXPECT_TRUE(m_services.opened.isEmpty());
}

// Before any file the folder button is disabled, yet a right click on it offers the menu.
TEST_F(SavePlaceTest, TheMenuIsOfferedBeforeAnyFileIsChosen) {
    m_window->show();
    QWindow* window = m_window->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget& button = m_window->cmdConvertSave().widget();
    ASSERT_FALSE(m_window->cmdConvertSave().isEnabled());
    QTest::mouseClick(window, Qt::RightButton, {}, button.mapTo(m_window.get(), QPoint(5, 5)));
    EXPECT_TRUE(waitUntil([&] { return menu().isVisible(); }, 2000));
    menu().hide();
    // Elsewhere on the window a right click offers nothing.
    QTest::mouseClick(window, Qt::RightButton, {}, QPoint(2, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu().isVisible());
    EXPECT_TRUE(m_services.opened.isEmpty());
}

TEST_F(SavePlaceTest, AChosenFolderTakesTheResultsIsRememberedAndOpened) {
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：") + m_window->outputFolder());
    choose(sourceFolder() + QStringLiteral("/song.wav"));
    chooseFolder(chosenFolder());
    // The dialog opened where results went so far.
    EXPECT_EQ(m_services.folderDialogs, QStringList{m_window->outputFolder()});
    EXPECT_EQ(m_window->saveLocation().kind, SaveKind::Chosen);
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：") + chosenFolder() + u'/');
    EXPECT_EQ(m_window->destBase(), chosenFolder() + QStringLiteral("/song"));
    m_window->cmdConvertSave_Click();
    EXPECT_EQ(openedFolder(), chosenFolder());
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    EXPECT_EQ(destinationOfAStart(), chosenFolder() + QStringLiteral("/song.mp3"));

    // A cancelled dialog changes nothing.
    chooseFolder(QString());
    EXPECT_EQ(m_window->saveLocation().folder, chosenFolder());

    // The next start of the program uses it too.
    m_window.reset();
    openWindow();
    EXPECT_EQ(m_window->saveLocation(),
              (main_window::SaveLocation{SaveKind::Chosen, chosenFolder()}));
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：") + chosenFolder() + u'/');
    choose(sourceFolder() + QStringLiteral("/clip.ts"));
    EXPECT_EQ(m_window->destBase(), chosenFolder() + QStringLiteral("/clip"));
    EXPECT_TRUE(QFileInfo(settingsFile()).isFile());
}

TEST_F(SavePlaceTest, ResultsGoBesideTheSourceOrBackToTheDefault) {
    m_window->saveMenu().besideSource().trigger();
    EXPECT_TRUE(m_window->saveMenu().besideSource().isChecked());
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：源文件所在文件夹"));
    choose(sourceFolder() + QStringLiteral("/song.wav"));
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：") + sourceFolder() + u'/');
    EXPECT_EQ(m_window->destBase(), sourceFolder() + QStringLiteral("/song"));
    m_window->cmdConvertSave_Click();
    EXPECT_EQ(openedFolder(), sourceFolder());

    m_window.reset();
    openWindow();
    EXPECT_EQ(m_window->saveLocation().kind, SaveKind::BesideSource);
    EXPECT_TRUE(m_window->saveMenu().besideSource().isChecked());

    choose(sourceFolder() + QStringLiteral("/song.wav"));
    m_window->saveMenu().restoreDefault().trigger();
    EXPECT_FALSE(m_window->saveMenu().besideSource().isChecked());
    EXPECT_EQ(saveTip(), QStringLiteral("保存到：") + m_window->outputFolder());
    EXPECT_EQ(m_window->destBase(), m_window->outputFolder() + QStringLiteral("song"));
    m_window.reset();
    openWindow();
    EXPECT_EQ(m_window->saveLocation(), main_window::SaveLocation{});
}

// A chosen folder that went away, or that cannot be written, stops the start before anything
// runs; the message names it and the chosen file stays ready.
TEST_F(SavePlaceTest, AnUnusableFolderIsSaidAndNothingStarts) {
    const QString gone = inTop(QStringLiteral("将被删除"));
    ASSERT_TRUE(QDir().mkpath(gone));
    choose(sourceFolder() + QStringLiteral("/song.wav"));
    chooseFolder(gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_TRUE(m_services.messages[0].text.contains(gone));
    EXPECT_TRUE(m_services.messages[0].text.startsWith(QStringLiteral("保存位置不存在或无法写入")));
    EXPECT_EQ(m_services.messages[0].icon, main_window::MessageIcon::Error);
    EXPECT_TRUE(m_window->engine().commandLine().empty());
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(status().isEmpty());

    // A queue whose files lie in a read-only folder, results beside them: no file starts.
    if (::geteuid() == 0)
        return; // root writes anywhere; the missing folder above stands for both
    const QString readOnly = inTop(QStringLiteral("只读"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    m_window->saveMenu().besideSource().trigger();
    m_services.answerDialog(
        QStringList{readOnly + QStringLiteral("/a.wav"), readOnly + QStringLiteral("/b.wav")});
    m_window->cmdConvertFile_Click();
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.messages.size(), 2u);
    EXPECT_TRUE(m_services.messages[1].text.contains(readOnly));
    EXPECT_TRUE(m_window->engine().commandLine().empty());
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SavePlaceTest, ThePresetChosenLastIsSelectedAtTheNextStart) {
    EXPECT_EQ(m_window->cmbConvert().currentIndex(), 0);
    selectPreset(QStringLiteral("WAVE (WAV)"));
    m_window.reset();
    openWindow();
    EXPECT_EQ(m_window->cmbConvert().currentText(), QStringLiteral("WAVE (WAV)"));

    // One of today's presets, after the separator, as well.
    selectPreset(QStringLiteral("WebM (VP9/Opus)"));
    m_window.reset();
    openWindow();
    EXPECT_EQ(m_window->cmbConvert().currentText(), QStringLiteral("WebM (VP9/Opus)"));

    // A name the list no longer holds, or none, gives the first entry, never the separator.
    for (const QString& stored : {QStringLiteral("Gone Format"), QString()}) {
        QSettings(settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Convert/Preset"), stored);
        m_window.reset();
        openWindow();
        EXPECT_EQ(m_window->cmbConvert().currentIndex(), 0) << stored.toStdString();
    }
}

} // namespace
} // namespace main_window_test
