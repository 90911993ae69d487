// The command line of brevox-convert, read into a request or a usage error.
#include "cli/batch_arguments.h"

#include <gtest/gtest.h>

namespace {

using cli::Action;
using cli::parseArguments;

constexpr int DefaultJobs = 3;

QByteArrayList split(const char* arguments) {
    QByteArrayList parts = QByteArray(arguments).split('|');
    parts.removeAll(QByteArray());
    return parts;
}

struct Accepted {
    const char* arguments; // separated by '|'
    Action action;
    const char* preset;
    const char* output;
    int jobs;
    bool overwrite;
    const char* files; // separated by '|'
    bool stretch = false;
};

class AcceptedArguments : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedArguments, GiveTheirRequest) {
    const Accepted& c = GetParam();
    const cli::ParsedArguments parsed = parseArguments(split(c.arguments), DefaultJobs);
    ASSERT_TRUE(parsed.usageError.isEmpty()) << parsed.usageError.toStdString();
    EXPECT_EQ(parsed.action, c.action);
    if (c.action != Action::Convert)
        return;
    EXPECT_EQ(parsed.batch.presetName, QString::fromUtf8(c.preset));
    EXPECT_EQ(parsed.batch.outputFolder, QByteArray(c.output));
    EXPECT_EQ(parsed.batch.jobs, c.jobs);
    EXPECT_EQ(parsed.batch.overwrite, c.overwrite);
    EXPECT_EQ(parsed.batch.files, split(c.files));
    EXPECT_EQ(parsed.batch.stretch, c.stretch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedArguments,
    testing::Values(Accepted{"--preset|WAVE (WAV)|a.mp3", Action::Convert, "WAVE (WAV)", "",
                             DefaultJobs, false, "a.mp3"},
                    Accepted{"a.mp3|--preset=flv (flash live video)|b 2.avi", Action::Convert,
                             "flv (flash live video)", "", DefaultJobs, false, "a.mp3|b 2.avi"},
                    Accepted{"--jobs|2|--output|/tmp/出|--overwrite|--preset|Custom Format|歌.wav",
                             Action::Convert, "Custom Format", "/tmp/出", 2, true, "歌.wav"},
                    Accepted{"--jobs=1|--output=o|--preset=x|--|--help|-o.wav", Action::Convert,
                             "x", "o", 1, false, "--help|-o.wav"},
                    Accepted{"--preset|x|-|y", Action::Convert, "x", "", DefaultJobs, false, "-|y"},
                    Accepted{"--stretch|--preset|x|a.mov", Action::Convert, "x", "", DefaultJobs,
                             false, "a.mov", true},
                    Accepted{"--list-presets", Action::ListPresets, "", "", 0, false, ""},
                    Accepted{"--preset|x|--help", Action::Help, "", "", 0, false, ""},
                    Accepted{"-h", Action::Help, "", "", 0, false, ""},
                    Accepted{"--version|--bogus", Action::Version, "", "", 0, false, ""}));

struct Refused {
    const char* arguments;
    const char* reasonPart;
};

class RefusedArguments : public testing::TestWithParam<Refused> {};

TEST_P(RefusedArguments, SayWhatIsWrong) {
    const cli::ParsedArguments parsed = parseArguments(split(GetParam().arguments), DefaultJobs);
    EXPECT_TRUE(parsed.usageError.contains(QString::fromUtf8(GetParam().reasonPart)))
        << parsed.usageError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedArguments,
                         testing::Values(Refused{"", "--preset"}, Refused{"a.wav", "--preset"},
                                         Refused{"--preset|x", "没有给出要转换的文件"},
                                         Refused{"--preset", "--preset 需要"},
                                         Refused{"--preset|x|--preset|y|a", "只能给出一次"},
                                         Refused{"--preset|x|--jobs|0|a", "--jobs"},
                                         Refused{"--preset|x|--jobs|two|a", "--jobs"},
                                         Refused{"--preset|x|--jobs|257|a", "--jobs"},
                                         Refused{"--preset|x|a|--jobs", "--jobs"},
                                         Refused{"--preset|x|--output=|a", "--output"},
                                         Refused{"--preset|x|--presets|a", "未知选项: --presets"},
                                         Refused{"--preset|x|-j|2|a", "未知选项: -j"}));

} // namespace
