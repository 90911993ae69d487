#pragma once

// What a caption drawn at a device pixel ratio other than 1 is held against: Qt's own drawing
// of the text in the outline Song face at the scaled pixel size, and the box its ink covers.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace testsupport {

// The bounding box of a set of device pixels and how many there are.
struct InkBox {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    int count = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        ++count;
    }
};

// `text` in AR PL UMing CN at `pixelSize`, without antialiasing, its cell's top-left at (x, y).
inline InkBox outlineSongInk(std::u16string_view text, int pixelSize, int x, int y) {
    QFont font;
    font.setFamilies({QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString qtext = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(font);
    QImage image(x + metrics.horizontalAdvance(qtext) + 2 * pixelSize,
                 y + metrics.height() + pixelSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(x, y + metrics.ascent(), qtext);
    }
    InkBox ink;
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            if (qGray(image.pixel(col, row)) < 128)
                ink.add(col, row);
    return ink;
}

// A caption's ink is where the reference puts it, within a device pixel, and about as dense.
inline void expectInkNear(const InkBox& ink, const InkBox& reference) {
    EXPECT_NEAR(ink.left, reference.left, 1);
    EXPECT_NEAR(ink.top, reference.top, 1);
    EXPECT_NEAR(ink.width(), reference.width(), 1);
    EXPECT_NEAR(ink.height(), reference.height(), 1);
    EXPECT_NEAR(ink.count, reference.count, reference.count / 20);
}

} // namespace testsupport
