#include "cli/language.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTranslator>

#include <algorithm>
#include <iterator>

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
    const bool utf8 = QByteArray(charset).toLower().replace("-", "") == "utf8";
    return {messagesLocale.startsWith("zh"), utf8, charset};
}

QByteArray encodedText(const QString& text, const Language& language) {
    if (language.utf8)
        return text.toUtf8();
    struct Fold {
        char16_t wide;
        const char* plain;
    };
    static constexpr Fold Folds[] = {{u'…', "..."}, {u'，', ", "}, {u'。', ". "}, {u'：', ": "},
                                     {u'；', "; "}, {u'（', " ("}, {u'）', ") "}, {u'“', "\""},
                                     {u'”', "\""},  {u'、', ", "}, {u'！', "! "}, {u'？', "? "}};
    QString folded;
    for (const QChar c : text) {
        const auto* fold = std::find_if(std::begin(Folds), std::end(Folds),
                                        [c](const Fold& f) { return f.wide == c.unicode(); });
        if (fold == std::end(Folds))
            folded += c;
        else
            folded += QLatin1String(fold->plain);
    }
    QStringEncoder encoder(language.charset.constData(), QStringConverter::Flag::Stateless);
    QStringDecoder decoder(language.charset.constData(), QStringConverter::Flag::Stateless);
    QByteArray encoded;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        // One character at a time (two units for one beyond U+FFFF), so a missing one is found.
        const qsizetype length = folded[i].isHighSurrogate() && i + 1 < folded.size() ? 2 : 1;
        const QString character = folded.mid(i, length);
        i += length - 1;
        if (character[0].unicode() < 0x80) {
            encoded += static_cast<char>(character[0].unicode());
            continue;
        }
        QByteArray bytes;
        if (encoder.isValid() && decoder.isValid()) {
            bytes = encoder.encode(character);
            // Some encoders put '?' for what they lack without saying so: read it back.
            if (encoder.hasError() || QString(decoder.decode(bytes)) != character)
                bytes.clear();
            encoder.resetState();
            decoder.resetState();
        }
        if (bytes.isEmpty()) {
            for (const char byte : character.toUtf8())
                bytes += QByteArray("\\x") +
                         QByteArray::number(static_cast<unsigned char>(byte), 16).toUpper();
        }
        encoded += bytes;
    }
    return encoded;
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
