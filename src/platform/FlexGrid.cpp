#include "platform/FlexGrid.h"

#include "platform/Twips.h"
#include "platform/VbError.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int AlignGeneral = 9;
constexpr std::uint32_t MaxColour = 0xFFFFFF;

// Numbers as the numeric sort and the default alignment see them: the trimmed
// text read in the C locale (".5", "-3", "1e3"); anything else, the empty text
// included, is no number.
double numberIn(const QString& text, bool* isNumber)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    ok = ok && std::isfinite(value);
    if (isNumber)
        *isNumber = ok;
    return ok ? value : 0.0;
}

QColor toColour(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t fromColour(const QColor& colour)
{
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
}

Qt::Alignment alignmentFor(int code)
{
    static constexpr std::array<Qt::AlignmentFlag, 3> horizontal{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr std::array<Qt::AlignmentFlag, 3> vertical{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[std::size_t(code / 3)] | vertical[std::size_t(code % 3)];
}

// Draws row 0 as the fixed heading row and applies the default alignment to
// cells that were given none.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == 0 && !index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = option->palette.button();
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            bool isNumber = false;
            numberIn(index.data(Qt::DisplayRole).toString(), &isNumber);
            option->displayAlignment = (isNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
    }
};

} // namespace

FlexGrid::FlexGrid(int rows, int cols, QWidget* parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current cell is the only mark; a selection highlight would hide the
    // cell colours the windows use to tell rows apart.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false);
    setCornerButtonEnabled(false);

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (!m_syncing && row >= 0 && col >= 0) {
            m_row = row;
            m_col = col;
        }
    });

    SetRows(rows);
    SetCols(cols);
}

void FlexGrid::Clear()
{
    m_syncing = true;
    clearContents();
    m_syncing = false;
    syncView();
}

void FlexGrid::SetRows(int rows)
{
    if (rows < 1)
        throw VbError::InvalidPropertyValue();
    m_syncing = true;
    setRowCount(rows);
    m_syncing = false;
    m_row = std::min(m_row, rows - 1);
    syncView();
}

void FlexGrid::SetCols(int cols)
{
    if (cols < 1)
        throw VbError::InvalidPropertyValue();
    m_syncing = true;
    setColumnCount(cols);
    m_syncing = false;
    m_col = std::min(m_col, cols - 1);
    syncView();
}

void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= rowCount())
        throw VbError::SubscriptOutOfRange();
    m_row = row;
    syncView();
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= columnCount())
        throw VbError::SubscriptOutOfRange();
    m_col = col;
    syncView();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = cellIfAny(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) { cell(row, col)->setText(text); }

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    return int(std::lround(twips::FromPixelsX(columnWidth(col))));
}

void FlexGrid::SetColWidth(int col, int widthTwips)
{
    checkCell(0, col);
    if (widthTwips < 0)
        throw VbError::InvalidPropertyValue();
    setColumnWidth(col, twips::ToPixelsX(widthTwips));
}

void FlexGrid::SetCellAlignment(int alignment)
{
    if (alignment < 0 || alignment > AlignGeneral)
        throw VbError::InvalidPropertyValue();
    QTableWidgetItem* it = cell(m_row, m_col);
    if (alignment == AlignGeneral)
        it->setData(Qt::TextAlignmentRole, QVariant());
    else
        it->setTextAlignment(alignmentFor(alignment));
}

std::uint32_t FlexGrid::CellBackColor() const
{
    const QTableWidgetItem* it = cellIfAny(m_row, m_col);
    if (it && it->data(Qt::BackgroundRole).isValid())
        return fromColour(it->background().color());
    return fromColour(m_row == 0 ? palette().button().color() : palette().base().color());
}

void FlexGrid::SetCellBackColor(std::uint32_t bgr)
{
    if (bgr > MaxColour)
        throw VbError::InvalidPropertyValue();
    cell(m_row, m_col)->setBackground(toColour(bgr));
}

std::uint32_t FlexGrid::CellForeColor() const
{
    const QTableWidgetItem* it = cellIfAny(m_row, m_col);
    if (it && it->data(Qt::ForegroundRole).isValid())
        return fromColour(it->foreground().color());
    return fromColour(palette().text().color());
}

void FlexGrid::SetCellForeColor(std::uint32_t bgr)
{
    if (bgr > MaxColour)
        throw VbError::InvalidPropertyValue();
    cell(m_row, m_col)->setForeground(toColour(bgr));
}

int FlexGrid::CellLeft() const
{
    const QRect rect = visualRect(model()->index(m_row, m_col));
    return int(std::lround(twips::FromPixelsX(viewport()->mapTo(this, rect.topLeft()).x())));
}

int FlexGrid::CellTop() const
{
    const QRect rect = visualRect(model()->index(m_row, m_col));
    return int(std::lround(twips::FromPixelsY(viewport()->mapTo(this, rect.topLeft()).y())));
}

void FlexGrid::SetSort(int order)
{
    if (order != flex::SortNumericDescending && order != flex::SortStringAscending)
        throw VbError::InvalidPropertyValue();
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows < 3)
        return;

    std::vector<int> source(std::size_t(rows - 1));
    std::iota(source.begin(), source.end(), 1);
    if (order == flex::SortNumericDescending) {
        std::vector<double> key(static_cast<std::size_t>(rows));
        for (int r = 1; r < rows; ++r)
            key[std::size_t(r)] = numberIn(TextMatrix(r, m_col), nullptr);
        std::stable_sort(source.begin(), source.end(),
                         [&key](int a, int b) { return key[std::size_t(a)] > key[std::size_t(b)]; });
    } else {
        std::vector<QString> key(static_cast<std::size_t>(rows));
        for (int r = 1; r < rows; ++r)
            key[std::size_t(r)] = TextMatrix(r, m_col);
        std::stable_sort(source.begin(), source.end(), [&key](int a, int b) {
            return QString::compare(key[std::size_t(a)], key[std::size_t(b)], Qt::CaseSensitive) < 0;
        });
    }

    // Whole items move, so texts, colours and alignments go along.
    std::vector<std::vector<QTableWidgetItem*>> taken(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        taken[i].resize(std::size_t(cols));
        for (int c = 0; c < cols; ++c)
            taken[i][std::size_t(c)] = takeItem(source[i], c);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
        for (int c = 0; c < cols; ++c)
            if (QTableWidgetItem* it = taken[i][std::size_t(c)])
                setItem(int(i) + 1, c, it);
    syncView();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (!text.isEmpty())
        emit KeyPress(text.at(0).unicode());
    // Typed characters stop here so that they never move the current cell;
    // movement and control keys go on to the view.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_afterDouble = false;
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_afterDouble) {
        m_afterDouble = false;
        return;
    }
    takeCurrentFrom(event->position().toPoint());
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_afterDouble = true;
    takeCurrentFrom(event->position().toPoint());
    emit DblClick();
}

QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    checkCell(row, col);
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    return it;
}

const QTableWidgetItem* FlexGrid::cellIfAny(int row, int col) const { return item(row, col); }

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw VbError::SubscriptOutOfRange();
}

void FlexGrid::SetRedraw(bool redraw)
{
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    setUpdatesEnabled(redraw);
    if (redraw)
        syncView();
}

void FlexGrid::syncView()
{
    if (!m_redraw || rowCount() == 0 || columnCount() == 0)
        return;
    // Code moving the current cell (a scan writes hundreds of rows) does not
    // scroll the grid; only the user's own movement does.
    const bool scroll = hasAutoScroll();
    setAutoScroll(false);
    m_syncing = true;
    setCurrentCell(m_row, m_col, QItemSelectionModel::NoUpdate);
    m_syncing = false;
    setAutoScroll(scroll);
}

void FlexGrid::takeCurrentFrom(const QPoint& viewportPos)
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return;
    m_row = index.row();
    m_col = index.column();
    syncView();
}
