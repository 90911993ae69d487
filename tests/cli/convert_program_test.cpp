// brevox-convert as scripts run it: a copy of the program and its tool in a temporary program
// folder, real media made by ffmpeg, real conversions, real signals.
#include "convert_program_fixture.h"
#include "silent_tool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace cli_program_test {
namespace {

// One run of the program per row; {in} and {out} stand for the input and output folders.
struct ArgumentCase {
    // Used by the instantiation's name generator as the test's name, so it must be a valid
    // identifier.
    const char* name;
    QStringList arguments;
    int exitCode;
    // contains("") is true for any text, so "" makes this check pass whatever the program wrote.
    const char* errorsContain; // "" for nothing to look for
    const char* event;         // the first event's word, "" for none
    const char* existingAfter; // the content of out/old.mp3 afterwards: "old", "mp3" or ""
};

// Each row runs the fixture's SetUp, so it gets a fresh temporary program, input and output
// folder.
class ConvertArguments : public ConvertProgram, public testing::WithParamInterface<ArgumentCase> {};

// Every row starts from tone.wav and old.wav in the input folder and an out/old.mp3 that holds the
// three bytes "old". A row can therefore tell whether the existing destination was left alone or
// replaced by a real conversion.
TEST_P(ConvertArguments, ExitStatusMessageAndEvent) {
    const ArgumentCase& c = GetParam();
    makeTone(QStringLiteral("tone.wav"));
    makeTone(QStringLiteral("old.wav"));
    ASSERT_TRUE(QDir().mkpath(outputFolder()));
    QFile old(output(QStringLiteral("old.mp3")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QStringList arguments;
    // The argument is taken by value, so the placeholder replacement edits a copy and not the
    // row's own list.
    for (QString argument : c.arguments)
        arguments << argument.replace(QLatin1String("{in}"), inputFolder())
                         .replace(QLatin1String("{out}"), outputFolder());
    const Finished finished = run(arguments);
    EXPECT_EQ(finished.exitCode, c.exitCode) << finished.errors.toStdString();
    EXPECT_TRUE(finished.errors.contains(QString::fromUtf8(c.errorsContain)))
        << finished.errors.toStdString();
    const QList<QStringList> events = eventsOf(finished.output);
    // An empty event word means the program must print no event line at all, as in the usage-error
    // rows that exit with 2.
    if (*c.event == '\0') {
        EXPECT_TRUE(events.isEmpty()) << finished.output.toStdString();
    } else {
        ASSERT_FALSE(events.isEmpty()) << finished.errors.toStdString();
        EXPECT_EQ(events.first().value(0), QString::fromUtf8(c.event));
    }

    // old.mp3 must exist afterwards in every row. For "mp3", ffprobe must find an mp3 stream in
    // it. Otherwise its bytes must still be exactly "old".
    QFile after(output(QStringLiteral("old.mp3")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    if (QByteArray(c.existingAfter) == "mp3")
        EXPECT_EQ(codecsOf(output(QStringLiteral("old.mp3"))), QStringLiteral("mp3"));
    else
        EXPECT_EQ(after.readAll(), QByteArray("old"));
}

// The exact preset name. The skipped row writes it in lower case and still succeeds, so preset
// names match without regard to case. "mpeg layer 3 mp3 128" differs by more than case, so it is
// refused, with the close name suggested.
const QString Mp3 = QStringLiteral("MPEG Layer-3 (MP3 128K)");

// Exit codes as the rows show them: 2 for a usage error, before any file is touched and with no
// event; 1 when a file failed; 0 when every file converted or was skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertArguments,
    testing::Values(
        ArgumentCase{"UnknownPreset",
                     {"--preset", "no such preset", "{in}/tone.wav"},
                     2,
                     "没有名为 \"no such preset\" 的预设",
                     "",
                     "old"},
        ArgumentCase{"MistypedPresetGetsCloseNames",
                     {"--preset", "mpeg layer 3 mp3 128", "{in}/tone.wav"},
                     2,
                     "MPEG Layer-3 (MP3 128K)",
                     "",
                     "old"},
        ArgumentCase{"NoFiles",
                     {"--preset", Mp3, "--output", "{out}"},
                     2,
                     "没有给出要转换的文件",
                     "",
                     "old"},
        ArgumentCase{
            "BadJobs", {"--preset", Mp3, "--jobs", "x", "{in}/tone.wav"}, 2, "--jobs", "", "old"},
        ArgumentCase{"MissingFile",
                     {"--preset", Mp3, "--output", "{out}", "{in}/missing.wav"},
                     1,
                     "missing.wav: 文件不存在",
                     "failed",
                     "old"},
        ArgumentCase{"ExistingDestinationIsSkipped",
                     {"--preset", "mpeg layer-3 (mp3 128k)", "--output", "{out}", "{in}/old.wav"},
                     0,
                     "",
                     "skipped",
                     "old"},
        ArgumentCase{"ExistingDestinationIsOverwrittenWhenAsked",
                     {"--overwrite", "--preset", Mp3, "--output", "{out}", "{in}/old.wav"},
                     0,
                     "",
                     "start",
                     "mp3"}),
    [](const testing::TestParamInfo<ArgumentCase>& row) { return row.param.name; });

// Mean brightness of the first picture's top 8 rows.
double topRowsLuma(const QString& file) {
    // ffmpeg crops the first frame to its top 8 rows, turns it gray and writes the raw bytes to
    // standard output. The mean of those bytes, 0 to 255, is the brightness.
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  {"-v", "error", "-i", file, "-vf", "crop=iw:8:0:0,format=gray", "-frames:v", "1",
                   "-f", "rawvideo", "-"});
    process.waitForFinished(60000);
    const QByteArray pixels = process.readAllStandardOutput();
    double sum = 0;
    for (const char pixel : pixels)
        sum += static_cast<unsigned char>(pixel);
    // If ffmpeg produced no pixels, the result is -1 rather than a division by zero.
    return pixels.isEmpty() ? -1 : sum / pixels.size();
}

// The source is a white 16:9 picture, 320x180. Kept, its shape leaves dark bars at the top of the
// frame, so the mean is below 40. Stretched, white fills the frame, so the mean is above 200. The
// second run needs --overwrite: without it, wide.mov from the first run would be skipped and the
// barred picture would stay.
TEST_F(ConvertProgram, AWidePictureKeepsItsShapeUnlessStretchIsAsked) {
    ffmpeg({"-i", "color=white:size=320x180:rate=25:duration=0.4", "-c:v", "mpeg4",
            input("wide.avi")});
    const Finished kept =
        run({"--preset", "QuickTime MOV", "--output", outputFolder(), input("wide.avi")});
    ASSERT_EQ(kept.exitCode, 0) << kept.errors.toStdString();
    // Black bars above and below the 16:9 picture in the 4:3 frame.
    EXPECT_LT(topRowsLuma(output("wide.mov")), 40);
    const Finished stretched = run({"--stretch", "--overwrite", "--preset", "QuickTime MOV",
                                    "--output", outputFolder(), input("wide.avi")});
    ASSERT_EQ(stretched.exitCode, 0) << stretched.errors.toStdString();
    EXPECT_GT(topRowsLuma(output("wide.mov")), 200);
}

TEST_F(ConvertProgram, ABatchWithOneBadFileConvertsTheRestAndReportsTheFailure) {
    QStringList sources;
    for (const char* name : {"一.wav", "two 2.wav", "three.wav"})
        sources << makeTone(QString::fromUtf8(name));
    QFile broken(input(QStringLiteral("broken.wav")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is no media file\n");
    broken.close();
    // The broken file goes in at index 1, so with --jobs 2 it is among the first two files
    // started.
    sources.insert(1, broken.fileName());

    // No --output: the program's folder is writable, so the results go to its Media folder.
    const Finished finished =
        run(QStringList{"--jobs", "2", "--preset", "MPEG Layer-3 (MP3 128K)"} + sources);
    // Exit code 1 because one file failed, and the closing summary on standard error counts that
    // one failure.
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_TRUE(finished.errors.contains(QStringLiteral("1 个文件失败")))
        << finished.errors.toStdString();
    // The kind of failure in the user's language, then the tool's own words.
    EXPECT_TRUE(finished.errors.contains(QStringLiteral("  ") + broken.fileName() +
                                         QStringLiteral(": 不是媒体文件: ")))
        << finished.errors.toStdString();

    // With no --output, the results go to the Media folder inside the program folder.
    const QString media = QDir(programFolder()).filePath(QStringLiteral("Media"));
    const QList<QStringList> events = eventsOf(finished.output);
    // Two files start at once; never more than two run.
    ASSERT_GE(events.size(), 2);
    EXPECT_EQ(events[0].value(0), QStringLiteral("start"));
    EXPECT_EQ(events[1].value(0), QStringLiteral("start"));
    // running goes up on each start and down on any other event. Checking it at every start proves
    // that no more than two ran at once. Start events carry three fields (source and destination),
    // and each ending is recorded under its source.
    int running = 0;
    QMap<QString, QString> endOf;
    for (const QStringList& event : events) {
        ASSERT_GE(event.size(), 2) << event.join('|').toStdString();
        if (event[0] == QLatin1String("start")) {
            EXPECT_LE(++running, 2);
            EXPECT_EQ(event.size(), 3);
        } else {
            --running;
            endOf[event[1]] = event[0];
        }
    }
    EXPECT_EQ(endOf.value(broken.fileName()), QStringLiteral("failed"));
    for (const QString& source : sources) {
        if (source == broken.fileName())
            continue;
        EXPECT_EQ(endOf.value(source), QStringLiteral("done")) << source.toStdString();
        const QString result =
            QDir(media).filePath(QFileInfo(source).completeBaseName() + QStringLiteral(".mp3"));
        EXPECT_EQ(codecsOf(result), QStringLiteral("mp3")) << result.toStdString();
    }
    // Exactly three entries: the three mp3 results, with nothing made from the broken file and
    // nothing left behind.
    EXPECT_EQ(entriesOf(media).size(), 3)
        << QStringList(entriesOf(media).values()).join(' ').toStdString();
}

// On a terminal the program redraws its live lines in place instead of printing events; the
// terminal is a pseudo-terminal made by script(1).
TEST_F(ConvertProgram, OnATerminalItDrawsLiveLinesAndTheTotal) {
    const QString source = makeTone(QStringLiteral("tone.wav"));
    // The paths are single-quoted for the shell that script runs. The temporary paths hold no
    // single quote, so they stay one word each.
    const QString command =
        QStringLiteral("'%1' --preset 'MPEG Layer-3 (MP3 128K)' --output '%2' '%3'")
            .arg(program(), outputFolder(), source);
    QProcess script;
    // script runs the command on a pseudo-terminal: -q quiet, -e its exit code, -f flush at once,
    // -c the command, with /dev/null as the typescript file. What the terminal showed arrives on
    // script's standard output.
    script.start(QStringLiteral("script"), {"-qefc", command, "/dev/null"});
    ASSERT_TRUE(script.waitForFinished(120000));
    EXPECT_EQ(script.exitCode(), 0);
    const QString shown = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_FALSE(shown.contains(QStringLiteral("start\t"))) << shown.toStdString();
    // The erase-line sequence is what the live lines are redrawn with, so its presence shows the
    // terminal mode was chosen.
    EXPECT_TRUE(shown.contains(QStringLiteral("\x1b[2K"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("完成 ") + source)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(
        QStringLiteral("共 1 个: 完成 1, 失败 0, 跳过 0, 已停止 0, 进行中 0, 等待 0")))
        << shown.toStdString();
    EXPECT_EQ(codecsOf(output(QStringLiteral("tone.mp3"))), QStringLiteral("mp3"));
}

// A word for sh that stands for exactly these bytes, whatever they are: printf writes each byte
// from its octal escape.
QString shellWord(const QByteArray& bytes) {
    // Inside single quotes, printf gets each byte outside letters, digits, '/', '.', '_' and '-'
    // as a three-digit octal escape. For example, a space becomes \040 and 0xE9 becomes \351. '%'
    // is escaped too, so printf never sees a directive. The double quotes around "$(...)" keep the
    // result one word.
    QString word = QStringLiteral("\"$(printf '");
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || byte == '/' || byte == '.' || byte == '_' || byte == '-')
            word += QLatin1Char(c);
        else
            word += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return word + QStringLiteral("')\"");
}

// The bytes of every name in a folder.
std::set<std::string> namesIn(const QString& folder) {
    std::set<std::string> names;
    // Reads names through std::filesystem, so each name's native bytes come back whether or not
    // they decode in the locale.
    for (const auto& entry :
         std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
        names.insert(entry.path().filename().native());
    return names;
}

// Names that are not UTF-8 or hold terminal controls are converted under their own bytes, and
// shown only escaped: in the event lines, the live lines and the closing summary.
TEST_F(ConvertProgram, NamesAreBytesFromTheCommandLineToTheResult) {
    // The input folder as bytes with a trailing slash, so the raw names can be appended.
    const std::string in = QFile::encodeName(inputFolder()).toStdString() + "/";
    const QString tone = makeTone(QStringLiteral("tone.wav"));
    // Copies of the tone under names that are not valid UTF-8 or that hold terminal control bytes.
    // std::filesystem is used because these names cannot round-trip through QString.
    for (const char* name : {"caf\xe9.wav", "\x1b]0;owned\x07\xc2\x9b.wav"})
        ASSERT_TRUE(std::filesystem::copy_file(QFile::encodeName(tone).toStdString(), in + name));
    // The plain tone is removed, so the batch names only the three odd files.
    QFile::remove(tone);
    {
        // A file under an odd name with no media in it, so the batch has one failure to report in
        // the summary.
        std::ofstream bad(in + "bad\x1b[2J\xff.wav");
        bad << "no media here\n";
    }
    // exec replaces the shell with the program, so the exit code read below is the program's own.
    QString command = QStringLiteral("exec '%1' --preset 'MPEG Layer-3 (MP3 128K)' --output '%2'")
                          .arg(program(), outputFolder());
    for (const char* name : {"caf\xe9.wav", "bad\x1b[2J\xff.wav", "\x1b]0;owned\x07\xc2\x9b.wav"})
        command += QLatin1Char(' ') + shellWord(QByteArray::fromStdString(in + name));

    // The same command runs once with plain pipes and once under script's pseudo-terminal.
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal);
        // QDir cannot name these files; the bytes can.
        std::filesystem::remove_all(QFile::encodeName(outputFolder()).toStdString());
        QProcess process;
        if (terminal)
            process.start(QStringLiteral("script"), {"-qefc", command, "/dev/null"});
        else
            process.start(QStringLiteral("sh"), {"-c", command});
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 1);
        const QByteArray output = process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        const QByteArray shown = output + errors;

        // Each result keeps the exact source bytes with only the extension changed. The failed
        // file leaves nothing.
        EXPECT_EQ(namesIn(outputFolder()),
                  (std::set<std::string>{"caf\xe9.mp3", "\x1b]0;owned\x07\xc2\x9b.mp3"}));
        for (const char* name : {"caf\xe9.mp3", "\x1b]0;owned\x07\xc2\x9b.mp3"})
            EXPECT_GT(std::filesystem::file_size(QFile::encodeName(outputFolder()).toStdString() +
                                                 "/" + name),
                      1000u);
        // The summary, on standard error or on the terminal, names the failed file escaped.
        EXPECT_TRUE(shown.contains("bad\\x1B[2J\\xFF.wav: ")) << shown.toStdString();
        if (terminal) {
            EXPECT_TRUE(
                shown.contains("完成 " + QByteArray::fromStdString(in) + "caf\\xE9.wav -> "))
                << shown.toStdString();
            // On the terminal, the program's own erase-line and cursor-up sequences are the only
            // ESC bytes allowed. Removing them must leave none.
            QByteArray withoutRedraw = shown;
            withoutRedraw.replace("\x1b[2K", "").replace("\x1b[A", "");
            EXPECT_FALSE(withoutRedraw.contains('\x1b')) << shown.toStdString();
        } else {
            EXPECT_TRUE(
                output.contains("done\t" + QByteArray::fromStdString(in) + "caf\\xE9.wav\t"))
                << output.toStdString();
            // The destination is the last field of a done line and is escaped the same way.
            EXPECT_TRUE(output.contains("/\\x1B]0;owned\\x07\\xC2\\x9B.mp3\n"))
                << output.toStdString();
            EXPECT_FALSE(shown.contains('\x1b')) << shown.toStdString();
        }
        // Neither the BEL byte nor the two-byte UTF-8 control reaches either output raw.
        EXPECT_FALSE(shown.contains('\x07'));
        EXPECT_FALSE(shown.contains("\xc2\x9b"));
    }
    // The tree is removed by bytes here, before the temporary folder's own cleanup, because it
    // holds names only bytes can express.
    std::filesystem::remove_all(QFile::encodeName(m_top.path()).toStdString());
}

// Names from a list: a file with one per line, or standard input with NUL after each, where a
// name may hold a line feed.
TEST_F(ConvertProgram, FilesFromALineListOrANulListOnStandardInput) {
    makeTone(QStringLiteral("one.wav"));
    makeTone(QStringLiteral("two 2.wav"));
    // A name holding a line feed, which only the NUL-separated list can carry.
    ASSERT_TRUE(
        QFile::copy(input(QStringLiteral("one.wav")), input(QStringLiteral("three\n3.wav"))));
    QFile list(input(QStringLiteral("list.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The blank line between the two names is ignored, as the count of two done events shows.
    list.write(QFile::encodeName(input(QStringLiteral("one.wav"))) + "\n\n" +
               QFile::encodeName(input(QStringLiteral("two 2.wav"))) + "\n");
    list.close();

    const Finished lines =
        run({"-p", "WAVE (WAV)", "-o", outputFolder(), "--files-from", list.fileName()});
    EXPECT_EQ(lines.exitCode, 0) << lines.errors.toStdString();
    EXPECT_EQ(lines.output.count(QStringLiteral("done\t")), 2) << lines.output.toStdString();
    EXPECT_EQ(entriesOf(outputFolder()), (QSet<QString>{"one.wav", "two 2.wav"}));

    const QByteArray nulList = QFile::encodeName(input(QStringLiteral("three\n3.wav"))) + '\0' +
                               QFile::encodeName(input(QStringLiteral("one.wav"))) + '\0';
    // "-0yj2" bundles null, overwrite and two jobs. -y is needed because one.wav already exists in
    // the output from the line-list run; without it, that file would be skipped instead of done.
    // The preset and output values are joined to their letters. "--files-from=-" reads standard
    // input.
    const Finished nul =
        run({"-0yj2", "-pWAVE (WAV)", "-o" + outputFolder(), "--files-from=-"}, nulList);
    EXPECT_EQ(nul.exitCode, 0) << nul.errors.toStdString();
    EXPECT_EQ(nul.output.count(QStringLiteral("done\t")), 2) << nul.output.toStdString();
    // The line feed in the name is shown escaped as \n inside the event line.
    EXPECT_TRUE(nul.output.contains(QStringLiteral("three\\n3.wav\t"))) << nul.output.toStdString();
    EXPECT_EQ(entriesOf(outputFolder()), (QSet<QString>{"one.wav", "two 2.wav", "three\n3.wav"}));

    // A list that cannot be read exits with 1, like a failed file, and not with the usage code 2.
    const Finished missing = run({"-p", "WAVE (WAV)", "--files-from", input("no-list")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains(QStringLiteral("无法读取文件列表")))
        << missing.errors.toStdString();
    // A NUL list holding only one NUL gives no name to convert, so the run is the usage error for
    // no files, with exit 2.
    const Finished empty =
        run({"-p", "WAVE (WAV)", "-0", "--files-from", "-"}, QByteArray(1, '\0'));
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_TRUE(empty.errors.contains(QStringLiteral("没有给出要转换的文件")));
}

// Quiet: no events and no live lines, only the failures and the summary.
TEST_F(ConvertProgram, QuietReportsOnlyErrorsAndTheSummary) {
    makeTone(QStringLiteral("tone.wav"));
    // One file converts and gone.wav does not exist, so there is one failure.
    const Finished finished =
        run({"-q", "-p", "WAVE (WAV)", "-o", outputFolder(), input(QStringLiteral("tone.wav")),
             input(QStringLiteral("gone.wav"))});
    EXPECT_EQ(finished.exitCode, 1);
    // Standard output is entirely empty, and standard error is exactly the summary: a count line,
    // then one line per failure indented by two spaces.
    EXPECT_EQ(finished.output, QString());
    EXPECT_EQ(finished.errors, QStringLiteral("1 个文件失败:\n  ") +
                                   input(QStringLiteral("gone.wav")) +
                                   QStringLiteral(": 文件不存在\n"));
    EXPECT_EQ(entriesOf(outputFolder()), (QSet<QString>{"tone.wav"}));
}

// Two sources of one name in different folders: below --keep-folders each keeps its folder;
// without it the second would take the first one's destination and fail.
TEST_F(ConvertProgram, KeepFoldersMirrorsTheSourceTreeBelowTheOutputFolder) {
    // x.wav sits in both a/deep and b under the input folder. A third copy sits outside the input
    // folder.
    ASSERT_TRUE(QDir(inputFolder()).mkpath(QStringLiteral("a/deep")));
    ASSERT_TRUE(QDir(inputFolder()).mkpath(QStringLiteral("b")));
    const QString first = makeTone(QStringLiteral("a/deep/x.wav"));
    const QString second = input(QStringLiteral("b/x.wav"));
    ASSERT_TRUE(QFile::copy(first, second));
    const QString outside = m_top.filePath(QStringLiteral("elsewhere.wav"));
    ASSERT_TRUE(QFile::copy(first, outside));

    // Without --keep-folders, both sources map to out/x.wav. The second one fails as having the
    // same destination as another file of the batch, so the exit code is 1. The output folder is
    // then removed so the next run starts empty.
    const Finished flat = run({"-p", "WAVE (WAV)", "-o", outputFolder(), first, second});
    EXPECT_EQ(flat.exitCode, 1);
    EXPECT_TRUE(flat.errors.contains(QStringLiteral("目标与本批中另一个文件的相同")));
    QDir(outputFolder()).removeRecursively();

    // With the input folder as the base, each result mirrors its relative path. The outside copy
    // fails as not being below that folder, so two files are done and the exit code is still 1.
    const Finished kept = run({"-p", "WAVE (WAV)", "-o", outputFolder(), "--keep-folders",
                               inputFolder(), first, second, outside});
    EXPECT_EQ(kept.exitCode, 1) << kept.errors.toStdString();
    EXPECT_EQ(kept.output.count(QStringLiteral("done\t")), 2) << kept.output.toStdString();
    // A size over 1000 bytes shows each mirrored result holds real audio and is not an empty file.
    EXPECT_TRUE(QFileInfo(output(QStringLiteral("a/deep/x.wav"))).size() > 1000);
    EXPECT_TRUE(QFileInfo(output(QStringLiteral("b/x.wav"))).size() > 1000);
    EXPECT_TRUE(
        kept.errors.contains(outside + QStringLiteral(": 不在 --keep-folders 的文件夹之下")))
        << kept.errors.toStdString();
}

// The columns a terminal gives a text: East Asian wide characters take two.
int columnsOf(const QString& text) {
    // Counts each UTF-16 unit at or above U+1100 as two columns, except the ellipsis U+2026 as
    // one. For example, "共 3 个" is 2+1+1+1+2 = 7.
    int columns = 0;
    for (const QChar c : text)
        columns += c.unicode() >= 0x1100 && c != QChar(0x2026) ? 2 : 1;
    return columns;
}

// The user watches on a terminal (standard error) while the events go to a file; the terminal
// narrows, and the live block is drawn again to its new width; Ctrl-C stops the batch and the
// total line then counts every file as stopped, none waiting. The tool here never ends by
// itself, so the stop is what ends each file.
TEST_F(ConvertProgram, OnATerminalTheLiveLinesFollowItsWidthWhileEventsGoToAFile) {
    // The silent tool never ends by itself, so each running file ends only through the stop.
    ASSERT_NO_FATAL_FAILURE(clitest::installSilentTool(programFolder()));
    QStringList sources;
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        sources << makeTone(QString::fromLatin1(name));
    const QString events = m_top.filePath(QStringLiteral("events.tsv"));

    QProcess session;
    session.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(BREVOX_PTY_SESSION), "100", "30", "等待", events,
                              program(), "-j1", "-p", "WAVE (WAV)", "-o", outputFolder()} +
                      sources);
    ASSERT_TRUE(session.waitForFinished(180000));
    ASSERT_EQ(session.exitCode(), 0) << session.readAllStandardError().toStdString();
    const QString shown = QString::fromUtf8(session.readAllStandardOutput());
    // The session's output is split at lines of five '=' followed by capitals and spaces. Four
    // parts are expected, and the last begins with 130, the code the stop rows below expect for
    // SIGINT.
    const QStringList parts = shown.split(QRegularExpression(QStringLiteral("\n=====[A-Z ]*")));
    ASSERT_EQ(parts.size(), 4) << shown.toStdString();
    EXPECT_TRUE(parts[3].startsWith(QStringLiteral("130"))) << shown.toStdString();

    // Wide first, then every line of the redraw fits 30 columns without wrapping.
    EXPECT_TRUE(parts[0].contains(
        QStringLiteral("共 3 个: 完成 0, 失败 0, 跳过 0, 已停止 0, 进行中 1, 等待 2")))
        << shown.toStdString();
    ASSERT_TRUE(parts[1].contains(QStringLiteral("\x1b[2K"))) << shown.toStdString();
    // Only the part after the first marker is measured, so the wide drawing in part 0 does not
    // count.
    QString redrawn = parts[1];
    // The terminal turns each line feed into a carriage return and a line feed.
    redrawn.remove(QLatin1Char('\r'));
    // Cursor-up and erase-line are turned into line breaks, so each drawn line is measured alone.
    // Each must be strictly under 30 columns, which leaves the last column free.
    for (const QString& line : redrawn.replace(QStringLiteral("\x1b[A"), QStringLiteral("\n"))
                                   .replace(QStringLiteral("\x1b[2K"), QStringLiteral("\n"))
                                   .split(QLatin1Char('\n')))
        EXPECT_LT(columnsOf(line), 30) << line.toStdString();
    EXPECT_TRUE(parts[1].contains(QStringLiteral("进行中 1, 等待 2"))) << shown.toStdString();
    // After the stop: all three stopped, none waiting, in the total line and the summary.
    EXPECT_TRUE(parts[2].contains(QStringLiteral("已停止 3, 进行中 0, 等待 0")))
        << shown.toStdString();
    EXPECT_TRUE(parts[2].contains(QStringLiteral("已停止: 3 个文件没有转换")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("start\t")));

    // With -j1, only a.wav started before the stop. The events file therefore holds its start and
    // its stopped line and nothing for b and c, although the total line counts all three as
    // stopped.
    QFile written(events);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()),
              QStringLiteral("start\t") + sources[0] + QLatin1Char('\t') + output("a.wav") +
                  QStringLiteral("\nstopped\t") + sources[0] + QLatin1Char('\n'));
}

// The locale picks the language: Chinese under zh_* with UTF-8, English otherwise, and English
// where the character set is not UTF-8. Event lines are the same in every language.
TEST_F(ConvertProgram, SpeaksTheLanguageOfTheLocale) {
    makeTone(QStringLiteral("tone.wav"));
    struct Case {
        // Applied in order with qputenv and never cleared inside the loop. Each row sets LC_ALL
        // again, and the empty LC_ALL and LC_MESSAGES of the zh_TW row let LANG decide.
        std::vector<std::pair<const char*, const char*>> environment;
        const char* missing;  // the failure reason of a missing file
        const char* usage;    // the error without files
        const char* notMedia; // how the reason of a file that is no media begins
    };
    const Case cases[] = {
        {{{"LC_ALL", "zh_CN.UTF-8"}}, "文件不存在", "没有给出要转换的文件", "不是媒体文件: "},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_TW.UTF-8"}},
         "文件不存在",
         "没有给出要转换的文件",
         "不是媒体文件: "},
        {{{"LC_ALL", "en_US.UTF-8"}}, "no such file", "no files to convert", "not a media file: "},
        {{{"LC_ALL", "C.UTF-8"}}, "no such file", "no files to convert", "not a media file: "},
        {{{"LC_ALL", "C"}}, "no such file", "no files to convert", "not a media file: "},
    };
    QFile noMedia(input(QStringLiteral("notes.mp4")));
    ASSERT_TRUE(noMedia.open(QIODevice::WriteOnly));
    noMedia.write("these are notes, not a film\n");
    noMedia.close();
    // Within a row, every run shares the locale that the row's environment set in this process.
    for (const Case& c : cases) {
        for (const auto& [name, value] : c.environment)
            qputenv(name, value);
        SCOPED_TRACE(c.environment.back().second);
        // -y makes tone.wav convert again in every row instead of being skipped, so the output
        // always begins with a start event.
        const Finished converted = run({"-p", "WAVE (WAV)", "-o", outputFolder(), "-y",
                                        input("tone.wav"), input("gone.wav"), noMedia.fileName()});
        EXPECT_EQ(converted.exitCode, 1);
        EXPECT_TRUE(converted.output.contains(QStringLiteral("failed\t") + noMedia.fileName() +
                                              QLatin1Char('\t') + QString::fromUtf8(c.notMedia)))
            << converted.output.toStdString();
        EXPECT_TRUE(converted.output.contains(QStringLiteral("failed\t") + input("gone.wav") +
                                              QLatin1Char('\t') + QString::fromUtf8(c.missing) +
                                              QLatin1Char('\n')))
            << converted.output.toStdString();
        EXPECT_TRUE(converted.output.startsWith(QStringLiteral("start\t")));
        const Finished usage = run({"-p", "WAVE (WAV)"});
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_TRUE(usage.errors.contains(QString::fromUtf8(c.usage)))
            << usage.errors.toStdString();
        const Finished help = run({"-h"});
        // The English rows are the ones whose missing-file reason starts with 'n'. Those must show
        // "Usage:" in the help, and the others must show the Chinese word.
        EXPECT_EQ(help.output.contains(QStringLiteral("用法")), *c.missing != 'n');
        EXPECT_EQ(help.output.contains(QStringLiteral("Usage:")), *c.missing == 'n');
    }
    // LANG and LC_MESSAGES are removed after the loop. LC_ALL is set again just below.
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANG");

    // A Chinese locale in GB18030: Chinese messages in that character set, ASCII punctuation.
    qputenv("LC_ALL", "zh_CN.GB18030");
    QProcess process;
    process.start(program(), {"-p", "WAVE (WAV)"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    const QByteArray gb18030 = process.readAllStandardError();
    QStringDecoder decoder("GB18030");
    const QString decoded = decoder.decode(gb18030);
    EXPECT_FALSE(decoder.hasError());
    EXPECT_TRUE(decoded.contains(QStringLiteral("没有给出要转换的文件")))
        << gb18030.toHex().toStdString();
    EXPECT_TRUE(decoded.contains(QStringLiteral("查看用法. "))) << gb18030.toHex().toStdString();
    EXPECT_FALSE(decoded.contains(QStringLiteral("。")));
}

// What bash offers after each typed text: options, preset names quoted as one word (after a
// blank or after '='), folders only where a folder is wanted.
TEST_F(ConvertProgram, BashCompletesOptionsPresetNamesAndFolders) {
    // A folder "sub" and a file "sub.wav" share a prefix, so completing "-o .../su" shows that
    // only the folder is offered.
    ASSERT_TRUE(QDir(inputFolder()).mkpath(QStringLiteral("sub")));
    makeTone(QStringLiteral("sub.wav"));
    struct Case {
        QStringList words; // after the program's name; the last is being typed
        QStringList offered;
    };
    // "--preset", "=", "wave" is how bash splits "--preset=wave", because '=' is a word break in
    // completion. The "-j 1" row offers only the job counts that start with 1.
    const Case cases[] = {
        {{"--pre"}, {"--preset"}},
        {{"--keep"}, {"--keep-folders"}},
        {{"-p", "mpeg layer-3 (mp3 1"}, {"MPEG\\ Layer-3\\ \\(MP3\\ 128K\\)"}},
        {{"-p", "mpeg layer"},
         {"MPEG\\ Layer-3\\ \\(MP3\\ 128K\\)", "MPEG\\ Layer-3\\ \\(MP3\\ 320K\\)"}},
        {{"--preset", "=", "wave"}, {"WAVE\\ \\(WAV\\)"}},
        {{"--preset", "=", "no such"}, {}},
        {{"-o", input("su")}, {input("sub")}},
        {{"-j", "1"}, {"1", "12", "16"}},
    };
    for (const Case& c : cases) {
        // COMP_WORDS holds the program at index 0 and then each word, single-quoted. COMP_CWORD is
        // the number of words, so it points at the last word, the one being typed.
        QString words = QStringLiteral("'") + program() + QStringLiteral("'");
        for (const QString& word : c.words)
            words += QStringLiteral(" '") + word + QStringLiteral("'");
        // The script sources the completion file, calls _brevox_convert as bash would, and prints
        // each reply on its own line.
        const QString script =
            QStringLiteral(". '%1'; COMP_WORDS=(%2); COMP_CWORD=%3; _brevox_convert; "
                           "printf '%s\\n' \"${COMPREPLY[@]}\"")
                .arg(QStringLiteral(BREVOX_COMPLETION), words)
                .arg(c.words.size());
        QProcess bash;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        bash.setProcessEnvironment(environment);
        bash.start(QStringLiteral("bash"), {"-c", script});
        ASSERT_TRUE(bash.waitForFinished(60000));
        // Completion must run without any message on standard error.
        EXPECT_EQ(bash.readAllStandardError(), QByteArray());
        QStringList offered = QString::fromUtf8(bash.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The replies are sorted, so only the set offered matters. The expected lists are written
        // in sorted order.
        offered.sort();
        EXPECT_EQ(offered, c.offered) << c.words.join(' ').toStdString();
    }
}

// The manual pages are roff that man renders without a warning, and say what the options do.
TEST_F(ConvertProgram, ManualPagesRenderAndNameEveryOption) {
    const QStringList options{"--preset",  "--output",       "--jobs", "--overwrite",
                              "--quiet",   "--files-from",   "--null", "--keep-folders",
                              "--stretch", "--list-presets", "--help", "--version"};
    for (const char* page : {"brevox-convert.1.gz", "brevox.1.gz"}) {
        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        man.setProcessEnvironment(environment);
        // man -l renders the local gzipped page at 80 columns. With --warnings, any roff problem
        // is written to standard error, which must stay empty.
        man.start(QStringLiteral("man"),
                  {"--warnings", "-l", QDir(QStringLiteral(BREVOX_MAN_FOLDER)).filePath(page)});
        ASSERT_TRUE(man.waitForFinished(60000));
        EXPECT_EQ(man.exitCode(), 0) << page;
        EXPECT_EQ(man.readAllStandardError(), QByteArray()) << page;
        const QString shown = QString::fromUtf8(man.readAllStandardOutput());
        EXPECT_TRUE(shown.contains(QStringLiteral("SEE ALSO"))) << page;
        // Only the brevox-convert page must name every option. The brevox page is only checked to
        // render and to hold a SEE ALSO section.
        if (QByteArray(page).startsWith("brevox-convert")) {
            for (const QString& option : options)
                EXPECT_TRUE(shown.contains(option)) << option.toStdString();
        }
    }
}

struct StopCase {
    int signalNumber;
    int exitCode;
};

class ConvertStop : public ConvertProgram, public testing::WithParamInterface<StopCase> {};

TEST_P(ConvertStop, StopsEveryToolOfTheBatchAndLeavesNoPartialFile) {
    // Four 20-second films, the last three copies of the first, so the stop lands while two of
    // them are still converting.
    QStringList sources{makeFilm(QStringLiteral("a.avi"), 20)};
    for (const char* name : {"b.avi", "c.avi", "d.avi"}) {
        sources << input(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(sources.first(), sources.last()));
    }

    QProcess process;
    process.start(program(), QStringList{"--jobs", "2", "--output", outputFolder(), "--preset",
                                         "AVI (MPEG4-XviD-Best Quality)"} +
                                 sources);
    ASSERT_TRUE(process.waitForStarted());
    QByteArray output;
    // Reads until two start events have arrived, so both jobs have a running tool when the signal
    // is sent. The loop also ends if the program exits first.
    while (output.count("start\t") < 2 && process.state() == QProcess::Running)
        if (process.waitForReadyRead(60000))
            output += process.readAllStandardOutput();
    ASSERT_EQ(output.count("start\t"), 2) << output.toStdString();
    ::kill(static_cast<pid_t>(process.processId()), GetParam().signalNumber);
    ASSERT_TRUE(process.waitForFinished(120000));
    output += process.readAllStandardOutput();
    const QString errors = QString::fromUtf8(process.readAllStandardError());

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // The exit code is 128 plus the signal number: 130, 143 and 131.
    EXPECT_EQ(process.exitCode(), GetParam().exitCode) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("已停止"))) << errors.toStdString();
    // No process started from this test's copy of the tool may still be alive.
    EXPECT_EQ(toolsRunningFromHere(), 0);

    // Each file that started has ended; what is left in the output folder is exactly the
    // files reported done: no partial or temporary file.
    QMap<QString, int> startsLessEnds;
    QSet<QString> done;
    for (const QStringList& event : eventsOf(QString::fromUtf8(output))) {
        startsLessEnds[event.value(1)] += event.value(0) == QLatin1String("start") ? 1 : -1;
        if (event.value(0) == QLatin1String("done"))
            done << QFileInfo(event.value(2)).fileName();
    }
    for (auto file = startsLessEnds.cbegin(); file != startsLessEnds.cend(); ++file)
        EXPECT_EQ(file.value(), 0) << file.key().toStdString();
    // The output folder holds exactly the done results, by file name.
    EXPECT_EQ(entriesOf(outputFolder()), done);
}

// Each row is named by the signal's abbreviation, such as "INT".
INSTANTIATE_TEST_SUITE_P(Signals, ConvertStop,
                         testing::Values(StopCase{SIGINT, 130}, StopCase{SIGTERM, 143},
                                         StopCase{SIGQUIT, 131}),
                         [](const testing::TestParamInfo<StopCase>& row) {
                             return std::string(::sigabbrev_np(row.param.signalNumber));
                         });

} // namespace
} // namespace cli_program_test
