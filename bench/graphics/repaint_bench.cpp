/*
 * Times one repaint of a small picture drawn two ways in the same run: through graphics::Surface
 * and, as the peer, through QPainter on a QImage. Both benchmarks share the segment end points and
 * the caption, and set up their font, colours and gradient once, outside the timed loop. Each
 * iteration then clears the picture, fills a vertical gradient, draws the segments, centres the
 * caption and turns every black pixel grey. main creates a Qt GUI application before running them,
 * since the peer's fonts and text drawing need one.
 */
#include "graphics/surface.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Width = 121;
constexpr int Height = 33;
constexpr int Segments = 200;
const std::u16string caption = u"   开始解码    ";

// The end points of 200 segments spread over the surface, some leaving it.
std::vector<graphics::Point> segmentPoints() {
    std::vector<graphics::Point> points;
    // Point i lands at x = (i*37) mod 131 − 5 and y = (i*11) mod 39 − 3, so x runs from −5 to 125
    // and y from −3 to 35 on a 121 x 33 surface; i = 4 gives (12, 2). The loop includes Segments
    // itself, giving 201 points for 200 segments.
    for (int i = 0; i <= Segments; ++i)
        points.push_back({(i * 37) % (Width + 10) - 5, (i * 11) % (Height + 6) - 3});
    return points;
}

// What one shaped-button repaint asks of the surface: clear, a gradient, 200 line segments, a
// caption, and one read-and-write pass over every pixel (the caption and grey passes).
void BM_SurfaceRepaint(benchmark::State& state) {
    graphics::Surface surface(Width, Height);
    surface.setBackColor(common::syscolour::ButtonFace);
    surface.setFont({u"宋体", 9.0});
    const auto points = segmentPoints();
    graphics::GradientPair pair;
    pair.vertices[0] = {Width,
                        Height,
                        graphics::vertexChannel(0xD8),
                        graphics::vertexChannel(0xD8),
                        graphics::vertexChannel(0xD8),
                        0};
    pair.vertices[1] = {0,
                        0,
                        graphics::vertexChannel(0xA5),
                        graphics::vertexChannel(0xDB),
                        graphics::vertexChannel(0xF7),
                        0};
    for (auto _ : state) {
        surface.clear();
        surface.gradientFill(pair, graphics::GradientMode::Vertical);
        surface.setForeColor(common::syscolour::ButtonShadow);
        surface.polyline(points);
        surface.setForeColor(0x00000000);
        const graphics::Size size = surface.textExtent(caption);
        // Integer centring: a caption 60 pixels wide on the 121-wide surface starts at x = (121 −
        // 60) / 2 = 30.
        surface.textOut((Width - size.width) / 2, (Height - size.height) / 2, caption);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (surface.pixel(x, y) == 0x00000000)
                    surface.setPixel(x, y, 0x00404040);
        // Keeps the compiler from treating the drawn pixels as unused and dropping the work.
        benchmark::DoNotOptimize(surface.pixels().data());
    }
}
BENCHMARK(BM_SurfaceRepaint);

// The peer: the same picture with QPainter on a QImage.
void BM_QPainterRepaint(benchmark::State& state) {
    QImage image(Width, Height, QImage::Format_RGB32);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    const auto points = segmentPoints();
    // left(7) keeps the three leading spaces and the four characters, and drops the trailing
    // spaces.
    const QString text = QString::fromStdU16String(caption).left(7);
    QLinearGradient gradient(0, 0, 0, Height);
    // The stops mirror the pair's vertices: the colour of vertices[1] at the top edge (y = 0), and
    // that of vertices[0] at the bottom.
    gradient.setColorAt(0, QColor(0xA5, 0xDB, 0xF7));
    gradient.setColorAt(1, QColor(0xD8, 0xD8, 0xD8));
    for (auto _ : state) {
        image.fill(QColor(212, 208, 200));
        {
            QPainter painter(&image);
            painter.fillRect(0, 0, Width, Height, gradient);
            painter.setPen(QColor(128, 128, 128));
            // Each segment joins consecutive points, as a polyline does. Writing the test as i + 1
            // < size stays correct even for an empty vector, where size − 1 would wrap.
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                painter.drawLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QRect box = painter.fontMetrics().boundingRect(text);
            // drawText takes the baseline, not the top, so the ascent is added to the top of the
            // centred box.
            painter.drawText((Width - box.width()) / 2,
                             (Height - box.height()) / 2 + painter.fontMetrics().ascent(), text);
        }
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    image.setPixel(x, y, qRgb(0x40, 0x40, 0x40));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterRepaint);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when none is set, so the benchmark runs without a
    // display and a caller's own setting still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
