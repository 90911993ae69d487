// Shaped buttons at scale factors 1, 1.5 and 2, each in a probe process of its own (Qt takes the
// factor at its start): the masks keep their shape in pixels, and a click in the scaled window
// reaches the button whose shape is under it, not the one whose rectangle is on top.
#include "scale_probe.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <string_view>

namespace {

QMap<QString, QString> probe(const char* scale) {
    return testsupport::runScaleProbe(SHAPE_SCALE_PROBE_PATH, scale);
}

TEST(ShapeButtonScale, MasksAndClicksFollowTheShapesAtEveryScale) {
    const QMap<QString, QString> one = probe("1");
    ASSERT_EQ(one.value(QStringLiteral("ratio")), QStringLiteral("1.00"));
    const QString firstMask = one.value(QStringLiteral("mask-first"));
    ASSERT_FALSE(firstMask.isEmpty());
    EXPECT_NE(firstMask.split(u' ').value(4).toLongLong(), 60 * 60) << "a diamond, not a square";
    for (const char* scale : {"1", "1.5", "2"}) {
        const QMap<QString, QString> values = scale == std::string_view("1") ? one : probe(scale);
        EXPECT_EQ(values.value(QStringLiteral("ratio")).toDouble(),
                  QString::fromLatin1(scale).toDouble());
        EXPECT_EQ(values.value(QStringLiteral("mask-first")), firstMask) << scale;
        EXPECT_EQ(values.value(QStringLiteral("mask-second")),
                  one.value(QStringLiteral("mask-second")))
            << scale;
        EXPECT_EQ(values.value(QStringLiteral("click-40-40")), QStringLiteral("first")) << scale;
        EXPECT_EQ(values.value(QStringLiteral("click-58-66")), QStringLiteral("second")) << scale;
        EXPECT_EQ(values.value(QStringLiteral("click-15-15")), QStringLiteral("none")) << scale;
        EXPECT_EQ(values.value(QStringLiteral("click-100-75")), QStringLiteral("second")) << scale;
    }
}

} // namespace
