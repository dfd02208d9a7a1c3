#pragma once
// The cells behind FlexGrid: text, back and fore colour and alignment of every
// cell in one row-major vector. Callers pass cells inside the grid; FlexGrid
// checks them first.
//
// While notifications are off (the grid's Redraw switched off) the model tells
// its view nothing and keeps showing it the row count it last announced; the
// first switch back on announces everything at once with one reset. Column
// counts are announced at once in any case: they change only when a window
// resets its grid, and the widths set right after need the columns in the view.
#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Colour values above 24 bits mean "not set": the cell takes the grid's own colours.
    static constexpr std::uint32_t NoColour = 0xFFFFFFFFu;
    // Alignment 9 puts numbers right and other text left.
    static constexpr std::int8_t GeneralAlignment = 9;

    FlexGridModel(int rows, int cols, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    // Added rows are empty; dropped rows are gone, texts and colours alike.
    void SetRows(int rows);
    void SetCols(int cols);

    const QString& Text(int row, int col) const { return cell(row, col).text; }
    void SetText(int row, int col, const QString& text);
    std::uint32_t BackColor(int row, int col) const { return cell(row, col).back; }
    void SetBackColor(int row, int col, std::uint32_t bgr);
    std::uint32_t ForeColor(int row, int col) const { return cell(row, col).fore; }
    void SetForeColor(int row, int col, std::uint32_t bgr);
    // Texts into the row's first columns, each of those cells in the two colours.
    void SetRowCells(int row, std::span<const QString> texts, std::uint32_t back, std::uint32_t fore);
    int Alignment(int row, int col) const { return cell(row, col).alignment; }
    void SetAlignment(int row, int col, int alignment);

    // Every cell back to empty text, no colours and the general alignment.
    void Clear();

    // Reorders rows 1 onwards by the key of each row's cell in col, stable;
    // whole rows move. numeric: descending by the number read from the text
    // (no number reads 0); otherwise ascending by text, case-sensitive.
    void SortRows(int col, bool numeric);

    // The number a cell text holds: the trimmed text read in the C locale
    // (".5", "-3", "1e3"); anything else, the empty text included, is none.
    static double NumberIn(const QString& text, bool* isNumber);

    bool Notifying() const { return m_notifying; }
    void SetNotifying(bool notifying);

private:
    struct Cell {
        QString text;
        std::uint32_t back = NoColour;
        std::uint32_t fore = NoColour;
        std::int8_t alignment = GeneralAlignment;
    };

    Cell& cell(int row, int col) { return m_cells[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)]; }
    const Cell& cell(int row, int col) const
    {
        return m_cells[std::size_t(row) * std::size_t(m_cols) + std::size_t(col)];
    }
    void cellChanged(int row, int col);

    std::vector<Cell> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    int m_shownRows = 0;     // the row count the view was last told
    bool m_notifying = true;
    bool m_stale = false;    // changed while notifications were off
};
