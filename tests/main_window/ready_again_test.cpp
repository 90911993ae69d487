// After a run has ended, another preset makes the same file ready again, and a file that
// becomes ready starts with a clean status.
#include "window_fixture.h"

#include <fstream>

namespace main_window_test {
namespace {

struct EndCase {
    const char* name;
    bool media;            // a real sound file, or bytes that are no media
    bool stop;             // stopped by the user as soon as it runs (a ten-minute sound)
    const char* endStatus; // how the status begins once the run has ended
};

class ReadyAgainTest : public WindowFixture, public testing::WithParamInterface<EndCase> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        installTool();
        openWindow();
    }

    QString source() {
        const QString file = inTop(QStringLiteral("声音.wav"));
        if (GetParam().media)
            runCommand(QStringLiteral("ffmpeg"),
                       {"-v", "error", "-y", "-f", "lavfi", "-i",
                        QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1")
                            .arg(GetParam().stop ? 600 : 1),
                        "-ac", "2", file});
        else
            std::ofstream(file.toStdString()) << "this is no media file";
        return file;
    }

    void runToTheEnd() {
        m_window->cmdConvertVideo_Click();
        if (GetParam().stop) {
            ASSERT_TRUE(m_window->engine().running());
            m_window->cmdConvertStop_Click();
        }
        ASSERT_TRUE(waitUntil([&] {
            return !m_window->engine().running() && !m_window->cmdConvertStop().isEnabled();
        }));
    }
};

TEST_P(ReadyAgainTest, AnotherPresetMakesTheSameFileReady) {
    const QString file = source();
    choose(file);
    selectPreset(QStringLiteral("WAVE (WAV)"));
    runToTheEnd();
    EXPECT_EQ(look(), FinishedLook);
    EXPECT_TRUE(status().startsWith(QString::fromUtf8(GetParam().endStatus)))
        << status().toStdString();

    selectPreset(QStringLiteral("MPEG Layer-3 (MP3 128K)"));
    EXPECT_EQ(look(), FileChosenLook);
    EXPECT_EQ(m_window->sourcePath(), file);
    EXPECT_EQ(m_window->txtFile().text(), file);
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(m_window->lblStatus().toolTip().isEmpty());

    // The second run takes the new preset.
    runToTheEnd();
    EXPECT_TRUE(QString::fromStdString(m_window->engine().commandLine())
                    .endsWith(mediaFolder() + QStringLiteral("/声音.mp3\"")));
    // Choosing a file clears the status too.
    choose(file);
    EXPECT_TRUE(status().isEmpty());
    EXPECT_EQ(look(), FileChosenLook);
}

INSTANTIATE_TEST_SUITE_P(Ends, ReadyAgainTest,
                         testing::Values(EndCase{"Done", true, false, "解码完成"},
                                         EndCase{"Stopped", true, true, "已停止解码"},
                                         EndCase{"Failed", false, false, "解码失败"}),
                         [](const auto& endCase) { return std::string(endCase.param.name); });

} // namespace
} // namespace main_window_test
