#include "graphics/text_renderer.h"

#include "common/rounding.h"
#include "graphics/song_faces.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace graphics {
namespace {

// Qt's fonts need a GUI application. Making one here would hide a missing one in the program
// and leave it to the exit handlers, so its absence is a plain error.
void requireGuiApplication() {
    if (QGuiApplication::instance() == nullptr)
        throw std::logic_error("text needs a QGuiApplication: create one before drawing text");
}

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The Qt font of the last font asked for: a repaint uses one font many times.
struct CachedFont {
    Font font;
    double scale;
    QFont qfont;
    std::unique_ptr<QFontMetrics> metrics;
};

std::optional<CachedFont>& fontCache() {
    static std::optional<CachedFont> cache;
    return cache;
}

// Qt's fonts must not outlive the application object that made them.
void dropFontCache() {
    fontCache().reset();
}

// Off ratio 1 the Song face is named by its outline faces: a bitmap face has no larger sizes.
QFont qtFont(const Font& font, double scale) {
    QFont qfont(toQString(font.name));
    if (scale != 1.0 && font.name == SongFace) {
        QStringList families;
        for (const std::u16string& face : songFaces(scale))
            families.append(QString::fromStdU16String(face));
        qfont.setFamilies(families);
    }
    qfont.setPixelSize(std::max(1, common::roundHalfEven(font.size * 96.0 / 72.0 * scale)));
    return qfont;
}

const CachedFont& cached(const Font& font, double scale) {
    std::optional<CachedFont>& cache = fontCache();
    if (!cache || !(cache->font == font) || cache->scale != scale) {
        requireGuiApplication();
        QFont qfont = qtFont(font, scale);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        qfont.setUnderline(font.underline);
        qfont.setStrikeOut(font.strikethrough);
        qfont.setStyleStrategy(QFont::NoAntialias);
        if (!cache)
            qAddPostRoutine(dropFontCache);
        cache.emplace();
        cache->font = font;
        cache->scale = scale;
        cache->qfont = qfont;
        cache->metrics = std::make_unique<QFontMetrics>(qfont);
    }
    return *cache;
}

// The drawn pixels of recent texts, relative to the cell's top-left: a repaint draws the same
// caption several times (effects, states), and the next repaint draws it again.
struct RenderedText {
    Font font;
    double scale;
    std::u16string text;
    std::vector<Point> pixels;
};

const std::vector<Point>& rendered(const Font& font, std::u16string_view text, double scale) {
    constexpr std::size_t Kept = 16;
    static std::vector<RenderedText> recent;
    for (const auto& entry : recent)
        if (entry.text == text && entry.font == font && entry.scale == scale)
            return entry.pixels;
    const CachedFont& f = cached(font, scale);
    const QString qtext = toQString(text);
    RenderedText entry{font, scale, std::u16string(text), {}};
    if (!text.empty()) {
        // Glyphs may reach past their advance (italics, overhangs): draw with a margin around.
        const int margin = f.metrics->height();
        const int width = f.metrics->horizontalAdvance(qtext) + 2 * margin;
        const int height = f.metrics->height() + 2 * margin;
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(f.qfont);
            painter.setPen(Qt::black);
            painter.drawText(margin, margin + f.metrics->ascent(), qtext);
        }
        for (int row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int col = 0; col < width; ++col)
                if (qAlpha(line[col]) >= 0x80)
                    entry.pixels.push_back({col - margin, row - margin});
        }
    }
    if (recent.size() == Kept)
        recent.erase(recent.begin());
    recent.push_back(std::move(entry));
    return recent.back().pixels;
}

} // namespace

Size TextRenderer::measure(const Font& font, std::u16string_view text, double scale) {
    const CachedFont& f = cached(font, scale);
    return {f.metrics->horizontalAdvance(toQString(text)), f.metrics->height()};
}

std::vector<Point> TextRenderer::glyphPixels(const Font& font, std::u16string_view text, int x,
                                             int y, double scale) {
    std::vector<Point> pixels = rendered(font, text, scale);
    for (Point& p : pixels) {
        p.x += x;
        p.y += y;
    }
    return pixels;
}

} // namespace graphics
