// Every text the window shows in its message boxes, questions, status box, tooltips, caption
// and notifications is Chinese: the tool's and the system's English stays in the log. A stand-in
// tool says what each case needs. Each status text fits its box.
#include "fake_tool.h"
#include "main_window/run_texts.h"
#include "presets/preset_table.h"
#include "window_fixture.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include <fstream>
#include <string>
#include <vector>

namespace main_window_test {
namespace {

using main_window::Answer;

// Makes the fixture's protected members public so that the free scenario functions below can drive
// the window. It also gathers every text the window shows over a whole scenario.
class ChineseTextsTest : public WindowFixture {
public:
    using WindowFixture::choose;
    using WindowFixture::inTop;
    using WindowFixture::m_services;
    using WindowFixture::m_window;
    using WindowFixture::mediaFolder;
    using WindowFixture::openWindow;
    using WindowFixture::toolPath;

    // Installs the tool into the test's program folder with the script it is to follow.
    void installFakeTool(const std::string& behaviour) {
        main_window_test::installFakeTool(m_programFolder, behaviour);
    }
    // Lets a tool whose script waits on name go on, as with wait go.
    void release(const QString& name) { releaseFakeTool(m_programFolder, name); }

    // An empty source file in the test's folder.
    QString source(const QString& name) {
        const QString file = inTop(name);
        QFile created(file);
        EXPECT_TRUE(created.open(QIODevice::WriteOnly));
        return file;
    }

    // Chooses the file, selects the preset by its listed name and presses the convert button. The
    // default preset writes an MP3.
    void start(const QString& file, const char* preset = "MPEG Layer-3 (MP3 128K)") {
        choose(file);
        selectPreset(QString::fromUtf8(preset));
        m_window->cmdConvertVideo_Click();
    }

    // Collects on every poll so that texts shown only for a moment are caught. The run counts as
    // over only once the engine has stopped and the stop button is disabled again, and the last
    // collect reads that final state.
    void waitForTheEnd() {
        ASSERT_TRUE(waitUntil([&] {
            collect();
            return !m_window->engine().running() && !m_window->cmdConvertStop().isEnabled();
        }));
        collect();
    }

    // Every text the window shows now, added to those seen so far.
    void collect() {
        // Keeps each text once, in the order first seen, and skips empty texts.
        const auto add = [this](const QString& text) {
            if (!text.isEmpty() && !m_seen.contains(text))
                m_seen << text;
        };
        add(status());
        add(m_window->windowTitle());
        // Takes every child widget's tooltip, not only the status box's.
        for (const QWidget* widget : m_window->findChildren<QWidget*>())
            add(widget->toolTip());
        for (const QAction* action : m_window->saveMenu().menu().actions())
            add(action->text());
        for (const ShownMessage& message : m_services.messages)
            add(message.text);
        for (const AskedQuestion& question : m_services.questions)
            add(question.text);
        for (const Notification& notice : m_services.notifications) {
            add(notice.summary);
            add(notice.body);
        }
    }

    const QStringList& seen() const { return m_seen; }

private:
    QStringList m_seen;
};

// The words of a text that are neither a path, a file name, a preset's name (`shownPreset` is the
// one the list shows, which may be none of the table's) nor the program's own names; what is left
// must hold no Latin word of three letters or more.
QStringList englishWords(QString text, const QString& shownPreset = QString()) {
    // A path runs from a slash up to the first space or full-width colon. So in a text where a
    // path is followed by an ASCII colon and an English sentence, the path and its colon go but
    // the sentence stays.
    static const QRegularExpression path(QStringLiteral("/[^\\s：]*"));
    text.remove(path);
    // The shown preset is removed first, because an unknown name such as FLAC (Lossless) is in no
    // table yet is what the list shows.
    if (!shownPreset.isEmpty())
        text.remove(shownPreset);
    text.remove(QStringLiteral("brevox.dll"));
    text.remove(main_window::ProgramTitle);
    for (const presets::Preset& preset : presets::listedPresets())
        text.remove(
            QString::fromLatin1(preset.name.data(), static_cast<qsizetype>(preset.name.size())));
    // File names the cases use, with their extensions.
    static const QRegularExpression fileName(QStringLiteral("[\\w.-]*\\.(wav|mp3|flv|avi)"));
    // Only names ending in one of these four extensions are removed. Other dotted text, as in
    // Error: 5., is left to the word check.
    text.remove(fileName);
    QStringList words;
    // Words need three letters or more, so to in Unable to locate is passed while Unable and
    // locate are reported. Ctrl is allowed because of the shortcut hints.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        if (match.captured() != QStringLiteral("Ctrl"))
            words << match.captured();
    return words;
}

TEST(EnglishWords, TheCheckFindsAnEnglishSentenceAndPassesPathsAndNames) {
    EXPECT_EQ(englishWords(QStringLiteral("Unable to locate brevox.dll")),
              (QStringList{"Unable", "locate"}));
    EXPECT_EQ(englishWords(QStringLiteral("解码失败: Invalid data")),
              (QStringList{"Invalid", "data"}));
    EXPECT_EQ(englishWords(QStringLiteral("Error: 5.")), QStringList{"Error"});
    EXPECT_TRUE(englishWords(QStringLiteral("已保存到 /tmp/abc/Media/tone.mp3")).isEmpty());
    EXPECT_TRUE(englishWords(QStringLiteral("未定义的输出格式 FLAC (Lossless)"),
                             QStringLiteral("FLAC (Lossless)"))
                    .isEmpty());
    EXPECT_EQ(englishWords(QStringLiteral("文件：/a/b.wav: Invalid data")),
              (QStringList{"Invalid", "data"}));
    EXPECT_TRUE(
        englishWords(QStringLiteral("错误: 未定义的输出格式 MPEG Layer-3 (MP3 128K)")).isEmpty());
    EXPECT_TRUE(englishWords(QStringLiteral("进度: 45%\n速度: 2.5x（Ctrl+L）")).isEmpty());
}

// A scenario from the table, run drives the window, and name also becomes the name of the
// parameterised test.
struct TextsCase {
    const char* name;
    void (*run)(ChineseTextsTest&);
    const char* status; // the status at the end, where the case fixes it
};

// A run of the stand-in tool that ends as `behaviour` says.
template <const char* Behaviour> void toolRun(ChineseTextsTest& t) {
    t.installFakeTool(Behaviour);
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
    t.waitForTheEnd();
}

// Each failure script prints a failure line with the given kind, then an English error sentence,
// and exits with 1. The window must show that kind's Chinese reason and never the sentence.
#define FAILURE(key)                                                                               \
    "say failure: " key "\nsay error: Invalid data found when processing input\nexit 1\n"
constexpr char NotMedia[] = FAILURE("not-media");
constexpr char NoUsableStream[] = FAILURE("no-usable-stream");
constexpr char SourceUnreadable[] = FAILURE("source-unreadable");
constexpr char OutputUnwritable[] = FAILURE("output-unwritable");
constexpr char DiskFull[] = FAILURE("disk-full");
constexpr char UnsupportedSetting[] = FAILURE("unsupported-setting");
constexpr char Damaged[] = FAILURE("damaged");
constexpr char BrokenTiming[] = FAILURE("broken-timing");
constexpr char BeyondLimits[] = FAILURE("beyond-limits");
constexpr char Internal[] = FAILURE("internal");
// A kind the window has no text for, so its status is not fixed and is checked only for English.
constexpr char UnknownKind[] = FAILURE("frobnicated");
#undef FAILURE
// Has no failure line at all, only an English message and exit 1.
constexpr char NoFailureLine[] = "say Segmentation fault in some module\nexit 1\n";
// The tool never names this kind: a tool that dies ends unexpectedly.
constexpr char Crash[] = "say Aborting\nsignal 6\n";
// Ends well but reports converting 34.12 seconds of a stated 90.00, which the status shows as 0:34
// / 1:30.
constexpr char Incomplete[] =
    "say warning: source-incomplete converted=34.12 stated=90.00\nsay done\nexit 0\n";
constexpr char Success[] = "say done\nexit 0\n";

// No tool is installed, so the start finds nothing to run.
void noTool(ChineseTextsTest& t) {
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
}

void toolNotExecutable(ChineseTextsTest& t) {
    t.installFakeTool(Success);
    // Only the owner may read the tool, so it exists but can't be started.
    ASSERT_TRUE(QFile::setPermissions(t.toolPath(), QFile::ReadOwner));
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
}

// The source is song.mp3 inside the media folder, the very path an MP3 conversion of it would
// write.
void destinationIsSource(ChineseTextsTest& t) {
    t.installFakeTool(Success);
    t.openWindow();
    ASSERT_TRUE(QDir().mkpath(t.mediaFolder()));
    QFile song(t.mediaFolder() + QStringLiteral("/song.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.close();
    t.start(song.fileName());
}

// The editable list takes a name that is in no preset table, and the convert button is pressed
// with that name.
void unknownPreset(ChineseTextsTest& t) {
    t.openWindow();
    t.choose(t.source(QStringLiteral("clip.wav")));
    t.m_window->cmbConvert().setEditable(true);
    t.m_window->cmbConvert().setEditText(QStringLiteral("FLAC (Lossless)"));
    t.m_window->cmdConvertVideo_Click();
}

void outputFolderBlocked(ChineseTextsTest& t) {
    // A plain file sits where the media folder should be, so the output folder can't be made
    // there.
    QFile blocker(t.mediaFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
}

void refusedItems(ChineseTextsTest& t) {
    t.openWindow();
    // Passes one missing file and the test's folder itself, and neither can be opened as a source.
    t.m_window->openIncoming(main_window::filesFromArguments(
        {QStringLiteral("absent.wav"), t.inTop(QString())}, t.inTop(QString())));
}

void existingDestination(ChineseTextsTest& t) {
    t.installFakeTool(Success);
    t.openWindow();
    ASSERT_TRUE(QDir().mkpath(t.mediaFolder()));
    QFile earlier(t.mediaFolder() + QStringLiteral("/clip.mp3"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // Answers No to the question about overwriting clip.mp3, which already exists.
    t.m_services.answerQuestion(Answer::No);
    t.start(t.source(QStringLiteral("clip.wav")));
}

// While a run goes on: its status, tooltips and caption, and the question on closing.
void duringARun(ChineseTextsTest& t) {
    // The tool reports progress and then waits, so the run is still going when the status tooltip
    // and the changed caption are read.
    t.installFakeTool("say progress: time=00:00:34.00 duration=00:01:30.00 percent=37.7 "
                      "speed=2.5x\nwait go\nexit 0\n");
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
    ASSERT_TRUE(waitUntil([&] {
        return !t.m_window->lblStatus().toolTip().isEmpty() &&
               t.m_window->windowTitle() != main_window::ProgramTitle;
    }));
    t.collect();
    // Closing during a run asks first. The answer No keeps the window open until the tool is
    // released and the run ends.
    t.m_services.answerQuestion(Answer::No);
    t.m_window->close();
    t.release(QStringLiteral("go"));
    t.waitForTheEnd();
}

void stopped(ChineseTextsTest& t) {
    // The tool waits for a release that never comes, so only the stop button ends the run.
    t.installFakeTool("wait go\nexit 0\n");
    t.openWindow();
    t.start(t.source(QStringLiteral("clip.wav")));
    t.m_window->cmdConvertStop_Click();
    t.waitForTheEnd();
}

void queueOfFailures(ChineseTextsTest& t) {
    t.installFakeTool(NotMedia);
    t.openWindow();
    // Both files fail the same way, so the run ends in one summary message that names each of
    // them.
    t.m_services.answerDialog(
        QStringList{t.source(QStringLiteral("a.wav")), t.source(QStringLiteral("b.wav"))});
    t.m_window->cmdConvertFile_Click();
    t.m_window->cmdConvertVideo_Click();
    ASSERT_TRUE(waitUntil([&] { return !t.m_services.messages.empty(); }));
}

// Results sent to a chosen folder that is gone by the start; the menu's texts and the save
// location's tooltip along the way.
void chosenFolderGone(ChineseTextsTest& t) {
    t.installFakeTool(Success);
    t.openWindow();
    const QString folder = t.inTop(QStringLiteral("results"));
    ASSERT_TRUE(QDir().mkpath(folder));
    t.m_services.answerFolderDialog(folder);
    t.m_window->saveMenu().chooseFolder().trigger();
    t.collect();
    // The folder is removed after it was chosen, so the start finds it gone and reports it instead
    // of starting.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    t.start(t.source(QStringLiteral("clip.wav")));
    ASSERT_EQ(t.m_services.messages.size(), 1u); // the folder is named, nothing starts
}

// Nothing on the desktop opens the folder or the pages.
void nothingOpens(ChineseTextsTest& t) {
    t.openWindow();
    // With opens false, every attempt to open the folder or a link fails, so each click meets a
    // failure.
    t.m_services.opens = false;
    t.m_window->cmdConvertSave_Click();
    for (const char* label : {"lblWebsite", "lblSisterApp", "lblHomeSite", "lblZx"})
        t.m_window->linkLabel_Click(QString::fromLatin1(label));
}

void folderNotMadeYet(ChineseTextsTest& t) {
    t.openWindow();
    // The media folder is removed before the save button asks to open it.
    ASSERT_TRUE(QDir(t.mediaFolder()).removeRecursively());
    t.m_window->cmdConvertSave_Click();
}

// Cases with a null status are checked only for English. The others also pin the exact status text
// and check that it fits its box.
const TextsCase Cases[] = {
    {"NotMedia", toolRun<NotMedia>, "解码失败: 不是媒体文件"},
    {"NoUsableStream", toolRun<NoUsableStream>, "解码失败: 没有可转换的音视频"},
    {"SourceUnreadable", toolRun<SourceUnreadable>, "解码失败: 无法读取源文件"},
    {"OutputUnwritable", toolRun<OutputUnwritable>, "解码失败: 无法写入输出文件"},
    {"DiskFull", toolRun<DiskFull>, "解码失败: 磁盘空间不足"},
    {"UnsupportedSetting", toolRun<UnsupportedSetting>, "解码失败: 不支持的转换设置"},
    {"Damaged", toolRun<Damaged>, "解码失败: 源文件已损坏或不完整"},
    {"BrokenTiming", toolRun<BrokenTiming>, "解码失败: 源文件的时间信息有误"},
    {"BeyondLimits", toolRun<BeyondLimits>, "解码失败: 采样率或画面超出范围"},
    {"Internal", toolRun<Internal>, "解码失败: 转换程序内部错误"},
    {"UnknownKind", toolRun<UnknownKind>, nullptr},
    {"NoFailureLine", toolRun<NoFailureLine>, nullptr},
    {"Crash", toolRun<Crash>, "解码失败: 转换程序意外结束"},
    {"SourceIncomplete", toolRun<Incomplete>, "解码完成（源文件不完整：已转换 0:34 / 1:30）"},
    {"Success", toolRun<Success>, "解码完成......."},
    {"NoTool", noTool, "找不到转换程序 brevox.dll"},
    {"ToolNotExecutable", toolNotExecutable, "无法启动转换程序 brevox.dll"},
    {"DestinationIsSource", destinationIsSource, "源文件和目标文件是同一个文件"},
    {"UnknownPreset", unknownPreset, nullptr},
    {"OutputFolderBlocked", outputFolderBlocked, nullptr},
    {"RefusedItems", refusedItems, nullptr},
    {"ExistingDestination", existingDestination, nullptr},
    {"DuringARun", duringARun, "解码完成......."},
    {"Stopped", stopped, "已停止解码"},
    {"QueueOfFailures", queueOfFailures, nullptr},
    {"NothingOpens", nothingOpens, nullptr},
    {"ChosenFolderGone", chosenFolderGone, nullptr},
    {"FolderNotMadeYet", folderNotMadeYet, nullptr},
};

class EveryText : public ChineseTextsTest, public testing::WithParamInterface<TextsCase> {};

TEST_P(EveryText, IsChineseAndFitsTheStatusBox) {
    GetParam().run(*this);
    // A fatal assertion inside a scenario returns only from that function, so the test has to stop
    // here itself.
    if (HasFatalFailure())
        return;
    collect();
    if (GetParam().status != nullptr) {
        EXPECT_EQ(status(), QString::fromUtf8(GetParam().status));
        const QLabel& box = m_window->lblStatus();
        // The label's preferred width must not exceed its actual width, or the text is cut off.
        // The label must also lie inside its parent's contents.
        EXPECT_LE(box.sizeHint().width(), box.width()) << "cut off: " << status().toStdString();
        EXPECT_TRUE(box.parentWidget()->contentsRect().contains(box.geometry()));
    }
    // Guards against a scenario that showed nothing, which would otherwise pass the loop below
    // without a single check.
    ASSERT_FALSE(seen().isEmpty());
    // The list's current text is excused, since the unknown-preset case puts a name of its own
    // there.
    const QString preset = m_window->cmbConvert().currentText();
    for (const QString& text : seen())
        EXPECT_TRUE(englishWords(text, preset).isEmpty())
            << text.toStdString()
            << "\nEnglish: " << englishWords(text, preset).join(u' ').toStdString();
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Table, EveryText, testing::ValuesIn(Cases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The tool's English sentence stays in the log, where the user can still read it.
TEST_F(ChineseTextsTest, TheToolsOwnWordsStayInTheLog) {
    toolRun<Damaged>(*this);
    EXPECT_EQ(status(), QStringLiteral("解码失败: 源文件已损坏或不完整"));
    // The tool's English sentence reaches the engine's log, but not the status tooltip.
    EXPECT_TRUE(QString::fromStdString(m_window->engine().logText())
                    .contains(QStringLiteral("Invalid data found when processing input")));
    EXPECT_FALSE(m_window->lblStatus().toolTip().contains(QStringLiteral("Invalid")));
}

TEST_F(ChineseTextsTest, ACutShortSourceShowsItsFiguresInTheTooltip) {
    toolRun<Incomplete>(*this);
    const QString tip = m_window->lblStatus().toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("已转换: 34.12 秒 (0:34)"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("源文件标明的时长: 90.00 秒 (1:30)")))
        << tip.toStdString();
    // The tooltip opens with the output file, then gives each figure both in seconds and in
    // minutes.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("输出文件: "))) << tip.toStdString();
}

// A queue's summary gives each failed file's short reason, the same words as the status box.
TEST_F(ChineseTextsTest, AQueueSummaryGivesEachFilesShortReason) {
    queueOfFailures(*this);
    ASSERT_EQ(m_services.messages.size(), 1u);
    // Lines are joined with CR LF, and the last has none. Each line gives the file's full path, a
    // full-width colon and the same reason the status box would show.
    EXPECT_EQ(m_services.messages[0].text,
              QStringLiteral("以下文件转换失败：\r\n") + inTop(QStringLiteral("a.wav")) +
                  QStringLiteral("：不是媒体文件\r\n") + inTop(QStringLiteral("b.wav")) +
                  QStringLiteral("：不是媒体文件"));
}

// A destination that is its own source is said before the overwrite question; nothing starts,
// alone or in a queue.
TEST_F(ChineseTextsTest, ADestinationThatIsItsSourceIsSaidBeforeAnyQuestion) {
    destinationIsSource(*this);
    EXPECT_EQ(status(), QStringLiteral("源文件和目标文件是同一个文件"));
    EXPECT_TRUE(m_services.questions.empty());
    // An empty command line shows that no tool was started.
    EXPECT_TRUE(m_window->engine().commandLine().empty());
    EXPECT_EQ(look(), FileChosenLook);

    // A queue: the same file is listed with that reason, the other one converts.
    const QString song = mediaFolder() + QStringLiteral("/song.mp3");
    // song.mp3 is refused again without any question, while other.wav converts, so the run as a
    // whole still ends as Succeeded.
    m_services.answerDialog(QStringList{song, source(QStringLiteral("other.wav"))});
    m_window->cmdConvertFile_Click();
    m_window->cmdConvertVideo_Click();
    ASSERT_TRUE(waitUntil([&] { return !m_services.messages.empty(); }));
    EXPECT_TRUE(m_services.questions.empty());
    EXPECT_EQ(m_services.messages[0].text, QStringLiteral("以下文件转换失败：\r\n") + song +
                                               QStringLiteral("：源文件和目标文件是同一个文件"));
    EXPECT_EQ(m_window->engine().outcome(), engine::RunOutcome::Succeeded);
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .contains(QStringLiteral("other.wav")));
}

} // namespace
} // namespace main_window_test
