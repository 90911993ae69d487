// Which language brevox-convert speaks, from the locale.
#include "cli/language.h"
#include "cli/live_lines.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* messages;
    const char* charset;
    bool chinese;
    bool utf8;
};

TEST(Language, ChineseUnderZhEnglishOtherwise) {
    const LanguageCase cases[] = {
        {"zh_CN.UTF-8", "UTF-8", true, true},
        {"zh_TW.utf8", "utf8", true, true},
        {"zh_HK", "UTF-8", true, true},
        {"en_US.UTF-8", "UTF-8", false, true},
        {"C.UTF-8", "UTF-8", false, true},
        {"", "UTF-8", false, true},
        {"zh_CN.GB18030", "GB18030", true, false},
        {"C", "ANSI_X3.4-1968", false, false},
        {"de_DE", "ISO-8859-1", false, false},
    };
    for (const LanguageCase& c : cases) {
        const cli::Language language = cli::languageOf(c.messages, c.charset);
        EXPECT_EQ(language.chinese, c.chinese) << c.messages;
        EXPECT_EQ(language.utf8, c.utf8) << c.messages;
    }
}

// The Chinese texts are built into the program without the time their file was made, so two
// builds of one source make the same program.
TEST(Language, TheBuiltInTranslationsCarryNoBuildTime) {
    const QFileInfo translations(QStringLiteral(":/i18n/brevox-convert_zh_CN.qm"));
    ASSERT_TRUE(translations.isFile());
    EXPECT_FALSE(translations.lastModified().isValid())
        << translations.lastModified().toString(Qt::ISODate).toStdString();
}

// A text in the locale's character set: UTF-8 as it is; elsewhere ASCII punctuation, and what
// the character set lacks as escaped UTF-8 bytes.
TEST(Language, TextsAreWrittenInTheLocalesCharacterSet) {
    const cli::Language utf8 = cli::languageOf("zh_CN.UTF-8", "UTF-8");
    const cli::Language gb18030 = cli::languageOf("zh_CN.GB18030", "GB18030");
    const cli::Language ascii = cli::languageOf("C", "ANSI_X3.4-1968");
    const cli::Language latin1 = cli::languageOf("de_DE", "ISO-8859-1");
    EXPECT_EQ(cli::encodedText(QStringLiteral("用法，见…"), utf8), QByteArray("用法，见…"));
    // 用 is 0xD3C3, 法 0xB7A8 and 见 0xBCFB in GB18030.
    EXPECT_EQ(cli::encodedText(QStringLiteral("用法，见…"), gb18030),
              QByteArray("\xD3\xC3\xB7\xA8, \xBC\xFB..."));
    EXPECT_EQ(cli::encodedText(QStringLiteral("done caf\u00e9 -> 歌"), ascii),
              QByteArray("done caf\\xC3\\xA9 -> \\xE6\\xAD\\x8C"));
    EXPECT_EQ(cli::encodedText(QStringLiteral("caf\u00e9 \U0001F3AC"), latin1),
              QByteArray("caf\xE9 \\xF0\\x9F\\x8E\\xAC"));
}

// Where the character set is not UTF-8, a cut name is marked in ASCII.
TEST(Language, AnAsciiEllipsisWhereTheCharacterSetIsNotUtf8) {
    EXPECT_EQ(cli::liveLine(QStringLiteral("a-long-name.avi"), {}, 36, QStringLiteral("...")),
              QStringLiteral("  ---%    --x 已转    0:00 ...e.avi"));
}

} // namespace
