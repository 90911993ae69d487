// The command line of brevox-convert, read into a request or a usage error.
#include "cli/batch_arguments.h"

#include <gtest/gtest.h>

namespace {

using cli::Action;
using cli::parseArguments;

// Passed to every parseArguments call as the jobs default. Convert rows without --jobs expect
// exactly 3, which differs from the explicit 1, 2 and 4 used elsewhere, so a row shows whether its
// option was read or the default was kept.
constexpr int DefaultJobs = 3;

// Splits '|'-separated text into arguments and drops empty pieces. So "" gives no arguments at
// all, which the first refused row depends on, and an empty files field gives an empty list. An
// empty argument cannot be written this way, so empty values are tested in the joined form, such
// as "--output=".
QByteArrayList split(const char* arguments) {
    QByteArrayList parts = QByteArray(arguments).split('|');
    parts.removeAll(QByteArray());
    return parts;
}

// One accepted command line with the request it must produce. stretch defaults to false, so only
// the row that passes --stretch names it.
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

// The usage error is asserted empty before anything else, so a refused line stops the row with its
// message printed. Batch fields are compared only for Convert, so the preset, output and jobs
// values of the help, version and list rows are not read.
TEST_P(AcceptedArguments, GiveTheirRequest) {
    const Accepted& c = GetParam();
    const cli::ParsedArguments parsed = parseArguments(split(c.arguments), DefaultJobs);
    ASSERT_TRUE(parsed.usageError.isEmpty()) << parsed.usageError.toStdString();
    EXPECT_EQ(parsed.action, c.action);
    if (c.action != Action::Convert)
        return;
    EXPECT_EQ(parsed.batch.presetName, QString::fromUtf8(c.preset));
    // The output folder is compared as bytes, so "/tmp/出" must reach the request as its UTF-8
    // bytes unchanged. The preset name is compared as text decoded from UTF-8.
    EXPECT_EQ(parsed.batch.outputFolder, QByteArray(c.output));
    EXPECT_EQ(parsed.batch.jobs, c.jobs);
    EXPECT_EQ(parsed.batch.overwrite, c.overwrite);
    EXPECT_EQ(parsed.batch.files, split(c.files));
    EXPECT_EQ(parsed.batch.stretch, c.stretch);
}

// These rows show the following. A preset name with spaces can be a separate word or follow '='.
// Files may come before the options. After "--", "--help" and "-o.wav" are files. A lone "-" is a
// file. --help after a complete request still yields Help. --version wins even beside the unknown
// "--bogus".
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

// Short options, values joined to their letter, flags together, file lists.
struct Habit {
    const char* arguments; // separated by '|'
    const char* preset;
    const char* output;
    int jobs;
    bool overwrite;
    bool quiet;
    // Split like files, in order, so "-" stays a name. The second row expects "-|more".
    const char* lists; // separated by '|'
    bool nulSeparated;
    const char* keepFoldersBase;
    const char* files; // separated by '|'
};

class HabitArguments : public testing::TestWithParam<Habit> {};

// Every habit row must parse to Convert, so the action is asserted before the batch fields.
TEST_P(HabitArguments, GiveTheirRequest) {
    const Habit& c = GetParam();
    const cli::ParsedArguments parsed = parseArguments(split(c.arguments), DefaultJobs);
    ASSERT_TRUE(parsed.usageError.isEmpty()) << parsed.usageError.toStdString();
    ASSERT_EQ(parsed.action, Action::Convert);
    EXPECT_EQ(parsed.batch.presetName, QString::fromUtf8(c.preset));
    EXPECT_EQ(parsed.batch.outputFolder, QByteArray(c.output));
    EXPECT_EQ(parsed.batch.jobs, c.jobs);
    EXPECT_EQ(parsed.batch.overwrite, c.overwrite);
    EXPECT_EQ(parsed.batch.quiet, c.quiet);
    EXPECT_EQ(parsed.batch.lists, split(c.lists));
    EXPECT_EQ(parsed.batch.nulSeparated, c.nulSeparated);
    EXPECT_EQ(parsed.batch.keepFoldersBase, QByteArray(c.keepFoldersBase));
    EXPECT_EQ(parsed.batch.files, split(c.files));
}

// "-yq0pMP3" sets overwrite, quiet and null, then takes the rest of the word, "MP3", as the value
// of p. With --files-from and no file names, no "no files" error is raised. After "--", "-q" and
// "-p" are files, and quiet still comes from the earlier --quiet.
INSTANTIATE_TEST_SUITE_P(
    Cases, HabitArguments,
    testing::Values(Habit{"-p|WAVE (WAV)|-o|out|-j|4|-y|-q|a.wav", "WAVE (WAV)", "out", 4, true,
                          true, "", false, "", "a.wav"},
                    Habit{"-pWAVE (WAV)|-oout|-j2|a.wav", "WAVE (WAV)", "out", 2, false, false, "",
                          false, "", "a.wav"},
                    Habit{"-yq0pMP3|b.wav", "MP3", "", DefaultJobs, true, true, "", true, "",
                          "b.wav"},
                    Habit{"--preset=x|--files-from|list.txt|--null|--keep-folders=src", "x", "",
                          DefaultJobs, false, false, "list.txt", true, "src", ""},
                    Habit{"-p|x|--files-from=-|--files-from|more|-0|--keep-folders|/m|c.wav", "x",
                          "", DefaultJobs, false, false, "-|more", true, "/m", "c.wav"},
                    Habit{"--quiet|--preset|x|--|-q|-p", "x", "", DefaultJobs, false, true, "",
                          false, "", "-q|-p"}));

// Short letters reach the same actions. -V gives Version, and h bundled after q gives Help. A -V
// after a complete convert request still wins.
TEST(ActionArguments, ShortFormsOfHelpAndVersion) {
    EXPECT_EQ(parseArguments(split("-V"), DefaultJobs).action, Action::Version);
    EXPECT_EQ(parseArguments(split("-qh"), DefaultJobs).action, Action::Help);
    EXPECT_EQ(parseArguments(split("-p|x|-V|a"), DefaultJobs).action, Action::Version);
}

// reasonPart must appear somewhere in the usage error. The Chinese texts match because the test
// environment switches the program's language to Chinese before any test runs.
struct Refused {
    const char* arguments;
    const char* reasonPart;
};

class RefusedArguments : public testing::TestWithParam<Refused> {};

// The check uses contains with a non-empty part, so a line that was wrongly accepted, with an
// empty error, fails here too.
TEST_P(RefusedArguments, SayWhatIsWrong) {
    const cli::ParsedArguments parsed = parseArguments(split(GetParam().arguments), DefaultJobs);
    EXPECT_TRUE(parsed.usageError.contains(QString::fromUtf8(GetParam().reasonPart)))
        << parsed.usageError.toStdString();
}

// Jobs of 0, a non-number and 257 are all refused, as is --jobs or -j with no value after it. An
// empty value after '=' is refused for --output, --files-from and --keep-folders. An unknown
// letter inside a bundle such as "-yxp" is named alone as "-x". A flag given "=1" is refused as
// taking no value. -p given twice is refused like --preset given twice.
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
                                         Refused{"--preset|x|-x|a", "未知选项: -x"},
                                         Refused{"-yxp|x|a", "未知选项: -x"},
                                         Refused{"--preset|x|--quiet=1|a", "--quiet 不带值"},
                                         Refused{"--preset|x|a|-j", "--jobs 需要"},
                                         Refused{"-p", "--preset 需要"},
                                         Refused{"--preset|x|--files-from", "--files-from 需要"},
                                         Refused{"--preset|x|--files-from=|a", "--files-from"},
                                         Refused{"--preset|x|--keep-folders=|a", "--keep-folders"},
                                         Refused{"-p|x|-p|y|a", "只能给出一次"}));

} // namespace
