// Draws the window's 9-point Chinese text (12 pixels, no antialiasing, as the window draws it)
// in each candidate font, at its size and enlarged, into one picture for choosing the crispest.
//   compare_fonts out.png

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Candidate {
    const char* family;
    const char* note; // its package and kind
};

const Candidate Candidates[] = {
    {"AR PL UMing CN", "fonts-arphic-uming, Ming/Song"},
    {"AR PL SungtiL GB", "fonts-arphic-gbsn00lp, Song"},
    {"WenQuanYi Bitmap Song", "xfonts-wqy, Song, hand-drawn 12 px bitmaps"},
    {"Noto Serif CJK SC", "fonts-noto-cjk, Song (Serif)"},
    {"WenQuanYi Zen Hei Sharp", "fonts-wqy-zenhei, Hei, 12 px bitmaps"},
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei, Hei, outlines"},
};

const QString Sample = QStringLiteral("浏览 刘 媒体转换器 正在解码 打开文件 解码设置 状态说明");
constexpr int PixelSize = 12; // 9 points at 96 dots per inch
constexpr int Zoom = 3;
constexpr int Margin = 8;

// Sizes the image from the font's own metrics plus a 1-pixel border, and draws at baseline 1 +
// ascent so the tallest glyphs start one pixel down.
QImage drawSample(const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(Sample) + 2, metrics.height() + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(1, 1 + metrics.ascent(), Sample);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: compare_fonts out.png\n");
        return 2;
    }
    QFont label(QStringLiteral("DejaVu Sans"));
    label.setPixelSize(12);
    const int labelHeight = QFontMetrics(label).height() + 2;

    std::vector<std::pair<QString, QImage>> rows;
    int width = 0;
    for (const Candidate& candidate : Candidates) {
        QFont font(QString::fromUtf8(candidate.family));
        font.setPixelSize(PixelSize);
        // NoAntialias matches how the window draws text. NoFontMerging stops Qt taking missing
        // glyphs from another font, so each row shows only one family's glyphs.
        font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        // QFontInfo reports the family actually matched. When it differs from the one requested,
        // the title names the font that was drawn instead.
        const QString used = QFontInfo(font).family();
        const QString title =
            QStringLiteral("%1 (%2)%3")
                .arg(QString::fromUtf8(candidate.family), QString::fromUtf8(candidate.note),
                     used == QString::fromUtf8(candidate.family)
                         ? QString()
                         : QStringLiteral(" - not installed, drew ") + used);
        const QImage sample = drawSample(font);
        // The page width is the widest of any enlarged sample and any title, so nothing is
        // clipped.
        width =
            std::max({width, sample.width() * Zoom, QFontMetrics(label).horizontalAdvance(title)});
        rows.emplace_back(title, sample);
    }

    int height = Margin;
    for (const auto& [title, sample] : rows)
        height += labelHeight + sample.height() + 4 + sample.height() * Zoom + Margin;
    QImage page(width + 2 * Margin, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    int y = Margin;
    for (const auto& [title, sample] : rows) {
        painter.setFont(label);
        painter.setPen(QColor(0x20, 0x40, 0x90));
        painter.drawText(Margin, y + QFontMetrics(label).ascent(), title);
        y += labelHeight;
        painter.drawImage(Margin, y, sample);
        y += sample.height() + 4;
        painter.drawImage(QRect(Margin, y, sample.width() * Zoom, sample.height() * Zoom),
                          sample.scaled(sample.size() * Zoom));
        y += sample.height() * Zoom + Margin;
    }
    // The painter is ended so that all drawing is finished before the page is saved. On a failed
    // save the path goes to stderr and the tool exits with 1.
    painter.end();
    if (!page.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
