// Draws the window's artwork (the banner, the four button pictures, the window icon) and the
// desktop's program icons in the hicolor theme's sizes.
// Usage: brevox_draw_artwork <pictures folder> <icons folder>. Run through the `artwork` build
// target.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// Format_ARGB32 keeps an alpha channel, and the transparent fill leaves every unpainted pixel
// see-through, so rounded shapes keep clear corners. Every drawing here starts from this.
QImage blankImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Splits the area into one slot per Heights entry and draws a bar centred vertically in each: 60%
// of the slot wide, with a 20% gap on its left. The banner's 40-pixel area gives 4-pixel slots and
// 2.4-pixel bars, and the fifth bar (1.0) spans the full 34 pixels.
void drawSoundWave(QPainter& painter, QRectF area, const QColor& colour) {
    constexpr double Heights[] = {0.25, 0.55, 0.9, 0.6, 1.0, 0.7, 0.4, 0.8, 0.5, 0.3};
    const double step = area.width() / std::size(Heights);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (std::size_t i = 0; i < std::size(Heights); ++i) {
        const double h = area.height() * Heights[i];
        painter.drawRoundedRect(
            QRectF(area.left() + i * step + step * 0.2, area.center().y() - h / 2, step * 0.6, h),
            step * 0.3, step * 0.3);
    }
}

// Draws a dark rounded body with four sprocket holes down each side, a gradient screen between
// them and a white play triangle at the centre. The holes scale with the width, but the triangle
// is a fixed 15 by 16 pixels.
void drawFilmFrame(QPainter& painter, QRectF area) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 30, 60));
    painter.drawRoundedRect(area, 4, 4);
    painter.setBrush(QColor(230, 236, 245));
    const double hole = area.width() / 9;
    for (int i = 0; i < 4; ++i) {
        // The holes start 5 pixels down and step by a quarter of the height less 10. For the
        // banner's frame at top 22 and 50 pixels high, that gives y = 27, 37, 47 and 57.
        const double y = area.top() + 5 + i * (area.height() - 10) / 4;
        painter.drawRect(QRectF(area.left() + 3, y, hole, hole * 0.8));
        painter.drawRect(QRectF(area.right() - 3 - hole, y, hole, hole * 0.8));
    }
    QLinearGradient screen(area.topLeft(), area.bottomRight());
    screen.setColorAt(0, QColor(90, 200, 255));
    screen.setColorAt(1, QColor(40, 110, 220));
    painter.setBrush(screen);
    // The screen is inset past the hole columns (hole plus 6 on each side) so the holes stay
    // visible. A 58-wide frame gives holes about 6.4 wide, leaving a screen about 33 pixels wide.
    painter.drawRect(area.adjusted(hole + 6, 5, -hole - 6, -5));
    QPainterPath play;
    const QPointF c = area.center();
    play.moveTo(c + QPointF(-6, -8));
    play.lineTo(c + QPointF(9, 0));
    play.lineTo(c + QPointF(-6, 8));
    play.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(play);
}

// Paints back to front: sky, glows, wave line, film and sound marks, then the title and subtitle.
// Later layers cover earlier ones, so changing the order changes the picture.
QImage drawBanner() {
    QImage image = blankImage(450, 100);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 450, 100);
    sky.setColorAt(0, QColor(18, 62, 140));
    sky.setColorAt(0.6, QColor(28, 104, 196));
    sky.setColorAt(1, QColor(12, 44, 104));
    painter.fillRect(image.rect(), sky);

    // Soft light circles for depth.
    for (const auto& [x, y, r] : {std::tuple{380.0, -20.0, 90.0}, {60.0, 120.0, 80.0}}) {
        QRadialGradient glow(x, y, r);
        glow.setColorAt(0, QColor(255, 255, 255, 60));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(glow);
        painter.setPen(Qt::NoPen);
        // Both glow centres lie outside the 450 by 100 image (y = -20 and y = 120), so only part
        // of each circle shows.
        painter.drawEllipse(QPointF(x, y), r, r);
    }
    // A thin wave line across the bottom.
    QPainterPath wave;
    // Sampled every 10 pixels from 0 to 450 inclusive, which is 46 points around y = 88. The
    // amplitude of 5 keeps the line between y 83 and 93, inside the image.
    wave.moveTo(0, 88);
    for (int x = 0; x <= 450; x += 10)
        wave.lineTo(x, 88 + 5 * std::sin(x / 28.0));
    painter.setPen(QPen(QColor(120, 200, 255, 150), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wave);

    drawFilmFrame(painter, QRectF(14, 22, 58, 50));
    drawSoundWave(painter, QRectF(76, 30, 40, 34), QColor(140, 220, 255));

    // A family that is not installed makes Qt draw with a substitute, so the banner depends on the
    // fonts of the machine running this tool.
    QFont title("AR PL UMing CN");
    title.setPixelSize(26);
    title.setBold(true);
    painter.setFont(title);
    // A translucent black copy drawn 2 pixels right and down goes first, so the white title drawn
    // over it gets a drop shadow.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(QPointF(127, 57), QStringLiteral("Brevox 媒体转换器"));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(125, 55), QStringLiteral("Brevox 媒体转换器"));

    QFont subtitle("AR PL UMing CN");
    subtitle.setPixelSize(13);
    painter.setFont(subtitle);
    painter.setPen(QColor(200, 230, 255));
    painter.drawText(QPointF(127, 78), QStringLiteral("视频 · 音频 · 29 种格式一键转换"));
    return image;
}

// Returns the painter it was given; every caller here uses it only to turn on the antialiasing
// hint.
QPainter& beginIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    return painter;
}

// The coordinates fit a 16 by 16 image: a back shape with a tab, then a front flap over its lower
// part. Both are outlined in the back colour darkened by a factor of 160.
void drawFolder(QPainter& painter, const QColor& back, const QColor& front) {
    painter.setPen(QPen(back.darker(160), 1));
    painter.setBrush(back);
    QPainterPath tab;
    tab.moveTo(1.5, 3.5);
    tab.lineTo(6.0, 3.5);
    tab.lineTo(7.5, 5.0);
    tab.lineTo(14.5, 5.0);
    tab.lineTo(14.5, 13.5);
    tab.lineTo(1.5, 13.5);
    tab.closeSubpath();
    painter.drawPath(tab);
    painter.setBrush(front);
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(3.5, 7.0);
    flap.lineTo(15.5, 7.0);
    flap.lineTo(14.5, 13.5);
    flap.closeSubpath();
    painter.drawPath(flap);
}

QImage drawOpenFile() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    beginIcon(painter);
    drawFolder(painter, QColor(232, 180, 60), QColor(250, 210, 100));
    // A green arrow coming out of the folder.
    painter.setPen(QPen(QColor(30, 140, 40), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft runs from inside the folder up to the tip at (10.5, 1.8), and the two following
    // lines form the head from that same point.
    painter.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 1.8));
    painter.drawLine(QPointF(8.0, 4.3), QPointF(10.5, 1.8));
    painter.drawLine(QPointF(13.0, 4.3), QPointF(10.5, 1.8));
    return image;
}

QImage drawOutputFolder() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    beginIcon(painter);
    drawFolder(painter, QColor(70, 130, 210), QColor(120, 175, 240));
    // A small magnifier: look into the folder.
    painter.setPen(QPen(QColor(40, 40, 40), 1.4));
    painter.setBrush(QColor(255, 255, 255, 200));
    // The lens is centred over the folder's front, half-transparent white, with a thicker
    // round-capped handle running to the lower right.
    painter.drawEllipse(QPointF(10.0, 9.5), 2.8, 2.8);
    painter.setPen(QPen(QColor(40, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12.2, 11.7), QPointF(14.6, 14.3));
    return image;
}

// The round, lit-from-the-top-left button behind the start and stop marks.
void drawBall(QPainter& painter, const QColor& light, const QColor& dark, const QColor& edge) {
    // The gradient centre (6, 5) sits up and left of the circle's centre (8, 8), so the highlight
    // falls there. The farthest rim lies about 11 away, beyond the radius of 10, so the full dark
    // colour shows only at the lower-right edge.
    QRadialGradient ball(6, 5, 10);
    ball.setColorAt(0, light);
    ball.setColorAt(1, dark);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(ball);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
}

QImage drawStart() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    beginIcon(painter);
    drawBall(painter, QColor(140, 230, 120), QColor(30, 140, 40), QColor(20, 100, 30));
    QPainterPath play;
    play.moveTo(6.0, 4.0);
    play.lineTo(12.0, 8.0);
    play.lineTo(6.0, 12.0);
    play.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(play);
    return image;
}

QImage drawStop() {
    QImage image = blankImage(16, 16);
    QPainter painter(&image);
    beginIcon(painter);
    drawBall(painter, QColor(255, 140, 120), QColor(190, 30, 30), QColor(130, 20, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A 6 by 6 square from 5 to 11, centred on the ball's centre at 8.
    painter.drawRect(QRectF(5, 5, 6, 6));
    return image;
}

// The program's icon, designed on a 32 x 32 grid and drawn at `size` pixels square: the
// window's icon and the desktop's icons at every size come from this one drawing.
QImage drawProgramIcon(int size) {
    QImage image = blankImage(size, size);
    QPainter painter(&image);
    beginIcon(painter);
    // Scaling by size/32 keeps every coordinate below on the 32-unit grid. At size 16 each unit is
    // half a pixel; at 256 it is eight pixels.
    painter.scale(size / 32.0, size / 32.0);
    QLinearGradient back(0, 0, 32, 32);
    back.setColorAt(0, QColor(40, 130, 230));
    back.setColorAt(1, QColor(14, 50, 120));
    painter.setPen(QPen(QColor(10, 36, 90), 1));
    painter.setBrush(back);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    // Two arrows turning round each other: one file becomes another.
    painter.setPen(QPen(QColor(150, 225, 255), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt arcs take sixteenths of a degree, counter-clockwise from three o'clock. These are
    // 30°–170° and 210°–350°, two 140° arcs that leave 40° gaps on the left and right where the
    // arrowheads sit.
    painter.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 140 * 16);
    painter.drawArc(QRectF(6, 6, 20, 20), 210 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 225, 255));
    painter.drawPolygon(QPolygonF({QPointF(3.5, 13), QPointF(9.5, 13), QPointF(6.5, 18.5)}));
    painter.drawPolygon(QPolygonF({QPointF(22.5, 19), QPointF(28.5, 19), QPointF(25.5, 13.5)}));
    QPainterPath play;
    play.moveTo(13, 11);
    play.lineTo(21, 16);
    play.lineTo(13, 21);
    play.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(play);
    return image;
}

// The link labels' pointer: a hand pointing up with its index finger, the fingertip at (9, 1).
QImage drawLinkCursor() {
    QImage image = blankImage(32, 32);
    QPainter painter(&image);
    beginIcon(painter);
    QPainterPath hand;
    hand.moveTo(7.5, 3.0);
    hand.cubicTo(7.5, 0.5, 11.5, 0.5, 11.5, 3.0); // fingertip
    hand.lineTo(11.5, 11.0);
    hand.cubicTo(11.5, 9.0, 15.0, 9.0, 15.0, 11.0);   // middle finger
    hand.cubicTo(15.0, 9.5, 18.5, 9.5, 18.5, 12.0);   // ring finger
    hand.cubicTo(18.5, 10.5, 22.0, 10.5, 22.0, 13.0); // little finger
    hand.lineTo(22.0, 20.0);
    hand.cubicTo(22.0, 24.0, 20.0, 26.5, 18.0, 27.5);
    hand.lineTo(10.0, 27.5);
    hand.cubicTo(8.0, 25.0, 5.0, 21.0, 2.5, 17.0); // thumb side
    hand.cubicTo(1.5, 15.0, 4.0, 13.5, 5.5, 15.0);
    hand.lineTo(7.5, 17.0);
    hand.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.setPen(QPen(Qt::black, 0.9));
    // The two short lines mark the gaps between the folded fingers and stop partway down the hand.
    painter.drawLine(QPointF(15.0, 11.0), QPointF(15.0, 15.5));
    painter.drawLine(QPointF(18.5, 12.0), QPointF(18.5, 16.0));
    // A small chain link at the wrist: this pointer opens a page.
    painter.setPen(QPen(QColor(30, 90, 200), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(21.0, 24.0, 6.5, 4.0), 2.0, 2.0);
    painter.drawRoundedRect(QRectF(25.0, 27.0, 6.5, 4.0), 2.0, 2.0);
    return image;
}

// The desktop's usual icon sizes in the hicolor theme.
constexpr int DesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// QImage::save picks the format from the file's suffix. On failure the path goes to stderr and
// false lets main stop.
bool save(const QImage& picture, const QString& file) {
    if (picture.save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    // Fonts and text drawing need the QGuiApplication made above. Exactly three arguments are
    // required (program, pictures folder, icons folder); otherwise the tool exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: brevox_draw_artwork <pictures folder> <icons folder>\n");
        return 2;
    }
    const QDir pictureFolder(QString::fromLocal8Bit(argv[1]));
    // Every picture is drawn before any is written. The first failed write returns 1 and leaves
    // the rest unwritten.
    const std::pair<const char*, QImage> pictures[] = {
        {"banner.png", drawBanner()},
        {"open_file.png", drawOpenFile()},
        {"start.png", drawStart()},
        {"stop.png", drawStop()},
        {"output_folder.png", drawOutputFolder()},
        {"brevox.png", drawProgramIcon(32)},
        {"link_cursor.png", drawLinkCursor()},
    };
    for (const auto& [name, picture] : pictures)
        if (!save(picture, pictureFolder.filePath(QString::fromLatin1(name))))
            return 1;
    const QDir iconFolder(QString::fromLocal8Bit(argv[2]));
    // Each size is drawn afresh at that size rather than scaled from another, and written straight
    // into the icons folder as, for example, 48.png.
    for (const int size : DesktopIconSizes)
        if (!save(drawProgramIcon(size), iconFolder.filePath(QStringLiteral("%1.png").arg(size))))
            return 1;
    return 0;
}
