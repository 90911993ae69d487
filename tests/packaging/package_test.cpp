// The Debian package as a user gets it: packed by CPack from this build, unpacked into a
// temporary root, its files checked and its tool run from there.
#include "desktop_entry.h"
#include "main_window/program_title.h"

#include "output_folder/program_layout.h"
#include "presets/preset_table.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using packaging_test::desktopEntry;
using packaging_test::mediaTypesTheToolReads;
using packaging_test::offeredTypes;
using packaging_test::sorted;

struct Finished {
    int exitCode;
    QByteArray output; // standard output and standard error together
};

Finished run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, program.toUtf8() + " did not finish: " + process.readAll()};
    return {process.exitCode(), process.readAll()};
}

// The package that CPack made before this suite, unpacked once into a temporary root.
class PackageTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_work = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_work->isValid());
        const QDir packageDir(QStringLiteral(BREVOX_PACKAGE_DIR));
        const QStringList packages =
            packageDir.entryList({QStringLiteral("brevox_*.deb")}, QDir::Files);
        ASSERT_EQ(packages.size(), 1) << packages.join(' ').toStdString();
        s_package = packageDir.filePath(packages.first());
        const Finished unpacked =
            run(QStringLiteral("dpkg-deb"), {"-x", s_package, s_work->filePath("root")});
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
    }

    static void TearDownTestSuite() { s_work.reset(); }

    void SetUp() override {
        if (s_package.isEmpty())
            GTEST_FAIL() << "no package to test";
    }

    static QString inRoot(const QString& relative) {
        return s_work->filePath(QStringLiteral("root/") + relative);
    }

    // A user of the test's own: HOME in the work folder, the videos folder named by XDG.
    static QProcessEnvironment userEnvironment() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = s_work->filePath(QStringLiteral("home"));
        QDir().mkpath(home + QStringLiteral("/.config"));
        QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_VIDEOS_DIR=\"$HOME/我的视频\"\n");
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    static QString videosMedia() {
        return s_work->filePath(QStringLiteral("home/我的视频/Brevox 媒体转换器/Media"));
    }

    static QString controlField(const char* field) {
        return QString::fromUtf8(
                   run(QStringLiteral("dpkg-deb"), {"-f", s_package, QString::fromLatin1(field)})
                       .output)
            .trimmed();
    }

    // The package's changelog, decompressed into the work folder; empty if that failed.
    static QString unpackedChangelog() {
        const Finished unpacked = run(
            QStringLiteral("gzip"), {"--decompress", "--stdout",
                                     inRoot(QStringLiteral("usr/share/doc/brevox/changelog.gz"))});
        EXPECT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
        const QString changelog = s_work->filePath(QStringLiteral("changelog"));
        QFile file(changelog);
        if (unpacked.exitCode != 0 || !file.open(QIODevice::WriteOnly) ||
            file.write(unpacked.output) != unpacked.output.size())
            return {};
        return changelog;
    }

    static inline std::unique_ptr<QTemporaryDir> s_work;
    static inline QString s_package;
};

TEST_F(PackageTest, ProgramsInTheProgramFolderWhatTheyReadUnderShare) {
    struct Expected {
        const char* path;
        bool executable;
    };
    const Expected files[] = {
        {"usr/lib/brevox/brevox", true},
        {"usr/lib/brevox/brevox.dll", true},
        {"usr/lib/brevox/brevox-convert", true},
        {"usr/share/brevox/frm_convert.json", false},
        {"usr/share/brevox/pictures/banner.png", false},
        {"usr/share/brevox/pictures/brevox.png", false},
        {"usr/share/brevox/help/usage.html", false},
        {"usr/share/brevox/help/licence.html", false},
        {"usr/share/doc/brevox/copyright", false},
        {"usr/share/doc/brevox/changelog.gz", false},
        {"usr/share/applications/org.brevox.Brevox.desktop", false},
        {"usr/share/metainfo/org.brevox.Brevox.metainfo.xml", false},
    };
    for (const Expected& file : files) {
        const QFileInfo info(inRoot(QString::fromLatin1(file.path)));
        EXPECT_TRUE(info.isFile()) << file.path;
        EXPECT_EQ(info.isExecutable(), file.executable) << file.path;
    }
    EXPECT_EQ(QDir(inRoot(QStringLiteral("usr/lib/brevox")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"brevox", "brevox-convert", "brevox.dll"}));
}

// The unpacked tree, wherever it lies, is an installed copy that finds its data under share.
TEST_F(PackageTest, TheUnpackedProgramFolderIsAnInstalledLayout) {
    const output_folder::ProgramLayout layout =
        output_folder::programLayout(inRoot(QStringLiteral("usr/lib/brevox")));
    EXPECT_TRUE(layout.installed);
    EXPECT_EQ(layout.definitionFile, inRoot(QStringLiteral("usr/share/brevox/frm_convert.json")));
    EXPECT_TRUE(QFileInfo(layout.definitionFile).isFile());
    EXPECT_TRUE(QFileInfo(QDir(layout.helpFolder).filePath(QStringLiteral("usage.html"))).isFile());
}

// The window program started from an unpacked copy whose definition was taken away: the message
// names where it looked.
TEST_F(PackageTest, TheUnpackedWindowProgramReadsItsDefinitionUnderShare) {
    const QString root = s_work->filePath(QStringLiteral("without definition"));
    ASSERT_EQ(run(QStringLiteral("dpkg-deb"), {"-x", s_package, root}).exitCode, 0);
    const QString definition = root + QStringLiteral("/usr/share/brevox/frm_convert.json");
    ASSERT_TRUE(QFile::remove(definition));
    QProcess window;
    window.setProcessEnvironment(userEnvironment());
    window.start(root + QStringLiteral("/usr/bin/brevox"), {});
    ASSERT_TRUE(window.waitForFinished(60000));
    EXPECT_EQ(window.exitCode(), 1);
    const QString said = QString::fromUtf8(window.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("窗口定义：") + definition)) << said.toStdString();
}

TEST_F(PackageTest, DescriptionSaysWhatThePackageHoldsWrappedAsDebianShowsIt) {
    const QStringList lines = controlField("Description").split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("audio and video converter with a Chinese interface"));
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(line.startsWith(QLatin1Char(' '))) << line.toStdString();
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
    const QString body = lines.mid(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(body.contains(QStringLiteral("brevox, the window program"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("brevox-convert, the batch converter")))
        << body.toStdString();
}

// What the package description and the AppStream data (in both its languages) say the program
// converts to: as many classic presets and presets for today's players as the program has, and
// the format each of today's presets makes.
TEST_F(PackageTest, DescriptionsCountAndNameThePresetsTheProgramHas) {
    QFile metainfoFile(inRoot(QStringLiteral("usr/share/metainfo/org.brevox.Brevox.metainfo.xml")));
    ASSERT_TRUE(metainfoFile.open(QIODevice::ReadOnly));
    const QString metainfo = QString::fromUtf8(metainfoFile.readAll()).simplified();
    const QString description = controlField("Description").simplified();
    const QString listed = QString::number(presets::listedPresets().size());
    const QString added = QString::number(presets::addedPresets().size());
    for (const QString& said : {listed + QStringLiteral(" classic output presets"),
                                added + QStringLiteral(" presets for today's players")}) {
        EXPECT_TRUE(description.contains(said)) << said.toStdString();
        EXPECT_TRUE(metainfo.contains(said)) << said.toStdString();
    }
    for (const QString& said :
         {listed + QStringLiteral(" 种经典输出格式"), added + QStringLiteral(" 种新式格式")})
        EXPECT_TRUE(metainfo.contains(said)) << said.toStdString();
    for (const presets::Preset& preset : presets::addedPresets()) {
        const QString format =
            QString::fromUtf8(preset.name.data(), static_cast<qsizetype>(preset.name.size()))
                .section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(description.contains(format)) << format.toStdString();
        // Once in the Chinese description and once in the English one.
        EXPECT_GE(metainfo.count(format), 2) << format.toStdString();
    }
}

// The help page on formats has a row for every preset of the window's list, in list order.
TEST_F(PackageTest, TheFormatsHelpPageHasARowForEveryPresetOfTheList) {
    QFile page(inRoot(QStringLiteral(BREVOX_HELP_PAGES "/presets.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    qsizetype previous = -1;
    int number = 0;
    for (const auto& presetsOfAKind : {presets::listedPresets(), presets::addedPresets()})
        for (const presets::Preset& preset : presetsOfAKind) {
            const QString row =
                QStringLiteral("<tr><td>%1</td><td>%2</td>")
                    .arg(++number)
                    .arg(QString::fromUtf8(preset.name.data(),
                                           static_cast<qsizetype>(preset.name.size())));
            const qsizetype at = html.indexOf(row);
            EXPECT_GT(at, previous) << row.toStdString();
            previous = std::max(previous, at);
        }
}

// The copyright file read by python3-debian's strict parser of Debian's machine-readable
// format: the licence that covers each kind of the project's files, and every licence's text.
TEST_F(PackageTest, CopyrightIsMachineReadableAndNamesEachLicence) {
    const char* const reader = R"py(
import sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)
print(copyright.header.format)
texts = {p.license.synopsis for p in copyright.all_license_paragraphs() if p.license.text}
for paragraph in copyright.all_files_paragraphs():
    if not paragraph.license.text and paragraph.license.synopsis not in texts:
        print("no text for", paragraph.license.synopsis)
for name in sys.argv[2:]:
    print(name, copyright.find_files_paragraph(name).license.synopsis)
)py";
    const Finished read =
        run(QStringLiteral("/usr/bin/python3"),
            {"-c", reader, inRoot(QStringLiteral("usr/share/doc/brevox/copyright")),
             "main_window/frm_convert.cpp", "tool/main.cpp", "common/tool_protocol/lines.h",
             "tests/support/private_desktop.py", "resources/pictures/banner.png",
             "resources/fonts/window-scale-1.png", "packaging/icons/48.png",
             "packaging/org.brevox.Brevox.metainfo.xml"});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(
        QString::fromUtf8(read.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        QStringList(
            {"https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
             "main_window/frm_convert.cpp GPL-2+", "tool/main.cpp GPL-2+",
             "common/tool_protocol/lines.h GPL-2+", "tests/support/private_desktop.py GPL-2+",
             "resources/pictures/banner.png GPL-2+", "resources/fonts/window-scale-1.png GPL-2+",
             "packaging/icons/48.png GPL-2+", "packaging/org.brevox.Brevox.metainfo.xml CC0-1.0"}));
}

// The copyright file against the source tree: each of its patterns still matches a file (a
// folder renamed or moved leaves none), and the paragraph of the font pictures names every
// font that resources/fonts/README.md compares, with its licence.
TEST_F(PackageTest, CopyrightFitsTheSourceTree) {
    const char* const reader = R"py(
import fnmatch, os, re, sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)
source = sys.argv[2]
files = []
for folder, folders, names in os.walk(source):
    folders[:] = [name for name in folders if name != ".git"
                  and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))]
    files += [os.path.relpath(os.path.join(folder, name), source) for name in names]
for paragraph in copyright.all_files_paragraphs():
    for pattern in paragraph.files:
        if not any(fnmatch.fnmatchcase(name, pattern) for name in files):
            print("matches nothing:", pattern)
with open(os.path.join(source, "resources/fonts/README.md"), encoding="utf-8") as readme:
    compared = re.findall(r"^\| [^|]*\(`([a-z0-9.+-]+)`", readme.read(), re.M)
pictures = copyright.find_files_paragraph("resources/fonts/comparison.png")
print(len(compared), "fonts compared")
for package in compared:
    if not re.search(r"\(" + re.escape(package) + r"\)", pictures.comment or ""):
        print("not named:", package)
)py";
    const Finished read =
        run(QStringLiteral("/usr/bin/python3"),
            {"-c", reader, inRoot(QStringLiteral("usr/share/doc/brevox/copyright")),
             QStringLiteral(BREVOX_SOURCE_DIR)});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(read.output).trimmed(), QStringLiteral("6 fonts compared"));
}

// The changelog as dpkg reads it: this package's name, version and maintainer.
TEST_F(PackageTest, ChangelogIsInDebiansFormatForThisVersion) {
    const QString changelog = unpackedChangelog();
    ASSERT_FALSE(changelog.isEmpty());
    struct Field {
        const char* changelogField;
        const char* controlField;
    };
    for (const Field& field : {Field{"Source", "Package"}, Field{"Version", "Version"},
                               Field{"Maintainer", "Maintainer"}}) {
        const Finished parsed = run(QStringLiteral("dpkg-parsechangelog"),
                                    {"--file", changelog, "--show-field", field.changelogField});
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(parsed.output).trimmed(), controlField(field.controlField))
            << field.changelogField;
    }
}

// Every member of the package, and every file in its two archives, is dated at the release in
// the changelog (or at SOURCE_DATE_EPOCH when the packer gave one), never at the time it was
// built.
TEST_F(PackageTest, EveryFileCarriesTheReleaseDate) {
    const char* const reader = R"py(
import io, subprocess, sys, tarfile
with open(sys.argv[1], "rb") as deb:
    archive = deb.read()
times = set()
offset = 8
while offset < len(archive):
    header = archive[offset:offset + 60]
    size = int(header[48:58])
    times.add(int(header[16:28]))
    offset += 60 + size + size % 2
for part in ("--ctrl-tarfile", "--fsys-tarfile"):
    tar = subprocess.run(["dpkg-deb", part, sys.argv[1]], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(tar)) as members:
        times.update(int(member.mtime) for member in members)
print(" ".join(str(time) for time in sorted(times)))
)py";
    QString release = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    if (release.isEmpty()) {
        const QString changelog = unpackedChangelog();
        ASSERT_FALSE(changelog.isEmpty());
        release = QString::fromUtf8(run(QStringLiteral("dpkg-parsechangelog"),
                                        {"--file", changelog, "--show-field", "Timestamp"})
                                        .output)
                      .trimmed();
    }
    const Finished read = run(QStringLiteral("/usr/bin/python3"), {"-c", reader, s_package});
    ASSERT_EQ(read.exitCode, 0) << read.output.toStdString();
    EXPECT_EQ(QString::fromUtf8(read.output).trimmed(), release);
}

// Packed once more from the same build, later and into another folder: the same bytes.
TEST_F(PackageTest, PackingAgainGivesTheSameBytes) {
    const QString again = s_work->filePath(QStringLiteral("packed again"));
    const Finished packed = run(QStringLiteral(BREVOX_CPACK),
                                {"-G", "DEB", "--config", BREVOX_CPACK_CONFIG, "-B", again});
    ASSERT_EQ(packed.exitCode, 0) << packed.output.toStdString();
    QFile first(s_package);
    QFile second(again + QLatin1Char('/') + QFileInfo(s_package).fileName());
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly)) << second.fileName().toStdString();
    EXPECT_TRUE(first.readAll() == second.readAll());
}

// The program's own licence in the AppStream data and the help page, the full text in LICENSE.
TEST_F(PackageTest, TheProgramsOwnLicenceIsSaid) {
    const auto text = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QString::fromUtf8(file.readAll());
    };
    EXPECT_TRUE(
        text(inRoot(QStringLiteral("usr/share/metainfo/org.brevox.Brevox.metainfo.xml")))
            .contains(QStringLiteral("<project_license>GPL-2.0-or-later</project_license>")));
    EXPECT_TRUE(text(inRoot(QStringLiteral(BREVOX_HELP_PAGES "/licence.html")))
                    .contains(QStringLiteral("GNU 通用公共许可证（GNU GPL）第 2 版")));
    const QString gpl2 = text(QStringLiteral("/usr/share/common-licenses/GPL-2"));
    ASSERT_FALSE(gpl2.isEmpty());
    EXPECT_TRUE(text(QStringLiteral(BREVOX_SOURCE_DIR "/LICENSE")).endsWith(gpl2));
}

// lintian, as pedantic as it gets and with its informational tags, finds nothing to say but
// that the help pages lie outside /usr/share/doc: they are the window's data, opened from its
// data folder like its pictures (a minimal system leaves /usr/share/doc out). No override.
TEST_F(PackageTest, LintianFindsNothingButTheHelpPagesOutsideTheDocumentationFolder) {
    const Finished checked = run(QStringLiteral("lintian"),
                                 {"--pedantic", "--info", "--tag-display-limit", "0", s_package});
    EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
    QStringList complaints;
    for (const QString& line : QString::fromUtf8(checked.output).split(QLatin1Char('\n'))) {
        // Tags are "E: ", "W: ", "I: ", "P: ", "X: " lines; "N: " lines explain them.
        const bool tag = line.size() > 3 && line.at(1) == QLatin1Char(':') &&
                         QStringLiteral("EWIPX").contains(line.at(0));
        const bool helpPage =
            line.startsWith(QLatin1String("I: brevox: package-contains-documentation-outside-"
                                          "usr-share-doc [usr/share/brevox/help/"));
        if (tag && !helpPage)
            complaints << line;
    }
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join(QLatin1Char('\n')).toStdString();
}

// Debian's hardening in every program: the tool parses untrusted media.
TEST_F(PackageTest, EveryProgramIsHardened) {
    for (const char* program :
         {"usr/lib/brevox/brevox", "usr/lib/brevox/brevox.dll", "usr/lib/brevox/brevox-convert"}) {
        SCOPED_TRACE(program);
        const QString file = inRoot(QString::fromLatin1(program));
        // PIE, stack protector, fortified functions, read-only relocations, immediate binding.
        // Control-flow protection is looked for below: Debian 12's C start files carry no
        // IBT/SHSTK marking, so the linker rightly leaves it off the whole program.
        const Finished checked = run(QStringLiteral("hardening-check"), {"--nocfprotection", file});
        EXPECT_EQ(checked.exitCode, 0) << checked.output.toStdString();
        // Our own code, compiled with -fcf-protection, enters its functions through ENDBR64.
        const Finished code =
            run(QStringLiteral("objdump"), {"--disassemble", "--no-show-raw-insn", file});
        ASSERT_EQ(code.exitCode, 0) << code.output.left(2000).toStdString();
        EXPECT_GT(code.output.count("endbr64"), 100);
    }
    // Stack clash protection, which Debian 12's hardening-check does not look for: the tool's
    // frames larger than a page are probed page by page as the stack grows.
    const Finished tool =
        run(QStringLiteral("objdump"), {"--disassemble", "--no-show-raw-insn",
                                        inRoot(QStringLiteral("usr/lib/brevox/brevox.dll"))});
    ASSERT_EQ(tool.exitCode, 0) << tool.output.left(2000).toStdString();
    static const QRegularExpression probe(QStringLiteral("\\sorq?\\s+\\$0x0,[^\\n]*\\(%rsp"));
    EXPECT_GT(QString::fromLatin1(tool.output).count(probe), 0);
}

// The manual pages as man shows them, with its warnings on: not one warning, and the window's
// page names the two folders the package installs its parts into.
TEST_F(PackageTest, ManualPagesShowWithoutWarningsAndNameTheInstalledFolders) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    for (const char* page : {"brevox.1.gz", "brevox-convert.1.gz"}) {
        SCOPED_TRACE(page);
        QProcess man;
        man.setProcessEnvironment(environment);
        man.start(QStringLiteral("man"),
                  {"--warnings", "--local-file",
                   inRoot(QStringLiteral("usr/share/man/man1/") + QLatin1String(page))});
        ASSERT_TRUE(man.waitForFinished(60000));
        EXPECT_EQ(man.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(man.readAllStandardError()), QString());
        const QString shown = QString::fromUtf8(man.readAllStandardOutput());
        EXPECT_TRUE(shown.contains(QString::fromLatin1(page).section(QLatin1Char('.'), 0, 0)));
        if (QLatin1String(page) == QLatin1String("brevox.1.gz"))
            for (const char* folder : {"/usr/lib/brevox/", "/usr/share/brevox/"}) {
                EXPECT_TRUE(shown.contains(QLatin1String(folder))) << folder;
                EXPECT_TRUE(QFileInfo(inRoot(QLatin1String(folder).mid(1))).isDir()) << folder;
            }
    }
}

TEST_F(PackageTest, TheCommandsOnPathLinkIntoTheProgramFolder) {
    for (const char* program : {"brevox", "brevox-convert"}) {
        const QFileInfo link(inRoot(QStringLiteral("usr/bin/") + QLatin1String(program)));
        ASSERT_TRUE(link.isSymLink()) << program;
        EXPECT_EQ(link.symLinkTarget(),
                  inRoot(QStringLiteral("usr/lib/brevox/") + QLatin1String(program)));
        EXPECT_TRUE(QFileInfo(link.symLinkTarget()).isExecutable());
    }
}

TEST_F(PackageTest, IconsComeInTheUsualSizes) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon = inRoot(
            QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/org.brevox.Brevox.png").arg(size));
        EXPECT_EQ(QImageReader(icon).size(), QSize(size, size)) << icon.toStdString();
    }
}

TEST_F(PackageTest, DependenciesComeFromTheProgramsLibrariesAndTheFonts) {
    const QString depends = controlField("Depends");
    for (const char* needed :
         {"libavcodec", "libavformat", "libavfilter", "libqt6widgets6", "libopencore-amrnb0",
          "fonts-arphic-uming", "fonts-dejavu-core", "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(needed)))
            << needed << " in " << depends.toStdString();
    // Debian lets no package depend on an X font package; the window's bitmap face is
    // recommended (installed by default), and without it the window draws with AR PL UMing.
    EXPECT_FALSE(depends.contains(QStringLiteral("xfonts-wqy"))) << depends.toStdString();
    EXPECT_TRUE(controlField("Recommends").contains(QStringLiteral("xfonts-wqy")));
    // What only the build and the tests use stays out: the installed programs start none of it.
    QStringList named;
    for (const QString& entry :
         (depends + QLatin1Char(',') + controlField("Recommends")).split(QLatin1Char(',')))
        named << entry.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* testOnly : {"xvfb", "openbox", "at-spi2-core", "python3-pyatspi", "ffmpeg",
                                 "lintian", "devscripts", "python3-debian", "scdoc", "xauth"})
        EXPECT_FALSE(named.contains(QLatin1String(testOnly))) << testOnly;
    for (const QString& package : named)
        EXPECT_FALSE(package.endsWith(QLatin1String("-dev"))) << package.toStdString();
    EXPECT_EQ(controlField("Package"), QStringLiteral("brevox"));
    EXPECT_EQ(
        controlField("Architecture"),
        QString::fromUtf8(run(QStringLiteral("dpkg"), {"--print-architecture"}).output).trimmed());
}

TEST_F(PackageTest, DesktopEntryAndMetainfoPassTheirValidators) {
    const Finished desktop =
        run(QStringLiteral("desktop-file-validate"),
            {inRoot(QStringLiteral("usr/share/applications/org.brevox.Brevox.desktop"))});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    EXPECT_TRUE(desktop.output.trimmed().isEmpty()) << desktop.output.toStdString();
    const Finished metainfo =
        run(QStringLiteral("appstreamcli"),
            {"validate", "--no-net",
             inRoot(QStringLiteral("usr/share/metainfo/org.brevox.Brevox.metainfo.xml"))});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

TEST_F(PackageTest, DesktopEntryOffersTheWindowForTheMediaTypesTheToolReads) {
    const QMap<QString, QString> entry =
        desktopEntry(inRoot(QStringLiteral("usr/share/applications/org.brevox.Brevox.desktop")));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), main_window::ProgramTitle);
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("brevox %F"));
    EXPECT_TRUE(entry.value(QStringLiteral("Categories"))
                    .split(QLatin1Char(';'))
                    .contains(QStringLiteral("AudioVideo")));
    const QSet<QString> offered = offeredTypes(entry);
    const QSet<QString> expected = mediaTypesTheToolReads();
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(sorted(offered), sorted(expected));
}

TEST_F(PackageTest, ToolConvertsFromTheUnpackedProgramFolder) {
    const QString source = s_work->filePath(QStringLiteral("歌 1.wav"));
    const Finished made =
        run(QStringLiteral("ffmpeg"),
            {"-v", "error", "-y", "-f", "lavfi", "-i",
             "sine=frequency=440:sample_rate=44100:duration=1", "-ac", "2", source});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    const QString destination = s_work->filePath(QStringLiteral("歌 1.mp3"));
    const Finished converted = run(inRoot(QStringLiteral("usr/lib/brevox/brevox.dll")),
                                   {"-i", source, "-y", "-f", "mp3", "-acodec", "mp3", "-ab", "128",
                                    "-ar", "44100", "-ac", "2", destination});
    ASSERT_EQ(converted.exitCode, 0) << converted.output.toStdString();
    const Finished probed = run(QStringLiteral("ffprobe"),
                                {"-v", "error", "-show_entries", "stream=codec_name,channels",
                                 "-of", "csv=p=0", destination});
    EXPECT_EQ(QString::fromUtf8(probed.output).trimmed(), QStringLiteral("mp3,2"));
}

// The batch converter started through its link on PATH finds the tool in the program folder.
TEST_F(PackageTest, TheBatchConverterOnPathConvertsWithTheUnpackedTool) {
    const QString source = s_work->filePath(QStringLiteral("歌 2.wav"));
    const Finished made =
        run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                       "sine=frequency=440:sample_rate=44100:duration=1", source});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    const QString output = s_work->filePath(QStringLiteral("结果"));
    const Finished converted = run(inRoot(QStringLiteral("usr/bin/brevox-convert")),
                                   {"--preset", "WAVE (WAV)", "--output", output, source});
    ASSERT_EQ(converted.exitCode, 0) << converted.output.toStdString();
    const Finished probed =
        run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name", "-of",
                                        "csv=p=0", output + QStringLiteral("/歌 2.wav")});
    EXPECT_EQ(QString::fromUtf8(probed.output).trimmed(), QStringLiteral("pcm_s16le"));
}

// Installed with dpkg into a root of its own, run by this user (root in a test run as root,
// where every folder is writable), then purged: the results went to the user's videos folder
// and nothing of the package is left behind.
TEST_F(PackageTest, AnInstalledCopyWritesIntoTheVideosFolderAndPurgeLeavesNothing) {
    const QString root = s_work->filePath(QStringLiteral("installed root"));
    const QString admin = root + QStringLiteral("/var/lib/dpkg");
    for (const char* folder : {"info", "updates", "triggers"})
        ASSERT_TRUE(QDir(admin).mkpath(QString::fromLatin1(folder)));
    QFile status(admin + QStringLiteral("/status"));
    ASSERT_TRUE(status.open(QIODevice::WriteOnly));
    status.close();
    // The libraries and fonts it depends on are the machine's own, not in this root.
    const QStringList dpkg = {"--force-not-root", "--force-depends",   "--force-script-chrootless",
                              "--log=/dev/null",  "--instdir=" + root, "--admindir=" + admin};
    const Finished installed =
        run(QStringLiteral("dpkg"), dpkg + QStringList{"--install", s_package});
    ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();

    const QString source = s_work->filePath(QStringLiteral("歌 3.wav"));
    const Finished made =
        run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                       "sine=frequency=440:sample_rate=44100:duration=1", source});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    const Finished converted = run(root + QStringLiteral("/usr/bin/brevox-convert"),
                                   {"--preset", "WAVE (WAV)", source}, userEnvironment());
    EXPECT_EQ(converted.exitCode, 0) << converted.output.toStdString();
    EXPECT_TRUE(QFileInfo(videosMedia() + QStringLiteral("/歌 3.wav")).isFile());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/usr/lib/brevox/Media")));

    const Finished purged = run(QStringLiteral("dpkg"), dpkg + QStringList{"--purge", "brevox"});
    ASSERT_EQ(purged.exitCode, 0) << purged.output.toStdString();
    QStringList left;
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString entry = QDir(root).relativeFilePath(entries.next());
        if (!entry.startsWith(QLatin1String("var")))
            left << entry;
    }
    EXPECT_EQ(left, QStringList{});
}

} // namespace
