/*
 * Tests the conversion window through WindowFixture. Each test builds a FrmConvert over a
 * temporary program folder, with ScriptedServices answering its dialogs and questions and
 * recording what it showed and opened. The test then calls click handlers directly or sends Qt
 * test clicks, and checks the Look of the buttons, the status text, the engine's command line and
 * the records in m_services. Most tests install no tool, so a start ends at the engine's not-found
 * status while the command line it built stays readable. Scripted answers must be queued before
 * the click that consumes them, since an unscripted question fails the test.
 */
#include "window_fixture.h"

#include "fake_control_host.h"
#include "main_window/qt_conversions.h"
#include "main_window/qt_window_services.h"
#include "presets/preset_table.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <array>

namespace main_window_test {
namespace {

using main_window::Answer;
using main_window::MessageIcon;

// Adds nothing to the fixture; it only gives these tests their suite name.
class WindowTest : public WindowFixture {};

// Checks the state straight after construction, before any click, so the Media folder found here
// must have been made by the constructor itself.
TEST_F(WindowTest, LoadsIdleWithTheFirstPresetAndMakesTheOutputFolder) {
    openWindow();
    auto& window = *m_window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Brevox 媒体转换器"));
    EXPECT_EQ(window.size(), QSize(447, 415)); // 6705 x 6225 twips
    // Equal minimum and maximum sizes plus the missing maximize hint keep the window at its one
    // designed size.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The button-highlight system colour: white in the classic palette.
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(255, 255, 255));

    // The 29 designed presets, a separator, then the 7 for today's players.
    ASSERT_EQ(window.cmbConvert().count(), 37);
    // Indexes 0 to 28 are the 29 designed presets, 29 is the empty separator and 30 to 36 are the
    // seven added ones: 29 + 1 + 7 = 37.
    EXPECT_EQ(window.cmbConvert().itemText(28), QStringLiteral("WAVE (WAV)"));
    EXPECT_TRUE(window.cmbConvert().itemText(29).isEmpty());
    EXPECT_EQ(window.cmbConvert().itemText(30), QStringLiteral("MP4 (H.264/AAC)"));
    EXPECT_EQ(window.cmbConvert().itemText(36), QStringLiteral("Opus (128K)"));
    // The first preset is the current one at load, which is why a start with the list untouched
    // builds an FLV command.
    EXPECT_EQ(window.cmbConvert().currentText(), QStringLiteral("FLV (Flash Live Video)"));
    EXPECT_FALSE(window.cmbConvert().isEditable());
    EXPECT_EQ(look(), NoFileLook);
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(window.txtFile().text().isEmpty());
    EXPECT_FALSE(window.txtFile().isEnabled());
    EXPECT_TRUE(QFileInfo(mediaFolder()).isDir());
    // The output folder ends with a separator, so a destination base is plain concatenation of
    // folder and name, as ChoiceTest relies on.
    EXPECT_EQ(window.outputFolder(), mediaFolder() + QDir::separator());
    EXPECT_TRUE(m_services.messages.empty());
}

// Before any run the log is empty and says so; there is nothing to copy.
TEST_F(WindowTest, TheLogBeforeAnyRunIsEmptyAndSaysSo) {
    openWindow();
    // showLog creates the dialog when it is needed; logDialog only hands it back afterwards, so it
    // is checked for null before use.
    m_window->showLog();
    main_window::LogDialog* dialog = m_window->logDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->log().isEmpty());
    // The placeholder of the dialog's text box is what tells the user the log is empty; this
    // dereference expects the dialog to hold a QPlainTextEdit.
    EXPECT_FALSE(dialog->findChild<QPlainTextEdit*>()->placeholderText().isEmpty());
    EXPECT_FALSE(dialog->copyButton().isEnabled());
}

// "宋体" at 9 points, 12 pixels, is drawn from hand-drawn 12-pixel bitmaps (the comparison is in
// resources/fonts).
TEST_F(WindowTest, SongTextUsesTheTwelvePixelBitmapFace) {
    openWindow();
    // QFontInfo reports the face actually matched rather than the one asked for, so this checks
    // that font matching picks the bitmap face at 12 pixels.
    const QFontInfo status(m_window->lblStatus().font());
    EXPECT_EQ(status.family(), QStringLiteral("WenQuanYi Bitmap Song"));
    EXPECT_EQ(status.pixelSize(), 12);
}

// Every control at its place in its container, in twips as the design gives them.
struct Placement {
    const char* name;
    const char* container;
    // Left and top are relative to the container; all four are converted by
    // main_window::pixelRect, so no expectation hard-codes pixels.
    int left, top, width, height;
};

TEST_F(WindowTest, PlacesEveryControlInItsContainer) {
    openWindow();
    // Each control is found by objectName, so the order of the rows does not matter.
    const Placement placements[] = {
        {"cmdConvertSave", "frmConvert", 4560, 4920, 1815, 495},
        {"fralStatus", "frmConvert", 120, 3600, 6495, 1095},
        {"VistaProg", "fralStatus", 480, 240, 5535, 255},
        {"lblStatus", "fralStatus", 1560, 600, 3675, 315},
        {"fraSetting", "frmConvert", 120, 2640, 6495, 855},
        {"cmbConvert", "fraSetting", 960, 360, 4410, 300},
        {"fraBrowse", "frmConvert", 120, 1680, 6495, 855},
        {"txtFile", "fraBrowse", 360, 300, 4335, 375},
        {"cmdConvertFile", "fraBrowse", 4800, 240, 1455, 495},
        {"cmdConvertStop", "frmConvert", 2520, 4920, 1575, 495},
        {"cmdConvertVideo", "frmConvert", 360, 4920, 1575, 495},
        {"lblSisterApp", "frmConvert", 3840, 5760, 2655, 255},
        {"lblWebsite", "frmConvert", 4560, 120, 975, 255},
        {"lblZx", "frmConvert", 4920, 600, 1575, 255},
        {"lblHomeSite", "frmConvert", 5400, 120, 1095, 255},
        {"Image1", "frmConvert", 0, 0, 6750, 1500},
    };
    for (const Placement& expected : placements) {
        SCOPED_TRACE(expected.name);
        // findChild searches the whole tree, so the parent check below is what pins the container;
        // an ASSERT failure here ends the whole test, not just this row.
        auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(expected.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(expected.container));
        // The busy bar keeps its own height (255) by its resize rule.
        EXPECT_EQ(control->geometry(), main_window::pixelRect(expected.left, expected.top,
                                                              expected.width, expected.height));
    }
}

TEST_F(WindowTest, ShowsTheDesignedTextsAndFrames) {
    openWindow();
    const std::pair<const char*, const char*> frames[] = {
        {"fralStatus", "状态说明"}, {"fraSetting", "解码设置"}, {"fraBrowse", "打开文件"}};
    // Each frame is checked for its caption and for a white window colour.
    for (const auto& [name, caption] : frames) {
        auto* frame = m_window->findChild<QGroupBox*>(QString::fromLatin1(name));
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), QString::fromUtf8(caption));
        EXPECT_EQ(frame->palette().color(QPalette::Window), QColor(Qt::white));
    }
    // Captions keep their blanks.
    EXPECT_EQ(m_window->cmdConvertSave().button().Caption(), u"   浏览保存文件夹       ");
    EXPECT_EQ(m_window->cmdConvertFile().button().Caption(), u"  打开文件    ");
    EXPECT_EQ(m_window->cmdConvertStop().button().Caption(), u"   停止解码    ");
    EXPECT_EQ(m_window->cmdConvertVideo().button().Caption(), u"   开始解码    ");
    EXPECT_EQ(m_window->cmdConvertVideo().button().ButtonStyleColors(), 3);
    EXPECT_EQ(m_window->cmdConvertStop().button().Font().name, u"Tahoma");
    EXPECT_EQ(m_window->cmdConvertFile().button().Font().name, u"宋体");
    for (auto* button : {&m_window->cmdConvertFile(), &m_window->cmdConvertVideo(),
                         &m_window->cmdConvertStop(), &m_window->cmdConvertSave()}) {
        const auto& control = button->button();
        EXPECT_EQ(control.ButtonStyle(), 7);
        EXPECT_EQ(control.PictureAlignment(), 1);
        // The colours are compared as the raw 32-bit values the button stores.
        EXPECT_EQ(control.BackColor(), 0x00D8D8D8u);
        EXPECT_EQ(control.BackColorPressed(), 0x00EFCE92u);
        EXPECT_EQ(control.BackColorHover(), 0x00F7DBA5u);
        // Checked before the size is read; all four buttons carry a 16 by 16 picture.
        ASSERT_NE(control.Picture(), nullptr);
        EXPECT_EQ(control.Picture()->width(), 16);
        EXPECT_EQ(control.Picture()->height(), 16);
    }
    // Masked so that the vertical alignment flags do not affect the comparison.
    EXPECT_EQ(m_window->lblStatus().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// A button is restored before it is sized, as a control's lifecycle has it: the paint its size
// brings already has its saved properties. A caption alignment without a meaning then never
// measures the caption, and the button looks as the same button restored and then sized on its
// own; sized first, it would keep the caption box of a paint with no properties yet.
TEST_F(WindowTest, AButtonsFirstPaintAtItsSizeHasItsSavedProperties) {
    const QString resources = inTop(QStringLiteral("resources"));
    ASSERT_TRUE(QDir().mkpath(resources));
    const QString sourceResources = QFileInfo(QStringLiteral(BREVOX_DEFINITION_FILE)).path();
    // The pictures folder is linked from the source resources, so the definition file saved beside
    // it can still reach its pictures.
    ASSERT_TRUE(QFile::link(QDir(sourceResources).filePath(QStringLiteral("pictures")),
                            QDir(resources).filePath(QStringLiteral("pictures"))));
    const QString definitionFile = QDir(resources).filePath(QStringLiteral("frm_convert.json"));
    // Each alignment is written into the saved properties of cmdConvertFile and saved again, and a
    // new window is opened from that file on each pass.
    for (const std::int32_t alignment : {-1, 5, 7}) {
        SCOPED_TRACE(alignment);
        // Reloaded from the shipped file on every pass, so CaptionAlignment is the only property
        // that differs from the design.
        host::WindowDefinition definition =
            host::loadWindowDefinition(QStringLiteral(BREVOX_DEFINITION_FILE).toStdString());
        const auto saved = std::find_if(definition.controls.begin(), definition.controls.end(),
                                        [](const auto& c) { return c.name == "cmdConvertFile"; });
        ASSERT_NE(saved, definition.controls.end());
        saved->properties.set("CaptionAlignment", alignment);
        host::saveWindowDefinition(definition, definitionFile.toStdString());
        openWindow(definitionFile);

        // A button hosted alone, given its properties first and its width and height after: the
        // order the hosted button must match.
        testsupport::FakeControlHost alone;
        shape_button::ShapeButton reference(alone);
        alone.attach(reference);
        alone.restore(saved->properties);
        alone.setWidth(saved->width);
        alone.setHeight(saved->height);

        const shape_button::ShapeButton& hosted = m_window->cmdConvertFile().button();
        const shape_button::PixelBox box = hosted.paintMembers().CaptionBox;
        const shape_button::PixelBox expected = reference.paintMembers().CaptionBox;
        // Only place and size are compared, packed into arrays so EXPECT_EQ can compare them.
        const auto placeAndSize = [](const shape_button::PixelBox& b) {
            return std::array{b.x, b.y, b.width, b.height};
        };
        EXPECT_EQ(placeAndSize(box), placeAndSize(expected));
        const graphics::Surface& drawn = m_window->cmdConvertFile().widget().surface();
        // The sizes must agree before the loop below, which reads the same coordinates from both
        // surfaces.
        ASSERT_EQ(std::pair(drawn.width(), drawn.height()),
                  std::pair(alone.surface().width(), alone.surface().height()));
        int differing = 0;
        // Counts every differing pixel; any count above zero means the two paints differ.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != alone.surface().pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The media entry first, then all files for the media types it misses. The media entry holds
// the designed 54 patterns in their order, then today's common ones, the program's own
// outputs among them.
TEST_F(WindowTest, TheDialogOffersTheMediaFilterThenAllFiles) {
    openWindow();
    m_window->cmdConvertFile_Click();
    ASSERT_EQ(m_services.filters.size(), 1);
    // The filter alternates names and pattern lists, so two choices give four entries: name,
    // patterns, name, patterns.
    const QStringList entries = m_services.filters.front().split(u'|');
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], QStringLiteral("All Media Files"));
    const QStringList patterns = entries[1].split(u';');
    // More than 54 patterns, because the added common ones follow the designed ones.
    ASSERT_GT(patterns.size(), 54);
    EXPECT_EQ(patterns.mid(0, 54).join(u';'),
              QStringLiteral(
                  "*.mpeg;*.wmv;*.divx;*.dat;*.mpx;*.asf;*.avi;*.mov;*.mpg;*.mp3;*.wma;*.wav;"
                  "*.mid;*.mp4;*.mp2;*.mkv;*.flac;*.flv;*.ogg;*.vob;*.mka;*.mks;*.ogm;*.mpgv;*.mpv;"
                  "*.m1v;*.m2v;*.qt;*.rm;*.rmvb;*.ra;*.ifo;*.ac3;*.dts;*.aac;*.ape;*.mac;*.aiff;"
                  "*.aifc;*.au;*.iff;*.svx8;*.sv16;*.paf;*.sd2;*.irca;*.w64;*.mat;*.pvf;*.xi;*.sds;"
                  "*.avr;*.swf;*.ppt"));
    // Each of these only has to appear somewhere in the list; their order is not checked.
    for (const char* extension :
         {"ts",  "m2ts", "mts",  "3gp",  "3g2", "m4a", "m4v", "mp4", "mkv", "mka",  "webm", "ogg",
          "ogv", "oga",  "opus", "flac", "aac", "ac3", "amr", "f4v", "wma", "rmvb", "vob"})
        EXPECT_TRUE(patterns.contains(QStringLiteral("*.") + QLatin1String(extension)))
            << extension;
    QStringList unique = patterns;
    // removeDuplicates returns how many entries it dropped. For example, *.mp4 is both a designed
    // pattern and a common one, and a count of 0 proves it is listed once.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    // Every preset's extension is offered: what the program makes, it opens again.
    std::vector<presets::Preset> made(presets::listedPresets().begin(),
                                      presets::listedPresets().end());
    made.insert(made.end(), presets::addedPresets().begin(), presets::addedPresets().end());
    // Only '*' is prepended, so each preset's extension carries its dot: ".mp3" must appear as
    // "*.mp3".
    for (const presets::Preset& preset : made)
        EXPECT_TRUE(patterns.contains(
            QLatin1Char('*') + QLatin1String(preset.extension.data(), preset.extension.size())))
            << preset.name;
    EXPECT_EQ(entries[2], QStringLiteral("所有文件"));
    EXPECT_EQ(entries[3], QStringLiteral("*"));
    // qtFileFilter gives Qt's form with ";;" between filters; section 1 is the second filter, the
    // all-files entry with its pattern in brackets.
    EXPECT_EQ(
        main_window::qtFileFilter(m_services.filters.front()).section(QStringLiteral(";;"), 1),
        QStringLiteral("所有文件 (*)"));
}

struct ChoiceCase {
    const char* chosen;
    // Compared after outputFolder, whose trailing separator is already there.
    const char* destBase; // after the output folder
};

class ChoiceTest : public WindowFixture, public testing::WithParamInterface<ChoiceCase> {};

// Runs once per ChoiceCase below, each on a fresh window.
TEST_P(ChoiceTest, FormsTheDestinationFromTheNameWithoutItsExtension) {
    openWindow();
    const QString chosen = QString::fromUtf8(GetParam().chosen);
    choose(chosen);
    EXPECT_EQ(m_window->sourcePath(), chosen);
    EXPECT_EQ(m_window->txtFile().text(), chosen);
    // Only the last extension is dropped: "/music/v.ts" gives "v", "/music/ab" keeps "ab", and
    // "/music/.hidden" keeps ".hidden" whole, so a leading dot does not start an extension.
    EXPECT_EQ(m_window->destBase(),
              m_window->outputFolder() + QString::fromUtf8(GetParam().destBase));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(m_services.messages.empty());
}

// Names of every length are taken; the rule itself is tested in presets/.
INSTANTIATE_TEST_SUITE_P(
    Names, ChoiceTest,
    testing::Values(ChoiceCase{"/music/song.flac", "song"}, ChoiceCase{"/music/song.wav", "song"},
                    ChoiceCase{"/music/v.ts", "v"}, ChoiceCase{"/music/ab", "ab"},
                    ChoiceCase{"/music/.hidden", ".hidden"}, ChoiceCase{"song.wav", "song"},
                    ChoiceCase{"/视频 目录/我的 歌曲.wav", "我的 歌曲"}));

TEST_F(WindowTest, ACancelledDialogChangesNothing) {
    openWindow();
    // An empty QString becomes an empty file list in answerDialog, which is how a cancelled dialog
    // looks to the window.
    choose(QString());
    EXPECT_EQ(look(), NoFileLook);
    EXPECT_TRUE(m_window->txtFile().text().isEmpty());

    choose(QStringLiteral("/music/song.wav"));
    // A cancel after a real choice keeps the earlier source and look.
    choose(QString());
    EXPECT_EQ(m_window->sourcePath(), QStringLiteral("/music/song.wav"));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(m_services.messages.empty());
}

TEST_F(WindowTest, ClickingTheOpenButtonShowsTheDialog) {
    openWindow();
    // The window must be shown for QTest::mouseClick to reach the button's widget, and the answer
    // is queued before the click that asks for it.
    m_window->show();
    m_services.answerDialog(QStringLiteral("/music/song.wav"));
    QTest::mouseClick(&m_window->cmdConvertFile().widget(), Qt::LeftButton);
    EXPECT_EQ(m_services.filters.size(), 1);
    EXPECT_EQ(m_window->sourcePath(), QStringLiteral("/music/song.wav"));
}

// Starting without the tool: the engine's message, and the window stays idle.
TEST_F(WindowTest, AMissingToolLeavesTheWindowIdleWithTheEngineMessage) {
    // The fixture installs no tool, so the start fails inside the engine after the command line is
    // built.
    openWindow();
    choose(QStringLiteral("/music/song.flac"));
    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    m_window->cmdConvertVideo_Click();
    EXPECT_EQ(status(), QStringLiteral("找不到转换程序 brevox.dll"));
    EXPECT_EQ(look(), FileChosenLook);
    // The timer stays off, since no run began.
    EXPECT_FALSE(m_window->timer().enabled());
    // The source's whole extension gives way to the preset's.
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .endsWith(mediaFolder() + QStringLiteral("/song.mp3\"")));
}

// An earlier result is replaced only after the user says yes; no starts nothing.
TEST_F(WindowTest, AnExistingDestinationIsReplacedOnlyAfterAYes) {
    // A file already sitting at the destination that the default FLV preset gives
    // "/music/song.wav".
    openWindow();
    const QString existing = mediaFolder() + QStringLiteral("/song.flv");
    QFile earlier(existing);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier result");
    earlier.close();
    choose(QStringLiteral("/music/song.wav"));

    m_services.answerQuestion(Answer::No);
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.questions.size(), 1u);
    // The question carries a CRLF and then the full path; offerAll is false because only one file
    // is involved.
    EXPECT_EQ(m_services.questions[0].text,
              QStringLiteral("文件已存在，是否覆盖？\r\n") + existing);
    EXPECT_FALSE(m_services.questions[0].offerAll);
    EXPECT_EQ(m_services.questions[0].title, QStringLiteral("Brevox 媒体转换器"));
    EXPECT_EQ(look(), FileChosenLook);
    // No leaves the engine untouched and the earlier file unchanged, as the reads below confirm.
    EXPECT_TRUE(m_window->engine().commandLine().empty());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier result"));
    earlier.close();

    m_services.answerQuestion(Answer::Yes);
    m_window->cmdConvertVideo_Click();
    EXPECT_EQ(m_services.questions.size(), 2u);
    // After Yes the command is built with the existing path quoted as its destination; the start
    // then fails only because no tool exists.
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .endsWith(QStringLiteral("\"") + existing + QStringLiteral("\"")));
    EXPECT_EQ(status(), QStringLiteral("找不到转换程序 brevox.dll")); // no tool here

    // An idle window closes without a question.
    m_window->close();
    EXPECT_EQ(m_services.questions.size(), 2u);
}

TEST_F(WindowTest, StartingWithoutTouchingTheListConvertsToFlv) {
    openWindow();
    choose(QStringLiteral("/music/song.wav"));
    m_window->cmdConvertVideo_Click();
    // The whole command line: the tool path unquoted, and the source and destination in double
    // quotes.
    EXPECT_EQ(QString::fromStdString(m_window->engine().commandLine()),
              toolPath() +
                  QStringLiteral(" -i \"/music/song.wav\" -y -b 360 -r 25 -s 352x288 -vcodec h263 "
                                 "-acodec mp3 -ab 64 -ar 22050 -ac 1 \"") +
                  mediaFolder() + QStringLiteral("/song.flv\""));
}

TEST_F(WindowTest, CustomFormatIsAcceptedThoughNeverListed) {
    openWindow();
    EXPECT_EQ(m_window->cmbConvert().findText(QStringLiteral("Custom Format")), -1);
    choose(QStringLiteral("/music/clip.mov"));
    // Making the list editable is the only way to give it a name the list does not hold.
    m_window->cmbConvert().setEditable(true);
    m_window->cmbConvert().setEditText(QStringLiteral("Custom Format"));
    // The lookup accepts "Custom Format" even though findText returned -1, and builds an AVI
    // destination from it.
    m_window->cmdConvertVideo_Click();
    EXPECT_TRUE(m_services.messages.empty());
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .endsWith(QStringLiteral("-y -b 360 -r 29.97 -s 640x480 -vcodec xvid "
                                             "-deinterlace -sameq -ac 2 \"") +
                              mediaFolder() + QStringLiteral("/clip.avi\"")));
}

TEST_F(WindowTest, AnUnknownPresetIsTheWarningAndLeavesTheWindowIdle) {
    openWindow();
    choose(QStringLiteral("/music/song.wav"));
    m_window->cmbConvert().setEditable(true);
    // A name unknown to the preset lookup; the start stops at the warning before the engine is
    // used.
    m_window->cmbConvert().setEditText(QStringLiteral("FLAC (Lossless)"));
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_EQ(m_services.messages[0].text,
              QStringLiteral("错误: 未定义的输出格式 FLAC (Lossless)"));
    EXPECT_EQ(m_services.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(m_services.messages[0].title, QStringLiteral("Brevox 媒体转换器"));
    EXPECT_TRUE(m_window->engine().commandLine().empty()); // the engine was not touched
    EXPECT_EQ(look(), FileChosenLook);
}

TEST_F(WindowTest, AnEmptyListGivesTheWarningWithAnEmptyName) {
    openWindow();
    choose(QStringLiteral("/music/song.wav"));
    // With the list cleared the current text is empty, so the message ends in its trailing blank
    // with no name after it.
    m_window->cmbConvert().clear();
    m_window->cmdConvertVideo_Click();
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_EQ(m_services.messages[0].text, QStringLiteral("错误: 未定义的输出格式 "));
}

// A start that fails early leaves its settings in the engine; the next preset adds to them.
TEST_F(WindowTest, SettingsOfAFailedStartCombineWithTheNextPreset) {
    openWindow();
    choose(QStringLiteral("/music/song.wav"));
    // The first start, with FLV and no tool, fails after the engine has taken the FLV settings.
    m_window->cmdConvertVideo_Click(); // FLV, no tool
    selectPreset(QStringLiteral("iPOD Nano (MP3)"));
    m_window->cmdConvertVideo_Click();
    // The iPOD Nano command still carries the FLV codec options left from the first start.
    EXPECT_NE(m_window->engine().commandLine().find("-vcodec h263 -acodec mp3 -ab 64"),
              std::string::npos);
}

TEST_F(WindowTest, AnOutputFolderThatCannotBeMadeIsSaidAtLoadAndAtStart) {
    // A plain file at the Media path makes it impossible to create the folder there.
    QFile blocker(mediaFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openWindow();
    ASSERT_EQ(m_services.messages.size(), 1u);
    EXPECT_TRUE(m_services.messages[0].text.startsWith(QStringLiteral("无法创建输出文件夹：") +
                                                       mediaFolder()));
    // The text after the first CRLF holds the reason, which only has to be non-empty.
    EXPECT_GT(m_services.messages[0].text.section(QStringLiteral("\r\n"), 1).size(), 0);
    EXPECT_EQ(m_services.messages[0].icon, MessageIcon::Error);

    // With the tool present the start gets as far as making the folder, and its failure goes to
    // the status box instead of a dialog.
    installTool();
    choose(inTop(QStringLiteral("song.wav")));
    m_window->cmdConvertVideo_Click();
    EXPECT_TRUE(status().startsWith(QStringLiteral("无法创建输出文件夹: ")));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_TRUE(m_window->engine().commandLine().empty()); // nothing was started
}

TEST_F(WindowTest, TheOutputButtonOpensTheOutputFolder) {
    openWindow();
    // Goes through showInFolder, so opened receives the folder and selected receives the file to
    // highlight.
    m_window->cmdConvertSave_Click();
    EXPECT_EQ(m_services.opened, QStringList{m_window->outputFolder()});
    EXPECT_EQ(m_services.selected, QStringList{QString()}); // no file written yet
    EXPECT_TRUE(m_services.messages.empty());
}

// Where nothing on the desktop opens the folder or a page, a message says so and where it is,
// with a button that copies it; without a result yet it also says that results will go there.
TEST_F(WindowTest, WhenNothingOpensTheFolderOrAPageAMessageSaysWhere) {
    // The shipped program folder, so lblZx points at a real help page.
    m_programFolder = QStringLiteral(BREVOX_PROGRAM_DIR);
    openWindow();
    // Makes openWithDesktop report failure through its callback at once, so both messages are
    // recorded before the checks.
    m_services.opens = false;
    m_window->cmdConvertSave_Click();
    m_window->linkLabel_Click(QStringLiteral("lblZx"));
    ASSERT_EQ(m_services.messages.size(), 2u);
    const QString folder = QDir::toNativeSeparators(m_window->outputFolder());
    EXPECT_EQ(m_services.messages[0].text,
              QStringLiteral("无法打开输出文件夹，请用文件管理器打开：\r\n") + folder +
                  QStringLiteral("\r\n还没有转换结果，转换结果将保存在这个文件夹。"));
    EXPECT_EQ(m_services.messages[0].copyLabel, QStringLiteral("复制路径"));
    EXPECT_EQ(m_services.messages[0].copyText, folder);
    const QString page = m_window->linkTarget(QStringLiteral("lblZx"));
    EXPECT_EQ(m_services.messages[1].text,
              QStringLiteral("无法打开帮助页面，请用浏览器打开：\r\n") +
                  QDir::toNativeSeparators(page));
    EXPECT_EQ(m_services.messages[1].copyLabel, QStringLiteral("复制地址"));
    // The address to copy is a file URL, while the message shows the native path.
    EXPECT_EQ(m_services.messages[1].copyText, QUrl::fromLocalFile(page).toString());
    for (const ShownMessage& message : m_services.messages) {
        EXPECT_EQ(message.icon, MessageIcon::Warning);
        EXPECT_EQ(message.title, main_window::ProgramTitle);
    }
}

// An output folder not made yet cannot be shown: the message says where results will go, and
// nothing is asked to open it.
TEST_F(WindowTest, AFolderNotMadeYetIsNamedAsWhereResultsWillGo) {
    openWindow();
    // Removed after construction, so the window believes in a folder that no longer exists.
    ASSERT_TRUE(QDir(mediaFolder()).removeRecursively());
    m_window->cmdConvertSave_Click();
    // Nothing is handed to the desktop for a folder that is not there.
    EXPECT_TRUE(m_services.opened.isEmpty());
    ASSERT_EQ(m_services.messages.size(), 1u);
    const QString folder = QDir::toNativeSeparators(m_window->outputFolder());
    EXPECT_EQ(m_services.messages[0].text,
              QStringLiteral("还没有转换结果，转换结果将保存在：\r\n") + folder);
    EXPECT_EQ(m_services.messages[0].copyText, folder);
}

// The link labels open help pages shipped beside the real program.
TEST_F(WindowTest, LinkLabelsOpenTheShippedHelpPages) {
    m_programFolder = QStringLiteral(BREVOX_PROGRAM_DIR);
    openWindow();
    // Shown so that mouseClick reaches the labels and opens their pages.
    m_window->show();
    for (const char* name : {"lblWebsite", "lblSisterApp", "lblHomeSite", "lblZx"}) {
        SCOPED_TRACE(name);
        auto* label = m_window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_FALSE(label->toolTip().isEmpty());
        EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor); // our own pointer picture
        EXPECT_EQ(label->cursor().hotSpot(), QPoint(9, 1));
        // Cleared on each pass, so the size check counts only this label's click.
        m_services.opened.clear();
        QTest::mouseClick(label, Qt::LeftButton);
        ASSERT_EQ(m_services.opened.size(), 1);
        // The target must be an existing file in the shipped folder.
        EXPECT_TRUE(QFileInfo(m_services.opened[0]).isFile()) << m_services.opened[0].toStdString();
    }
    // The sister-app and home-site labels share one target, while the website and lblZx labels
    // lead to different ones.
    EXPECT_EQ(m_window->linkTarget(QStringLiteral("lblSisterApp")),
              m_window->linkTarget(QStringLiteral("lblHomeSite")));
    EXPECT_NE(m_window->linkTarget(QStringLiteral("lblWebsite")),
              m_window->linkTarget(QStringLiteral("lblZx")));
}

} // namespace
} // namespace main_window_test
