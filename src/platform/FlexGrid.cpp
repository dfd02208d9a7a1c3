/*
 * A table view over a FlexGridModel, driven cell by cell through a current cell (m_row, m_col),
 * with positions and column widths in twips and bad arguments thrown as VbError. Code that moves
 * the current cell goes through syncView, which hands it to the view's selection model; the user's
 * own movement comes back through currentChanged, and m_syncing keeps the one from echoing into
 * the other. Mouse events from the grid and from the heading laid over it meet in pressed,
 * released and doubleClicked, which turn them into Click and DblClick. While redraw is off, view
 * and model run apart, and SetRedraw(true) brings them together again.
 */
#include "platform/FlexGrid.h"

#include "platform/FlexGridDelegate.h"
#include "platform/FlexGridModel.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QImage>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AlignGeneral = FlexGridModel::GeneralAlignment;
constexpr std::uint32_t MaxColour = 0xFFFFFF;

// Red goes into the lowest byte, the reverse of Qt's own order: pure red gives 0x0000FF and pure
// blue 0xFF0000.
std::uint32_t fromColour(const QColor& colour)
{
    return std::uint32_t(colour.red()) | (std::uint32_t(colour.green()) << 8) | (std::uint32_t(colour.blue()) << 16);
}

} // namespace

// Row 0 drawn as the grid draws it, at the grid's own column positions, so it
// follows every width and horizontal scroll without keeping anything itself.
class FlexGrid::Heading : public QWidget {
public:
    explicit Heading(FlexGrid* grid)
        : QWidget(grid)
        , m_grid(grid)
    {
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const FlexGrid& g = *m_grid;
        QStyleOptionViewItem option;
        g.initViewItemOption(&option);
        painter.fillRect(rect(), g.palette().base());
        const int line = g.showGrid() ? 1 : 0;
        const int height = g.rowHeight(0);
        const int columns = g.m_model->columnCount();
        const QColor lineColour = QColor::fromRgba(
            static_cast<QRgb>(g.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &g)));
        painter.setPen(QPen(lineColour, 1, g.gridStyle()));
        for (int c = 0; c < columns; ++c) {
            const int x = g.columnViewportPosition(c);
            const int w = g.columnWidth(c);
            // Hidden columns and those scrolled wholly out of sight to the left or right are not
            // painted.
            if (g.isColumnHidden(c) || x + w <= 0 || x >= width())
                continue;
            QStyleOptionViewItem cell = option;
            // The cell leaves its last pixel column and row to the grid lines: with lines on, a
            // column at x = 100 that is 50 wide paints its cell over 100 to 148 and its line at
            // 149.
            cell.rect = QRect(x, 0, w - line, height - line);
            g.style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, &g);
            g.itemDelegate()->paint(&painter, cell, g.m_model->index(0, c));
            if (line)
                painter.drawLine(x + w - 1, 0, x + w - 1, height - 1);
        }
        if (line && columns > 0) {
            const int right = g.columnViewportPosition(columns - 1) + g.columnWidth(columns - 1) - 1;
            painter.drawLine(0, height - 1, right, height - 1);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_grid->focusPolicy() & Qt::ClickFocus)
            m_grid->setFocus(Qt::MouseFocusReason);
        m_grid->pressed(event->button());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The heading begins at the viewport's left edge, so its own x is also the viewport x that
        // columnAt expects. Right of the last column the answer is -1, and the row is then passed
        // as -1 too, so that no cell is taken.
        const int col = m_grid->columnAt(event->position().toPoint().x());
        m_grid->released(event->button(), col < 0 ? -1 : 0, col);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const int col = m_grid->columnAt(event->position().toPoint().x());
        m_grid->doubleClicked(event->button(), col < 0 ? -1 : 0, col);
    }

    // The wheel goes on to the viewport, so the grid scrolls with the pointer over the heading as
    // well.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(m_grid->viewport(), event); }

private:
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(int rows, int cols, QWidget* parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(std::max(rows, 1), std::max(cols, 1), this))
{
    // The member initialisers run before this check, hence the clamping above: FlexGrid(0, 3)
    // first builds a model of 1 by 3 and then throws here.
    if (rows < 1 || cols < 1)
        throw VbError::InvalidPropertyValue();
    setModel(m_model);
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

    m_heading = new Heading(this);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::placeHeading);
    // Only row 0's height matters to the heading, which is as tall as that row.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row) {
        if (row == 0)
            placeHeading();
    });
    const auto repaint = [this] { m_heading->update(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_heading, repaint);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_heading, repaint);
    connect(m_model, &QAbstractItemModel::dataChanged, m_heading, repaint);
    connect(m_model, &QAbstractItemModel::modelReset, m_heading, repaint);
    connect(m_model, &QAbstractItemModel::layoutChanged, m_heading, repaint);

    // The user's own movement (arrow keys, clicks) moves Row and Col along.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // While Redraw is off the view may still show rows that are gone.
        if (!m_syncing && current.isValid() && current.row() < Rows() && current.column() < Cols()) {
            m_row = current.row();
            m_col = current.column();
        }
    });
    syncView();
}

int FlexGrid::Rows() const { return m_model->Rows(); }

int FlexGrid::Cols() const { return m_model->Cols(); }

void FlexGrid::Clear() { m_model->Clear(); }

void FlexGrid::SetRows(int rows)
{
    if (rows < 1)
        throw VbError::InvalidPropertyValue();
    // Removing rows can make the view choose another current cell. With m_syncing set, that choice
    // does not overwrite m_row, which is clamped below instead: row 9 becomes row 4 when 5 rows
    // are left.
    m_syncing = true;
    m_model->SetRows(rows);
    m_syncing = false;
    m_row = std::min(m_row, rows - 1);
    syncView();
}

void FlexGrid::SetCols(int cols)
{
    if (cols < 1)
        throw VbError::InvalidPropertyValue();
    m_syncing = true;
    m_model->SetCols(cols);
    m_syncing = false;
    m_col = std::min(m_col, cols - 1);
    syncView();
}

void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        throw VbError::SubscriptOutOfRange();
    m_row = row;
    syncView();
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols())
        throw VbError::SubscriptOutOfRange();
    m_col = col;
    syncView();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    return m_model->Text(row, col);
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    m_model->SetText(row, col, text);
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    // The view keeps widths in whole pixels, so a width read back can differ from the one set by
    // the rounding.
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
    checkCell(m_row, m_col);
    m_model->SetAlignment(m_row, m_col, alignment);
}

// NoColour marks a cell without a colour of its own; the palette then answers, with the button
// colour for row 0 and the base colour for the others.
std::uint32_t FlexGrid::CellBackColor() const
{
    checkCell(m_row, m_col);
    const std::uint32_t bgr = m_model->BackColor(m_row, m_col);
    if (bgr != FlexGridModel::NoColour)
        return bgr;
    return fromColour(m_row == 0 ? palette().button().color() : palette().base().color());
}

void FlexGrid::SetCellBackColor(std::uint32_t bgr)
{
    if (bgr > MaxColour)
        throw VbError::InvalidPropertyValue();
    checkCell(m_row, m_col);
    m_model->SetBackColor(m_row, m_col, bgr);
}

std::uint32_t FlexGrid::CellForeColor() const
{
    checkCell(m_row, m_col);
    const std::uint32_t bgr = m_model->ForeColor(m_row, m_col);
    if (bgr != FlexGridModel::NoColour)
        return bgr;
    return fromColour(palette().text().color());
}

void FlexGrid::SetCellForeColor(std::uint32_t bgr)
{
    if (bgr > MaxColour)
        throw VbError::InvalidPropertyValue();
    checkCell(m_row, m_col);
    m_model->SetForeColor(m_row, m_col, bgr);
}

// Fills the row from column 0 on and leaves the current cell on the last one written: three texts
// need columns 0 to 2 and end with m_col at 2. The checks come before the model is touched, so a
// refused call changes nothing. Without texts the call returns before even the row is checked.
void FlexGrid::WriteRow(int row, std::span<const QString> texts, std::uint32_t back, std::uint32_t fore)
{
    if (texts.empty())
        return;
    checkCell(row, static_cast<int>(texts.size()) - 1);
    if (back > MaxColour || fore > MaxColour)
        throw VbError::InvalidPropertyValue();
    m_model->SetRowCells(row, texts, back, fore);
    m_row = row;
    m_col = static_cast<int>(texts.size()) - 1;
    syncView();
}

int FlexGrid::CellLeft() const
{
    // visualRect answers in viewport coordinates; mapTo turns them into the grid's own, so
    // whatever lies between the grid's edge and its viewport is counted in. A cell scrolled out to
    // the left can give a negative result.
    const QRect rect = visualRect(m_model->index(m_row, m_col));
    return int(std::lround(twips::FromPixelsX(viewport()->mapTo(this, rect.topLeft()).x())));
}

int FlexGrid::CellTop() const
{
    const QRect rect = visualRect(m_model->index(m_row, m_col));
    return int(std::lround(twips::FromPixelsY(viewport()->mapTo(this, rect.topLeft()).y())));
}

void FlexGrid::SetSort(int order)
{
    if (order != flex::SortNumericDescending && order != flex::SortStringAscending)
        throw VbError::InvalidPropertyValue();
    // The current column is the sort key, so SetCol comes first. m_row keeps its number, and the
    // current cell may therefore show another row's content afterwards.
    m_model->SortRows(m_col, order == flex::SortNumericDescending);
    syncView();
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Listeners get the first UTF-16 unit of the text, before the view acts on the key. Enter is
    // reported as 13 and then still reaches the view, since it is not printable; a space is
    // reported and stops here.
    if (!text.isEmpty())
        emit KeyPress(text.at(0).unicode());
    // Typed characters stop here so that they never move the current cell;
    // movement and control keys go on to the view.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    pressed(event->button());
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Off the cells the index is invalid and gives -1 for both row and column: the current cell
    // then stays, but Click is still emitted.
    const QModelIndex index = indexAt(event->position().toPoint());
    released(event->button(), index.row(), index.column());
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    doubleClicked(event->button(), index.row(), index.column());
}

// Qt sends a double click as press, release, double click, release. The first release emits Click,
// the double click emits DblClick, and m_afterDouble makes the second release pass without another
// Click.
void FlexGrid::pressed(Qt::MouseButton button)
{
    m_pressed = button == Qt::LeftButton;
    m_afterDouble = false;
}

void FlexGrid::released(Qt::MouseButton button, int row, int col)
{
    if (button != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (m_afterDouble) {
        m_afterDouble = false;
        return;
    }
    // The cell under the release counts, not the one under the press, and it is current before
    // listeners of Click run.
    takeCurrent(row, col);
    emit Click();
}

void FlexGrid::doubleClicked(Qt::MouseButton button, int row, int col)
{
    if (button != Qt::LeftButton)
        return;
    // No press event comes before the second release, so the flag is set here; otherwise that
    // release would return early and leave m_afterDouble set.
    m_pressed = true;
    m_afterDouble = true;
    takeCurrent(row, col);
    emit DblClick();
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    // A row brought to the top would lie under the heading row laid over it.
    QScrollBar* bar = verticalScrollBar();
    // Steps the bar back until the row clears the heading, or until the bar reaches 0, where the
    // heading is hidden. With rows 20 pixels high and a bar that moves by rows, a row at top 0
    // needs one step to reach 20. Row 0 is exempt, as the heading shows it.
    while (index.isValid() && index.row() > 0 && bar->value() > 0 && visualRect(index).top() < rowHeight(0))
        bar->setValue(bar->value() - 1);
}

bool FlexGrid::event(QEvent* event)
{
    const bool result = QTableView::event(event);
    // At a fractional scale the style's one-pixel frame line straddles the
    // device pixel where the grid begins, which the grid does not own: its top
    // and left edges vanish. The frame as drawn unscaled, laid over it pixel
    // for pixel, fills the device pixels the grid does own.
    const qreal ratio = devicePixelRatio();
    // At a ratio of 1.25 the floor is 1 and the frame is laid over; at 1 or 2 both sides are equal
    // and the style's frame stands. This runs after the base class has painted, so the overlay
    // ends up on top.
    if (event->type() == QEvent::Paint && frameWidth() > 0 && ratio != std::floor(ratio)) {
        QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        QPainter unscaled(&frame);
        drawFrame(&unscaled);
        unscaled.end();
        QPainter painter(this);
        painter.drawImage(rect(), frame);
    }
    return result;
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeHeading();
}

void FlexGrid::placeHeading()
{
    // The view can lay itself out while the constructor is still setting it up, before the heading
    // exists.
    if (!m_heading)
        return;
    // Unscrolled, row 0 is in its own place anyway.
    if (verticalScrollBar()->value() == 0) {
        m_heading->hide();
        return;
    }
    // The heading is a child of the grid and a sibling of the viewport, so scrolling the
    // viewport's contents does not carry it along. That is why it takes the viewport's position
    // within the grid and has to be raised above it.
    m_heading->setGeometry(QRect(viewport()->geometry().topLeft(), QSize(viewport()->width(), rowHeight(0))));
    m_heading->show();
    m_heading->raise();
    m_heading->update();
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw VbError::SubscriptOutOfRange();
}

// Calls do not nest: a repeated value returns at once, and a single true ends the pause however
// often false was passed.
void FlexGrid::SetRedraw(bool redraw)
{
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    if (redraw) {
        // The view may pick another current cell as the model starts notifying again; m_syncing
        // keeps m_row and m_col as code left them in the meantime. The syncView below then shows
        // them, which works only because m_redraw is already true.
        m_syncing = true;
        m_model->SetNotifying(true);
        m_syncing = false;
        setUpdatesEnabled(true);
        syncView();
    } else {
        setUpdatesEnabled(false);
        m_model->SetNotifying(false);
    }
}

void FlexGrid::syncView()
{
    if (!m_redraw)
        return;
    // Code moving the current cell (a scan writes hundreds of rows) does not
    // scroll the grid; only the user's own movement does.
    const bool scroll = hasAutoScroll();
    // With auto-scroll on, the view would scroll to the new current cell. The earlier setting is
    // put back at the end.
    setAutoScroll(false);
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(m_row, m_col), QItemSelectionModel::NoUpdate);
    m_syncing = false;
    setAutoScroll(scroll);
}

// Unlike SetRow and SetCol, this ignores a position outside the grid instead of throwing, since a
// click beside the cells is no error.
void FlexGrid::takeCurrent(int row, int col)
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        return;
    m_row = row;
    m_col = col;
    syncView();
}
