#pragma once

#include "presets/open_patterns.h"

#include <QFile>
#include <QMap>
#include <QMimeDatabase>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace packaging_test {

// The keys of a desktop entry's [Desktop Entry] group.
inline QMap<QString, QString> desktopEntry(const QString& file) {
    QFile entry(file);
    EXPECT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys[line.section(QLatin1Char('='), 0, 0)] = line.section(QLatin1Char('='), 1);
    }
    return keys;
}

inline std::string sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' ')).toStdString();
}

// The media types, by the desktop's own database, of the open patterns the tool reads. Types of
// other kinds (a slide show, a chart, a picture, a translation file named .ts) would make the
// window the choice for such files.
inline QSet<QString> mediaTypesTheToolReads() {
    const auto isMedia = [](const QString& type) {
        return type.startsWith(QLatin1String("audio/")) ||
               type.startsWith(QLatin1String("video/")) ||
               type == QLatin1String("application/vnd.ms-asf") ||
               type == QLatin1String("application/vnd.rn-realmedia") ||
               type == QLatin1String("application/vnd.adobe.flash.movie") ||
               type == QLatin1String("application/mxf");
    };
    QSet<QString> types;
    for (const presets::OpenPattern& pattern : presets::openPatterns()) {
        if (!pattern.toolReads)
            continue;
        const QString name = QStringLiteral("clip.") +
                             QString::fromLatin1(pattern.extension.data(),
                                                 static_cast<qsizetype>(pattern.extension.size()));
        for (const QMimeType& type : QMimeDatabase().mimeTypesForFileName(name))
            if (isMedia(type.name()))
                types.insert(type.name());
    }
    return types;
}

// The entry's MimeType list; a type listed twice fails the test.
inline QSet<QString> offeredTypes(const QMap<QString, QString>& entry) {
    const QStringList listed =
        entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QSet<QString> offered(listed.begin(), listed.end());
    EXPECT_EQ(listed.size(), offered.size()) << "a type is listed twice";
    return offered;
}

} // namespace packaging_test
