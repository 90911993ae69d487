/*
 * Lays out gallery windows as grids. Each page is one top-level widget on a coloured background,
 * with column headings across the top, row headings down the left, a GalleryCell per grid slot and
 * optional notes under cells. Slots are placed from row and column indices by left and top, which
 * add fixed gaps and heading sizes to the page's cellWidth, cellHeight and noteHeight; those must
 * be set before the first addCell. show sizes the window to the largest row and column used, then
 * applies every cell's look. stylesPage, shapesPage and detailsPage fill three such pages.
 */
#include "gallery_page.h"

#include <QLabel>

#include <array>
#include <vector>

namespace gallery {
namespace {

constexpr int headingWidth = 90;
constexpr int headingHeight = 50;
// Pixel sizes of the heading strip, the heading column and the space left around every cell.
constexpr int gap = 10;

// Captions end in one space per double-byte character: the caption's count is in UTF-16 units.
std::u16string styleCaption(int style) {
    // The digit is built as u'0' + style, so only styles 0 to 9 give one digit; the pages use 1 to
    // 8.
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
    // Without autoFillBackground the window does not paint the palette's Window colour behind its
    // children.
    m_window.setAutoFillBackground(true);
}

int GalleryPage::left(int column) const {
    // For column 2 with the default 96-pixel cells: 10 + 90 + 2 x 106 = 312.
    return gap + headingWidth + column * (cellWidth + gap);
}

int GalleryPage::top(int row) const {
    // Each row takes a cell, its note strip and a gap; with the defaults row 3 starts at 10 + 50 +
    // 3 x 40 = 180.
    return gap + headingHeight + row * (cellHeight + noteHeight + gap);
}

void GalleryPage::addColumnHeading(int column, const QString& text) {
    // Labels are children of the window, which deletes them; no pointer to them is kept.
    auto* label = new QLabel(text, &m_window);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Four pixels short of the heading strip, leaving a margin above the first row.
    label->setGeometry(left(column), gap, cellWidth, headingHeight - 4);
}

void GalleryPage::addRowHeading(int row, const QString& text) {
    auto* label = new QLabel(text, &m_window);
    label->setGeometry(gap, top(row), headingWidth - gap, cellHeight);
}

GalleryCell& GalleryPage::addCell(int row, int column, const CellDesign& design) {
    // Tracks the largest indices used, so that show can size the window.
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
    // Cells are held through unique_ptr, so the returned reference stays valid as the vector
    // grows.
    m_cells.push_back(std::make_unique<GalleryCell>(m_window, m_palette, design, left(column),
                                                    top(row), cellWidth, cellHeight));
    return *m_cells.back();
}

void GalleryPage::addCellNote(int row, int column, const QString& text) {
    auto* label = new QLabel(text, &m_window);
    label->setAlignment(Qt::AlignCenter);
    // Starts at the cell's bottom edge, inside the noteHeight strip that top reserves; with
    // noteHeight 0 the label has no height.
    label->setGeometry(left(column), top(row) + cellHeight, cellWidth, noteHeight);
}

void GalleryPage::show() {
    // left(m_columns) and top(m_rows) are where one more column or row would begin, so the window
    // ends one gap past the last cell.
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
    // Two shapes by five looks make ten columns, with column = shape x 5 + look; rounded hover is
    // 1 x 5 + 1 = 6.
    for (int shape = 0; shape < 2; ++shape)
        for (std::size_t l = 0; l < looks.size(); ++l)
            page->addColumnHeading(shape * static_cast<int>(looks.size()) + static_cast<int>(l),
                                   QStringLiteral("%1\n%2").arg(
                                       shape == 0 ? "rectangle" : "rounded", lookName(looks[l])));
    // Row = style - 1, so styles 1 to 8 fill rows 0 to 7.
    for (int style = 1; style <= 8; ++style) {
        const int row = style - 1;
        page->addRowHeading(row, QStringLiteral("ButtonStyle %1").arg(style));
        for (int shape = 0; shape < 2; ++shape)
            for (std::size_t l = 0; l < looks.size(); ++l)
                page->addCell(row, shape * static_cast<int>(looks.size()) + static_cast<int>(l),
                              {shape, style, 1, looks[l], styleCaption(style), {}});
    }
    return page;
}

std::unique_ptr<GalleryPage> shapesPage(const graphics::SystemPalette& palette) {
    auto page = std::make_unique<GalleryPage>(QStringLiteral("ShapeButton: shapes"), palette);
    // Set before any addCell, since left and top read them.
    page->cellWidth = 56;
    page->cellHeight = 56;
    struct Column {
        std::int32_t style;
        std::int32_t fill;
        Look look;
    };
    // Fifteen columns; the last uses fill 0, which its heading marks " clear".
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
    // Eleven rows, shapes 0 to 10, one per name above; every cell is captioned OK.
    for (int shape = 0; shape <= 10; ++shape) {
        page->addRowHeading(shape, QString::fromLatin1(shapeNames[shape]));
        for (std::size_t c = 0; c < columns.size(); ++c)
            page->addCell(shape, static_cast<int>(c),
                          {shape, columns[c].style, columns[c].fill, columns[c].look, u"OK", {}});
    }
    return page;
}

std::unique_ptr<GalleryPage> detailsPage(const graphics::SystemPalette& palette,
                                         const std::filesystem::path& resources) {
    auto page = std::make_unique<GalleryPage>(QStringLiteral("ShapeButton: details"), palette);
    // noteHeight is set because every cell on this page gets a note under it.
    page->cellWidth = 105;
    page->cellHeight = 44;
    page->noteHeight = 18;
    // Loaded once and shared through the PicturePtr that the setups below capture.
    const graphics::PicturePtr start = std::make_shared<const graphics::Picture>(
        graphics::Picture::load(resources / "pictures/start.png"));
    using Setup = std::function<void(shape_button::ShapeButton&)>;
    struct Cell {
        const char* heading;
        Look look;
        Setup setup;
        std::u16string caption = u"样式效果    ";
        std::int32_t style = 1;
    };
    // The main window's start button, as its saved state sets it up.
    const Setup mainWindowButton = [start](shape_button::ShapeButton& b) {
        b.setButtonStyleColors(3);
        b.setPictureAlignment(1);
        b.setPicture(start);
    };
    // Each helper returns a Setup that captures its argument by value, so many differently set up
    // cells can share one helper.
    const auto effect = [](std::int32_t value) {
        return Setup([value](shape_button::ShapeButton& b) {
            // Orange, so that the effect shows on the light face.
            b.setEffectColor(0x000080FF);
            b.setCaptionEffect(value);
        });
    };
    const auto captionStyle = [](std::int32_t value) {
        return Setup([value](shape_button::ShapeButton& b) { b.setCaptionStyle(value); });
    };
    // [=] copies alignment, gray and the shared picture into the Setup.
    const auto picture = [start](std::int32_t alignment, bool gray) {
        return Setup([=](shape_button::ShapeButton& b) {
            b.setPictureAlignment(alignment);
            b.setPictureGray(common::toVbBool(gray));
            b.setPicture(start);
        });
    };
    const auto dropDown = [](std::int32_t value) {
        return Setup([value](shape_button::ShapeButton& b) { b.setDropDown(value); });
    };
    const std::u16string startCaption = u"   开始解码    ";
    // Rows differ in length, from five to ten cells; the ten-cell Picture row sets m_columns to
    // 10. Entries that give no caption or style get the Cell defaults.
    const std::vector<std::vector<Cell>> rows{
        {{"normal", Look::Normal, mainWindowButton, startCaption, 7},
         {"hover", Look::Hover, mainWindowButton, startCaption, 7},
         {"pressed", Look::Pressed, mainWindowButton, startCaption, 7},
         {"focused", Look::Focused, mainWindowButton, startCaption, 7},
         {"disabled", Look::Disabled, mainWindowButton, startCaption, 7}},
        {{"raised", Look::Normal, effect(1)},
         {"raised hover", Look::Hover, effect(1)},
         {"raised pressed", Look::Pressed, effect(1)},
         {"shadow", Look::Normal, effect(2)},
         {"shadow pressed", Look::Pressed, effect(2)},
         {"outline", Look::Normal, effect(3)},
         {"outline pressed", Look::Pressed, effect(3)},
         {"effect 4 (none)", Look::Normal, effect(4)},
         {"outline disabled", Look::Disabled, effect(3)}},
        {{"horizontal", Look::Normal, captionStyle(1)},
         {"horiz. hover", Look::Hover, captionStyle(1)},
         {"horiz. pressed", Look::Pressed, captionStyle(1)},
         {"vertical", Look::Normal, captionStyle(2)},
         {"vert. hover", Look::Hover, captionStyle(2)},
         {"vert. pressed", Look::Pressed, captionStyle(2)},
         {"horiz. disabled", Look::Disabled, captionStyle(1)}},
        {{"top", Look::Normal, picture(0, false), u"图片  "},
         {"left", Look::Normal, picture(1, false), u"图片  "},
         {"centre", Look::Normal, picture(2, false), u"图片  "},
         {"right", Look::Normal, picture(3, false), u"图片  "},
         {"bottom", Look::Normal, picture(4, false), u"图片  "},
         {"gray", Look::Normal, picture(1, true), u"图片  "},
         {"gray hover", Look::Hover, picture(1, true), u"图片  "},
         {"pressed", Look::Pressed, picture(1, false), u"图片  "},
         {"disabled", Look::Disabled, picture(1, false), u"图片  "},
         {"style 5 hover", Look::Hover, picture(1, false), u"图片  ", 5}},
        {{"left", Look::Normal, dropDown(1), u"菜单  "},
         {"right", Look::Normal, dropDown(2), u"菜单  "},
         {"right pressed", Look::Pressed, dropDown(2), u"菜单  "},
         {"right, style 4", Look::Focused, dropDown(2), u"菜单  ", 4},
         {"right, style 7", Look::Hover, dropDown(2), u"菜单  ", 7}},
    };
    // One name per entry in rows, in the same order.
    static const char* const rowNames[] = {"main window", "CaptionEffect", "CaptionStyle",
                                           "Picture", "DropDown"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r);
        page->addRowHeading(row, QString::fromLatin1(rowNames[r]));
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Cell& cell = rows[r][c];
            // Every cell uses shape 0 and fill 1; only style, look, caption and setup vary.
            page->addCell(row, static_cast<int>(c),
                          {0, cell.style, 1, cell.look, cell.caption, cell.setup});
            // Each cell names itself, as the columns differ from row to row.
            page->addCellNote(row, static_cast<int>(c), QString::fromLatin1(cell.heading));
        }
    }
    return page;
}

} // namespace gallery
