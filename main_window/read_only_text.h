#pragma once

#include <QAccessibleTextInterface>
#include <QRect>
#include <QString>

#include <algorithm>

namespace main_window {

// A text screen readers can read and not change: no caret, no selection, no geometry of its own.
// The control gives the text.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    virtual QString shownText() const = 0;

    QString text(int startOffset, int endOffset) const override {
        const QString shown = shownText();
        // A reader asks for the end as -1.
        const int end = endOffset < 0 ? static_cast<int>(shown.size())
                                      : std::min(endOffset, static_cast<int>(shown.size()));
        const int start = std::clamp(startOffset, 0, end);
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }
};

} // namespace main_window
