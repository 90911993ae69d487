#include "cli/language.h"

#include <QCoreApplication>
#include <QTranslator>

#include <clocale>
#include <langinfo.h>

namespace cli {

namespace {

// The first of the variables that is set and not empty, as the C library picks them.
QByteArray firstSet(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// "zh_CN.UTF-8@x" -> "UTF-8"; a name without one (C, POSIX, en_US) says ASCII.
QByteArray codesetOfName(const QByteArray& locale) {
    const qsizetype dot = locale.indexOf('.');
    if (dot < 0)
        return "ANSI_X3.4-1968";
    const qsizetype at = locale.indexOf('@', dot);
    return locale.mid(dot + 1, at < 0 ? -1 : at - dot - 1);
}

} // namespace

Language languageOf(const QByteArray& messagesLocale, const QByteArray& charset) {
    const QByteArray set = charset.toLower().replace("-", "");
    const bool utf8 = set == "utf8";
    return {utf8 && messagesLocale.startsWith("zh"), utf8};
}

Language systemLanguage() {
    // A locale that is named but not installed still says which character set it means.
    const char* const ctype = std::setlocale(LC_CTYPE, "");
    const QByteArray charset = ctype != nullptr
                                   ? QByteArray(::nl_langinfo(CODESET))
                                   : codesetOfName(firstSet({"LC_ALL", "LC_CTYPE", "LANG"}));
    return languageOf(firstSet({"LC_ALL", "LC_MESSAGES", "LANG"}), charset);
}

bool useLanguage(const Language& language) {
    if (!language.chinese)
        return true;
    static QTranslator translator;
    return translator.load(QStringLiteral(":/i18n/brevox-convert_zh_CN.qm")) &&
           QCoreApplication::installTranslator(&translator);
}

} // namespace cli
