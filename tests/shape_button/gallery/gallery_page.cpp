#include "gallery_page.h"

#include <QLabel>

#include <array>

namespace gallery {
namespace {

constexpr int headingWidth = 90;
constexpr int headingHeight = 36;
constexpr int gap = 10;

// Captions end in one space per double-byte character: the caption's count is in UTF-16 units.
std::u16string styleCaption(int style) {
    return u"样式" + std::u16string(1, static_cast<char16_t>(u'0' + style)) + u"  ";
}

} // namespace

GalleryPage::GalleryPage(const QString& title, const graphics::SystemPalette& palette)
    : m_palette(palette) {
    m_window.setWindowTitle(title);
    QPalette background = m_window.palette();
    background.setColor(QPalette::Window, QColor(0x3A, 0x6E, 0x65));
    background.setColor(QPalette::WindowText, Qt::white);
    m_window.setPalette(background);
    m_window.setAutoFillBackground(true);
}

int GalleryPage::left(int column) const {
    return gap + headingWidth + column * (cellWidth + gap);
}

int GalleryPage::top(int row) const {
    return gap + headingHeight + row * (cellHeight + gap);
}

void GalleryPage::addColumnHeading(int column, const QString& text) {
    auto* label = new QLabel(text, &m_window);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(left(column), gap, cellWidth, headingHeight - 4);
}

void GalleryPage::addRowHeading(int row, const QString& text) {
    auto* label = new QLabel(text, &m_window);
    label->setGeometry(gap, top(row), headingWidth - gap, cellHeight);
}

GalleryCell& GalleryPage::addCell(int row, int column, const CellSpec& spec) {
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
    m_cells.push_back(std::make_unique<GalleryCell>(m_window, m_palette, spec, left(column),
                                                    top(row), cellWidth, cellHeight));
    return *m_cells.back();
}

void GalleryPage::show() {
    m_window.setFixedSize(left(m_columns), top(m_rows));
    m_window.show();
    for (auto& cell : m_cells)
        cell->applyLook();
    // Hovering captures the mouse; the last capture would keep the pointer from the others.
    if (!m_cells.empty())
        m_cells.front()->widget().releaseCapture();
}

std::unique_ptr<GalleryPage> stylesPage(const graphics::SystemPalette& palette) {
    auto page =
        std::make_unique<GalleryPage>(QStringLiteral("ShapeButton: styles and looks"), palette);
    constexpr std::array looks{Look::Normal, Look::Hover, Look::Pressed, Look::Focused,
                               Look::Disabled};
    for (int shape = 0; shape < 2; ++shape)
        for (std::size_t l = 0; l < looks.size(); ++l)
            page->addColumnHeading(shape * static_cast<int>(looks.size()) + static_cast<int>(l),
                                   QStringLiteral("%1\n%2").arg(
                                       shape == 0 ? "rectangle" : "rounded", lookName(looks[l])));
    for (int style = 1; style <= 8; ++style) {
        const int row = style - 1;
        page->addRowHeading(row, QStringLiteral("ButtonStyle %1").arg(style));
        for (int shape = 0; shape < 2; ++shape)
            for (std::size_t l = 0; l < looks.size(); ++l)
                page->addCell(row, shape * static_cast<int>(looks.size()) + static_cast<int>(l),
                              {shape, style, 1, looks[l], styleCaption(style)});
    }
    return page;
}

std::unique_ptr<GalleryPage> shapesPage(const graphics::SystemPalette& palette) {
    auto page = std::make_unique<GalleryPage>(QStringLiteral("ShapeButton: shapes"), palette);
    page->cellWidth = 56;
    page->cellHeight = 56;
    struct Column {
        std::int32_t style;
        std::int32_t fill;
        Look look;
    };
    constexpr std::array columns{
        Column{1, 1, Look::Normal}, Column{1, 1, Look::Pressed},  Column{1, 1, Look::Focused},
        Column{2, 1, Look::Hover},  Column{3, 1, Look::Hover},    Column{4, 1, Look::Focused},
        Column{5, 1, Look::Hover},  Column{6, 1, Look::Hover},    Column{6, 1, Look::Focused},
        Column{7, 1, Look::Normal}, Column{7, 1, Look::Focused},  Column{7, 1, Look::Pressed},
        Column{8, 1, Look::Hover},  Column{7, 1, Look::Disabled}, Column{1, 0, Look::Focused},
    };
    static const char* const shapeNames[] = {
        "0 rectangle", "1 rounded",  "2 diamond",   "3 tri. up",    "4 tri. left",  "5 tri. right",
        "6 tri. down", "7 arrow up", "8 arr. left", "9 arr. right", "10 arr. down",
    };
    for (std::size_t c = 0; c < columns.size(); ++c)
        page->addColumnHeading(static_cast<int>(c), QStringLiteral("style %1%2\n%3")
                                                        .arg(columns[c].style)
                                                        .arg(columns[c].fill == 0 ? " clear" : "")
                                                        .arg(lookName(columns[c].look)));
    for (int shape = 0; shape <= 10; ++shape) {
        page->addRowHeading(shape, QString::fromLatin1(shapeNames[shape]));
        for (std::size_t c = 0; c < columns.size(); ++c)
            page->addCell(shape, static_cast<int>(c),
                          {shape, columns[c].style, columns[c].fill, columns[c].look, u"OK"});
    }
    return page;
}

} // namespace gallery
