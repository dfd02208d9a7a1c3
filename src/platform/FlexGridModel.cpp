/*
 * Keeps the grid's cells in one vector, row after row, and answers the view's questions about them
 * through data(). Each change is written to the vector first and then takes one of two paths: with
 * notifications on it is signalled to the view, with them off it marks the model stale.
 * SetNotifying(true) turns a stale mark into a single reset. Two row counts make this work: m_rows
 * sizes the vector, m_shownRows is what the view is told, and they may differ only while
 * notifications are off. Column changes are signalled either way.
 */
#include "platform/FlexGridModel.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// Takes the low byte as red, so 0xFF8000 gives red 0, green 128, blue 255. The top byte is
// dropped, so NoColour has to be caught before the call or it would come out white.
QColor toColour(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Codes run down the columns of a three by three table: 7 / 3 = 2 is right and 7 % 3 = 1 is
// centre. Only 0 to 8 fit the arrays; data() handles GeneralAlignment (9) before calling this.
Qt::Alignment alignmentFor(int code)
{
    static constexpr std::array<Qt::AlignmentFlag, 3> horizontal{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr std::array<Qt::AlignmentFlag, 3> vertical{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[std::size_t(code / 3)] | vertical[std::size_t(code % 3)];
}

} // namespace

FlexGridModel::FlexGridModel(int rows, int cols, QObject* parent)
    : QAbstractTableModel(parent)
    , m_cells(std::size_t(rows) * std::size_t(cols))
    , m_rows(rows)
    , m_cols(cols)
    , m_shownRows(rows)
{
}

double FlexGridModel::NumberIn(const QString& text, bool* isNumber)
{
    const QStringView trimmed = QStringView(text).trimmed();
    // Whole numbers of up to 15 digits, the common cell, are exact in a double
    // and read here directly; everything else goes to the locale's reader.
    const qsizetype sign = !trimmed.isEmpty() && trimmed.front() == QLatin1Char('-') ? 1 : 0;
    const qsizetype digits = trimmed.size() - sign;
    if (digits > 0 && digits <= 15) {
        double whole = 0;
        qsizetype i = sign;
        for (; i < trimmed.size(); ++i) {
            const char16_t c = trimmed.at(i).unicode();
            if (c < u'0' || c > u'9')
                break;
            whole = whole * 10 + double(c - u'0');
        }
        if (i == trimmed.size()) {
            if (isNumber)
                *isNumber = true;
            return sign ? -whole : whole;
        }
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Infinities and NaN count as no number. SortRows relies on this, since a NaN key would break
    // the ordering its comparison must give.
    ok = ok && std::isfinite(value);
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0.0;
}

// The announced count, not m_rows: after SetRows(8) on a grid of 5 with notifications off, the
// view still sees 5 until the reset.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shownRows; }

int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    // Rows the view still shows may already be gone while notifications are off.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_cols)
        return {};
    const Cell& c = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::BackgroundRole:
        // An unset colour must be an invalid QVariant; FlexGridDelegate tests for that to give row
        // 0 the button colour.
        return c.back == NoColour ? QVariant() : QVariant(toColour(c.back));
    case Qt::ForegroundRole:
        return c.fore == NoColour ? QVariant() : QVariant(toColour(c.fore));
    case Qt::TextAlignmentRole:
        if (c.alignment == GeneralAlignment) {
            bool isNumber = false;
            NumberIn(c.text, &isNumber);
            return int((isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        return int(alignmentFor(c.alignment));
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    // Enabled for the current cell and the mouse; never selectable or editable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void FlexGridModel::SetRows(int rows)
{
    if (rows == m_rows)
        return;
    if (!m_notifying) {
        // The column count is unchanged, so resizing at the end leaves every remaining cell at its
        // place.
        m_cells.resize(std::size_t(rows) * std::size_t(m_cols));
        m_rows = rows;
        m_stale = true;
        return;
    }
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_cells.resize(std::size_t(rows) * std::size_t(m_cols));
        m_rows = m_shownRows = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_cells.resize(std::size_t(rows) * std::size_t(m_cols));
        m_rows = m_shownRows = rows;
        endRemoveRows();
    }
}

void FlexGridModel::SetCols(int cols)
{
    if (cols == m_cols)
        return;
    // The offset of a cell depends on the column count, so the cells are laid out anew: going from
    // 3 to 5 columns, cell (1, 0) moves from offset 3 to 5.
    std::vector<Cell> cells(std::size_t(m_rows) * std::size_t(cols));
    const int kept = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(cell(r, c));
    if (cols > m_cols)
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
    else
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
    // Noted before m_cols is overwritten, so that the end call matches the begin call.
    const bool wider = cols > m_cols;
    m_cells = std::move(cells);
    m_cols = cols;
    if (wider)
        endInsertColumns();
    else
        endRemoveColumns();
}

void FlexGridModel::SetText(int row, int col, const QString& text)
{
    cell(row, col).text = text;
    cellChanged(row, col);
}

void FlexGridModel::SetRowCells(int row, std::span<const QString> texts, std::uint32_t back, std::uint32_t fore)
{
    // The row is contiguous, so one pointer reaches all its cells. texts must not be longer than
    // the row, or the writes would run on into the next one.
    Cell* cells = &cell(row, 0);
    for (std::size_t c = 0; c < texts.size(); ++c) {
        cells[c].text = texts[c];
        cells[c].back = back;
        cells[c].fore = fore;
    }
    if (!m_notifying) {
        m_stale = true;
        return;
    }
    emit dataChanged(index(row, 0), index(row, static_cast<int>(texts.size()) - 1));
}

void FlexGridModel::SetBackColor(int row, int col, std::uint32_t bgr)
{
    cell(row, col).back = bgr;
    cellChanged(row, col);
}

void FlexGridModel::SetForeColor(int row, int col, std::uint32_t bgr)
{
    cell(row, col).fore = bgr;
    cellChanged(row, col);
}

void FlexGridModel::SetAlignment(int row, int col, int alignment)
{
    cell(row, col).alignment = std::int8_t(alignment);
    cellChanged(row, col);
}

void FlexGridModel::Clear()
{
    std::fill(m_cells.begin(), m_cells.end(), Cell{});
    if (!m_notifying) {
        m_stale = true;
        return;
    }
    if (m_rows > 0 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

void FlexGridModel::SortRows(int col, bool numeric)
{
    // A heading and at most one row below it leave nothing to reorder.
    if (m_rows < 3)
        return;
    std::vector<int> order(std::size_t(m_rows - 1));
    std::iota(order.begin(), order.end(), 1);
    if (numeric) {
        // Each text is parsed once here instead of at every comparison. Entry 0, the heading's,
        // stays unused.
        std::vector<double> key(static_cast<std::size_t>(m_rows));
        for (int r = 1; r < m_rows; ++r)
            key[std::size_t(r)] = NumberIn(Text(r, col), nullptr);
        std::stable_sort(order.begin(), order.end(),
                         [&key](int a, int b) { return key[std::size_t(a)] > key[std::size_t(b)]; });
    } else {
        std::stable_sort(order.begin(), order.end(), [this, col](int a, int b) {
            return QString::compare(Text(a, col), Text(b, col), Qt::CaseSensitive) < 0;
        });
    }

    if (m_notifying)
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Cell> cells(m_cells.size());
    const auto width = std::size_t(m_cols);
    std::move(m_cells.begin(), m_cells.begin() + std::ptrdiff_t(width), cells.begin());
    // order[i] is the old row that lands in row i + 1. Numeric keys 5, 9, 5 in rows 1 to 3 give
    // the order 2, 1, 3.
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto from = m_cells.begin() + std::ptrdiff_t(std::size_t(order[i]) * width);
        std::move(from, from + std::ptrdiff_t(width), cells.begin() + std::ptrdiff_t((i + 1) * width));
    }
    m_cells = std::move(cells);
    // Persistent indexes stay where they are: the current cell is a position,
    // not a row that travels with the sort.
    if (m_notifying)
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    else
        m_stale = true;
}

void FlexGridModel::SetNotifying(bool notifying)
{
    m_notifying = notifying;
    if (!notifying || !m_stale)
        return;
    // The new row count is taken over between begin and end, so the view asks for it afresh once
    // the reset ends.
    beginResetModel();
    m_shownRows = m_rows;
    m_stale = false;
    endResetModel();
}

void FlexGridModel::cellChanged(int row, int col)
{
    if (!m_notifying) {
        m_stale = true;
        return;
    }
    // index() checks against rowCount(), which equals m_rows here because notifications are on. No
    // roles are named, so all count as changed: a new text can also switch a general cell between
    // left and right.
    const QModelIndex at = index(row, col);
    emit dataChanged(at, at);
}
