// The window at scale factors 1, 1.5 and 2, each in a process of its own (Qt takes the factor at
// its start): the bitmap face at 1 only, outline text at the scaled size elsewhere.
#include "main_window/application_look.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The probe's "key value" lines under `scale`.
QMap<QString, QString> probe(const char* scale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCALE_PROBE_PATH), {});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const qsizetype space = line.indexOf(u' ');
        if (space > 0)
            values[line.left(space)] = line.mid(space + 1);
    }
    return values;
}

TEST(SongFaces, BitmapsAtRatioOneOnlyOutlinesElsewhere) {
    EXPECT_EQ(main_window::songFaces(1.0).value(0), QStringLiteral("WenQuanYi Bitmap Song"));
    for (double ratio : {1.25, 1.5, 2.0, 3.0}) {
        EXPECT_FALSE(
            main_window::songFaces(ratio).contains(QStringLiteral("WenQuanYi Bitmap Song")))
            << ratio;
        EXPECT_EQ(main_window::songFaces(ratio).value(0), QStringLiteral("AR PL UMing CN"));
    }
}

// The status text grows with the factor, and a click in the scaled window reaches the button
// under it.
TEST(Scale, TheStatusTextGrowsWithTheScaleFactorInAnOutlineFace) {
    const QMap<QString, QString> one = probe("1");
    const QMap<QString, QString> half = probe("1.5");
    const QMap<QString, QString> two = probe("2");
    EXPECT_EQ(one.value(QStringLiteral("ratio")), QStringLiteral("1.00"));
    EXPECT_EQ(half.value(QStringLiteral("ratio")), QStringLiteral("1.50"));
    EXPECT_EQ(two.value(QStringLiteral("ratio")), QStringLiteral("2.00"));
    EXPECT_EQ(one.value(QStringLiteral("face")), QStringLiteral("WenQuanYi Bitmap Song"));
    EXPECT_EQ(half.value(QStringLiteral("face")), QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(two.value(QStringLiteral("face")), QStringLiteral("AR PL UMing CN"));

    for (const auto* values : {&one, &half, &two})
        EXPECT_EQ(values->value(QStringLiteral("click-opens-dialog")), QStringLiteral("1"));

    const double ink = one.value(QStringLiteral("status-ink")).toDouble();
    ASSERT_GE(ink, 8) << "no text measured at scale 1";
    EXPECT_NEAR(half.value(QStringLiteral("status-ink")).toDouble() / ink, 1.5, 0.25);
    EXPECT_NEAR(two.value(QStringLiteral("status-ink")).toDouble() / ink, 2.0, 0.3);
}

} // namespace
