#pragma once
// The result grid: row 0 is a real cell row holding the headings, Row/Col name
// the current cell on which the cell members act, colours are 24-bit with red
// in the low byte (0x0000FF is red, 0xFF0000 blue). The cells live in a
// FlexGridModel; the user cannot edit them. Row 0 is the fixed heading row:
// while the rows are scrolled it is drawn once more over the top of the rows,
// where it answers the mouse as row 0.
#include <QTableView>

#include <cstdint>
#include <span>

namespace flex {
inline constexpr int AlignCenterCenter = 4;
inline constexpr int SortNumericDescending = 4;
inline constexpr int SortStringAscending = 7;
} // namespace flex

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    FlexGrid(int rows, int cols, QWidget* parent = nullptr);

    // Empties every cell's text and colours; the row and column counts stay.
    void Clear();

    // Counts below 1 raise Invalid property value (380); the current cell
    // moves back inside a grid that shrank.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);

    // A row or column outside the grid raises Subscript out of range (381).
    int Row() const { return m_row; }
    void SetRow(int row);
    int Col() const { return m_col; }
    void SetCol(int col);

    QString Text() const { return TextMatrix(m_row, m_col); }
    void SetText(const QString& text) { SetTextMatrix(m_row, m_col, text); }
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // Width in twips.
    int ColWidth(int col) const;
    void SetColWidth(int col, int widthTwips);

    // 0 to 8: left/centre/right times top/centre/bottom (4 centred both ways);
    // 9, the default, puts numbers right and other text left.
    void SetCellAlignment(int alignment);
    // Unset colours read as the colours the cell is drawn in.
    std::uint32_t CellBackColor() const;
    void SetCellBackColor(std::uint32_t bgr);
    std::uint32_t CellForeColor() const;
    void SetCellForeColor(std::uint32_t bgr);

    // Writes texts into the first columns of a row and gives each of those
    // cells the back and fore colour, as setting each cell current and its
    // text and colours in turn would; the last cell written is current
    // afterwards. Checked before anything is written.
    void WriteRow(int row, std::span<const QString> texts, std::uint32_t back, std::uint32_t fore);

    // The current cell's offset inside the grid, in twips, as last shown.
    int CellLeft() const;
    int CellTop() const;

    // While false the grid neither repaints nor shows the current cell moving,
    // and its view hears nothing of the changes, so bulk writes cost no view
    // work; true again shows the grid as it stands.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool redraw);

    // Sorts the rows below the heading row by the current column, whole rows
    // moving with their texts and colours; Row and Col stay as they are.
    // Stable: rows with equal keys keep their order. The numeric sort reads
    // text that is no number as 0. Other orders raise 380.
    void SetSort(int order);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void Click();
    void DblClick();
    // The character code of a typed key.
    void KeyPress(int keyAscii);

protected:
    bool event(QEvent* event) override;
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void checkCell(int row, int col) const;
    // Shows the current cell where Row/Col say, without scrolling to it.
    void syncView();
    void takeCurrent(int row, int col);
    // A left press, release or double click on (row, col), or on no cell (-1).
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button, int row, int col);
    void doubleClicked(Qt::MouseButton button, int row, int col);
    // Lays the heading row over the top of the rows while they are scrolled.
    void placeHeading();

    class Heading;
    FlexGridModel* m_model = nullptr;
    Heading* m_heading = nullptr;
    int m_row = 0;
    int m_col = 0;
    bool m_syncing = false;      // the view's current cell is being moved by code
    bool m_pressed = false;      // a left press began on the grid
    bool m_afterDouble = false;  // the release ending a double click is no Click
    bool m_redraw = true;
};
