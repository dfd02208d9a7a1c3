#pragma once
// The result grid: row 0 is a real cell row holding the headings, Row/Col name
// the current cell on which the cell members act, colours are 24-bit with red
// in the low byte (0x0000FF is red, 0xFF0000 blue).
#include <QTableWidget>

#include <cstdint>

namespace flex {
inline constexpr int AlignCenterCenter = 4;
inline constexpr int SortNumericDescending = 4;
inline constexpr int SortStringAscending = 7;
} // namespace flex

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    FlexGrid(int rows, int cols, QWidget* parent = nullptr);

    // Empties every cell's text and colours; the row and column counts stay.
    void Clear();

    int Rows() const { return rowCount(); }
    void SetRows(int rows);
    int Cols() const { return columnCount(); }
    void SetCols(int cols);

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

    void SetCellAlignment(int alignment);
    std::uint32_t CellBackColor() const;
    void SetCellBackColor(std::uint32_t bgr);
    std::uint32_t CellForeColor() const;
    void SetCellForeColor(std::uint32_t bgr);

    // The current cell's offset inside the grid, in twips.
    int CellLeft() const;
    int CellTop() const;

    // Sorts the rows below the heading row by the current column, whole rows
    // moving with their texts and colours; Row and Col stay as they are.
    void SetSort(int order);

signals:
    void Click();
    void DblClick();
    // The character code of a typed key.
    void KeyPress(int keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    QTableWidgetItem* cell(int row, int col);
    const QTableWidgetItem* cellIfAny(int row, int col) const;
    void checkCell(int row, int col) const;

    int m_row = 0;
    int m_col = 0;
};
