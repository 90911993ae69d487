#pragma once

#include <QByteArray>

namespace cli {

// How brevox-convert speaks: Chinese under a zh_* locale whose character set is UTF-8, English
// otherwise. Its output is UTF-8, so where the character set is another, Chinese could not be
// read; there the texts are English and their punctuation plain ASCII.
struct Language {
    bool chinese = false;
    bool utf8 = true;
};

// From the locale that names the messages' language (LC_ALL, else LC_MESSAGES, else LANG) and
// the character set of the locale in force.
Language languageOf(const QByteArray& messagesLocale, const QByteArray& charset);
// The language of this process's environment. Call after the application object exists.
Language systemLanguage();
// Puts the translation in place for every text() that follows; false when it could not be
// loaded (the texts then stay English).
bool useLanguage(const Language& language);

} // namespace cli
