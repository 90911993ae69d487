// The window at scale factors 1, 1.5 and 2, each in a process of its own (Qt takes the factor at
// its start): the bitmap face at 1 only, outline text at the scaled size elsewhere.
#include "main_window/application_look.h"

#include "scale_probe.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The probe's "key value" lines under `scale` (and the user's `locale`, when given).
QMap<QString, QString> probe(const char* scale, const char* locale = nullptr) {
    return testsupport::runScaleProbe(SCALE_PROBE_PATH, scale, locale);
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
    const auto sameFace = [](const QString& face, const char* expected) {
        return face.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
    };
    EXPECT_PRED2(sameFace, one.value(QStringLiteral("face")), "WenQuanYi Bitmap Song");
    EXPECT_PRED2(sameFace, half.value(QStringLiteral("face")), "AR PL UMing CN");
    EXPECT_PRED2(sameFace, two.value(QStringLiteral("face")), "AR PL UMing CN");
    // The outline Song faces' own Latin letters are a fixed-width design whose l reads as 1
    // ("c1ip1.mp4"): file and preset names take the window's Latin face there.
    EXPECT_PRED2(sameFace, one.value(QStringLiteral("latin-face")), "WenQuanYi Bitmap Song");
    EXPECT_PRED2(sameFace, half.value(QStringLiteral("latin-face")), "DejaVu Sans");
    EXPECT_PRED2(sameFace, two.value(QStringLiteral("latin-face")), "DejaVu Sans");

    for (const auto* values : {&one, &half, &two})
        EXPECT_EQ(values->value(QStringLiteral("click-opens-dialog")), QStringLiteral("1"));

    const double ink = one.value(QStringLiteral("status-ink")).toDouble();
    ASSERT_GE(ink, 8) << "no text measured at scale 1";
    EXPECT_NEAR(half.value(QStringLiteral("status-ink")).toDouble() / ink, 1.5, 0.25);
    EXPECT_NEAR(two.value(QStringLiteral("status-ink")).toDouble() / ink, 2.0, 0.3);
}

// Qt's own dialogs, menus and tooltips speak in the application's font, whose Chinese the
// desktop's fallback would take from the 12-pixel bitmap face (under a Chinese locale that face is
// the desktop's sans-serif font itself): off ratio 1 it comes from outline faces and grows with
// the factor.
TEST(Scale, DialogTextGrowsWithTheScaleFactor) {
    for (const char* locale : {static_cast<const char*>(nullptr), "zh_CN.UTF-8"}) {
        const char* name = locale != nullptr ? locale : "the test's locale";
        const QString key = QStringLiteral("dialog-caption-ink");
        const double one = probe("1", locale).value(key).toDouble();
        ASSERT_GE(one, 8) << "no caption measured at scale 1, " << name;
        EXPECT_NEAR(probe("1.5", locale).value(key).toDouble() / one, 1.5, 0.25) << name;
        EXPECT_NEAR(probe("2", locale).value(key).toDouble() / one, 2.0, 0.3) << name;
    }
}

// A probe's comma-separated numbers.
std::vector<int> numbers(const QString& text) {
    std::vector<int> values;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        values.push_back(part.toInt());
    return values;
}

// The shaped button and the busy bar keep their size in pixels and are drawn at every device
// pixel: as grabbed they are the size times the ratio and look the same as at 1 (a drawing of
// one device pixel per pixel would fill a corner only); the button's caption grows with the
// ratio.
TEST(Scale, OwnerDrawnControlsAreDrawnAtDevicePixels) {
    const std::array<const char*, 3> scales{"1", "1.5", "2"};
    std::array<QMap<QString, QString>, 3> values;
    for (std::size_t i = 0; i < scales.size(); ++i)
        values[i] = probe(scales[i]);
    struct Control {
        const char* name;
        int tolerance; // grey levels
    };
    // The button's caption changes from the bitmap face to the lighter outline face.
    for (const Control& control : {Control{"button", 35}, Control{"bar", 6}}) {
        const QString name = QString::fromLatin1(control.name);
        const QStringList size = values[0].value(name + QStringLiteral("-size")).split(u' ');
        ASSERT_EQ(size.size(), 2) << control.name;
        const std::vector<int> lookOne = numbers(values[0].value(name + QStringLiteral("-look")));
        ASSERT_FALSE(lookOne.empty()) << control.name;
        for (std::size_t i = 0; i < scales.size(); ++i) {
            const double ratio = QString::fromLatin1(scales[i]).toDouble();
            EXPECT_EQ(values[i].value(name + QStringLiteral("-size")), size.join(u' '))
                << control.name << " at " << scales[i];
            const QStringList drawn = values[i].value(name + QStringLiteral("-drawn")).split(u' ');
            ASSERT_EQ(drawn.size(), 2);
            EXPECT_NEAR(drawn[0].toInt(), size[0].toInt() * ratio, 1) << control.name;
            EXPECT_NEAR(drawn[1].toInt(), size[1].toInt() * ratio, 1) << control.name;
            const std::vector<int> look = numbers(values[i].value(name + QStringLiteral("-look")));
            ASSERT_EQ(look.size(), lookOne.size()) << control.name;
            for (std::size_t cell = 0; cell < look.size(); ++cell)
                EXPECT_NEAR(look[cell], lookOne[cell], control.tolerance)
                    << control.name << " at " << scales[i] << ", cell " << cell;
        }
    }
    const double caption = values[0].value(QStringLiteral("button-caption-ink")).toDouble();
    ASSERT_GE(caption, 8) << "no caption measured at scale 1";
    EXPECT_NEAR(values[1].value(QStringLiteral("button-caption-ink")).toDouble() / caption, 1.5,
                0.25);
    EXPECT_NEAR(values[2].value(QStringLiteral("button-caption-ink")).toDouble() / caption, 2.0,
                0.3);
}

} // namespace
