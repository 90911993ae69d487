// Which language brevox-convert speaks, from the locale.
#include "cli/language.h"
#include "cli/live_lines.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* messages;
    const char* charset;
    bool chinese;
    bool utf8;
};

TEST(Language, ChineseUnderZhWithUtf8EnglishOtherwise) {
    const LanguageCase cases[] = {
        {"zh_CN.UTF-8", "UTF-8", true, true},
        {"zh_TW.utf8", "utf8", true, true},
        {"zh_HK", "UTF-8", true, true},
        {"en_US.UTF-8", "UTF-8", false, true},
        {"C.UTF-8", "UTF-8", false, true},
        {"", "UTF-8", false, true},
        {"zh_CN.GB18030", "GB18030", false, false},
        {"C", "ANSI_X3.4-1968", false, false},
        {"de_DE", "ISO-8859-1", false, false},
    };
    for (const LanguageCase& c : cases) {
        const cli::Language language = cli::languageOf(c.messages, c.charset);
        EXPECT_EQ(language.chinese, c.chinese) << c.messages;
        EXPECT_EQ(language.utf8, c.utf8) << c.messages;
    }
}

// Where the character set is not UTF-8, a cut name is marked in ASCII.
TEST(Language, AnAsciiEllipsisWhereTheCharacterSetIsNotUtf8) {
    EXPECT_EQ(cli::liveLine(QStringLiteral("a-long-name.avi"), {}, 36, QStringLiteral("...")),
              QStringLiteral("  ---%    --x 已转    0:00 ...e.avi"));
}

} // namespace
