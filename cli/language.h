#pragma once

#include <QByteArray>

namespace cli {

// How brevox-convert speaks: Chinese under a zh_* locale, English otherwise, written in the
// locale's character set.
struct Language {
    bool chinese = false;
    bool utf8 = true;
    QByteArray charset = "UTF-8";
};

// From the locale that names the messages' language (LC_ALL, else LC_MESSAGES, else LANG) and
// the character set of the locale in force.
Language languageOf(const QByteArray& messagesLocale, const QByteArray& charset);
// The language of this process's environment. Call after the application object exists.
Language systemLanguage();
// A text as the terminal gets it. Where the character set is not UTF-8, punctuation beyond
// ASCII becomes plain ASCII ("…" -> "...", "，" -> ", "), and a character the character set
// lacks is written as its UTF-8 bytes in \xNN escapes, so nothing turns into a question mark.
QByteArray encodedText(const QString& text, const Language& language);
// Puts the translation in place for every text() that follows; false when it could not be
// loaded (the texts then stay English).
bool useLanguage(const Language& language);

} // namespace cli
