// The program started with a window definition it cannot build its window from: it says why and
// ends with a failure status instead of aborting silently.
#include "window_fixture.h"

#include <QProcessEnvironment>

#include <optional>

namespace main_window_test {
namespace {

// One broken-definition case: the test name, what to write as the definition, and the text the
// error message must contain.
struct BrokenDefinition {
    const char* name;
    std::optional<const char*> content; // none: no definition at all
    const char* reason;                 // what the message says about it
};

// Covers a missing file, text that is not JSON, a control inside an undeclared container, a
// definition without required controls, and a saved property of the wrong type.
const BrokenDefinition BrokenDefinitions[] = {
    {"Missing", std::nullopt, "找不到此文件"},
    {"NotJson", "{ \"name\": ", "window definition: "},
    {"ControlOutsideAnyContainer",
     R"({"controls": [{"name": "txtFile", "type": "TextBox", "container": "fraNowhere"}]})",
     "txtFile lies in fraNowhere, which is not declared before it"},
    {"WithoutItsControls", R"({"name": "frmConvert", "controls": []})",
     "the window definition lacks lblStatus"},
    {"SavedValueOfTheWrongKind",
     R"({"controls": [{"name": "cmdConvertFile", "type": "ShapeButton",
                       "properties": {"ButtonStyle": "round"}}]})",
     "Type mismatch at saved key \"ButtonStyle\""},
};

class ProgramStart : public testing::TestWithParam<BrokenDefinition> {};

TEST_P(ProgramStart, ABrokenDefinitionIsSaidAndEndsTheProgramWithFailure) {
    application();
    QTemporaryDir top;
    ASSERT_TRUE(top.isValid());
    // The program looks for its definition beside itself, so it runs from a folder of its own.
    const QDir folder(top.path());
    const QString program = folder.filePath(QStringLiteral("brevox"));
    // The program is copied into the temporary folder, so the definition it finds beside itself is
    // only the one this test writes.
    ASSERT_TRUE(QFile::copy(QStringLiteral(BREVOX_PROGRAM), program));
    // The permissions are set explicitly so the copy can be run by its owner.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    const QString definition = folder.filePath(QStringLiteral("resources/frm_convert.json"));
    // The Missing case has no content, so no resources folder or definition file is made.
    if (const auto content = GetParam().content) {
        ASSERT_TRUE(folder.mkpath(QStringLiteral("resources")));
        QFile file(definition);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*content);
    }

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display. HOME and XDG_CONFIG_HOME
    // point into the temporary folder, so settings it looks up or saves stay apart from the
    // user's.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    run.setProcessEnvironment(environment);
    run.start(program, {});
    // A one-minute limit turns a program that hangs into a failed test instead of a blocked one.
    ASSERT_TRUE(run.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    // A normal exit with code 1 shows the program reported the failure and ended, rather than
    // crashing.
    EXPECT_EQ(run.exitCode(), 1);
    const QString said = QString::fromUtf8(run.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("程序窗口无法打开，窗口定义缺失或已损坏。")))
        << said.toStdString();
    // The message must name the full path of the definition it tried, and give the case's reason
    // after the reason heading.
    EXPECT_TRUE(said.contains(QStringLiteral("窗口定义：") + definition)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("原因：")) &&
                said.contains(QString::fromUtf8(GetParam().reason)))
        << said.toStdString();
}

// Each instance takes its case's name, so a failure names the broken definition.
INSTANTIATE_TEST_SUITE_P(Definitions, ProgramStart, ::testing::ValuesIn(BrokenDefinitions),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace main_window_test
