#pragma once

#include "gallery_cell.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <vector>

namespace gallery {

// One window of the gallery: a grid of cells with row and column headings on a coloured
// background, so that whatever a button's region or transparency cuts away shows plainly.
class GalleryPage {
public:
    GalleryPage(const QString& title, const graphics::SystemPalette& palette);

    void addColumnHeading(int column, const QString& text);
    void addRowHeading(int row, const QString& text);
    GalleryCell& addCell(int row, int column, const CellDesign& design);
    // A line of text under a cell; needs noteHeight.
    void addCellNote(int row, int column, const QString& text);
    // Sizes the window to the grid, shows it and brings every cell into its look.
    void show();

    QWidget& window() { return m_window; }

    int cellWidth = 96;
    int cellHeight = 30;
    int noteHeight = 0;

private:
    int left(int column) const;
    int top(int row) const;

    const graphics::SystemPalette& m_palette;
    QWidget m_window;
    std::vector<std::unique_ptr<GalleryCell>> m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

// Rows: the eight styles; columns: rectangle and rounded rectangle in every look.
std::unique_ptr<GalleryPage> stylesPage(const graphics::SystemPalette& palette);
// Captions with their effects and gradients, pictures, drop-down marks, and the main window's
// start button; pictures come from `resources`.
std::unique_ptr<GalleryPage> detailsPage(const graphics::SystemPalette& palette,
                                         const std::filesystem::path& resources);
// Rows: the eleven shapes; columns: a choice of styles, looks and the transparent fill.
std::unique_ptr<GalleryPage> shapesPage(const graphics::SystemPalette& palette);

} // namespace gallery
