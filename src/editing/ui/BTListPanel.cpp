/*
 * Lists the active board's components in a QTableWidget and keeps the list in step with the board.
 * refresh defers the rebuild to a zero-delay timer, or to showEvent while the panel is hidden.
 * RefreshComponentList rebuilds the rows only when the board's serial or revision has moved, and
 * refills the grid only when the rows differ or a cell was edited; it then marks the row of a
 * fully selected component. Choosing a row selects that component's objects, and a cell edit runs
 * SetComponentCell as one transaction through runOnBoard. filling_ mutes the grid's own signals
 * while the code fills or resizes it, and widths_ keeps hidden columns as negative widths.
 */
#include "editing/ui/BTListPanel.h"

#include "base/IniFile.h"
#include "editing/Selector.h"
#include "editing/Texts.h"
#include "editing/ui/SelectionIcons.h"
#include "model/EditingState.h"
#include "model/Undo.h"
#include "output/ui/BTExportDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("BTList");
constexpr int kNumberRole = Qt::UserRole;  // the component number of a row's cells
const QColor kCurrentBack(58, 110, 165);   // 10841658
const QColor kEvenBack(238, 238, 238);     // 15658734
const QColor kHeaderBack(215, 215, 215);   // 14145495

// Cells in the list's colours: the current row white on blue, every even data row on grey;
// the text starts 2 pixels right of and below the cell's corner.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A row is painted as current only if its cell carries a component number, so the placeholder
    // row of an empty list never turns blue.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *view = static_cast<const QTableWidget *>(parent());
        const bool current = view->currentIndex().isValid() && view->currentIndex().row() == index.row() &&
                             index.data(kNumberRole).isValid();
        // Row indices 1, 3, 5 (the second, fourth and sixth rows) satisfy this test and are
        // painted grey.
        const bool even = (index.row() + 1) % 2 == 0;
        p->save();
        p->fillRect(option.rect, current ? kCurrentBack : even ? kEvenBack : QColor(Qt::white));
        p->setPen(current ? Qt::white : Qt::black);
        p->setFont(option.font);
        const QRect r = option.rect.adjusted(2, 2, -1, 0);
        const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width());
        p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p->restore();
    }
};

// Captions in column order, indexed by the same column numbers as widths_ and the cells.
const Text3 *const kHeaders[ComponentColumns] = {&kBtListNo,  &kBtListId,      &kBtListValue,  &kBtListLayer,
                                                 &kBtListRot, &kBtListPackage, &kBtListComment};

}  // namespace

TBTList::TBTList(Project &project, EditingState &state, QWidget *parent)
    : QWidget(parent), project_(project), state_(state)
{
    setObjectName(QStringLiteral("TBTList"));
    // The grid starts with one row, the placeholder an empty list keeps; fillGrid never sets fewer
    // than one row.
    grid_ = new QTableWidget(1, ComponentColumns, this);
    grid_->setObjectName(QStringLiteral("SG1"));
    QStringList headers;
    for (const Text3 *h : kHeaders) headers << h->str();
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: the font height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; border: none; border-right: 1px solid #b0b0b0;"
                       " border-bottom: 1px solid #b0b0b0; padding-left: 2px; }")
            .arg(kHeaderBack.name()));
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double clicks are not an edit trigger, so they stay free to open the component dialog;
    // typing opens the editor of an editable cell.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setWordWrap(false);
    grid_->setItemDelegate(new RowDelegate(grid_));
    // Lets eventFilter see wheel events over the cells.
    grid_->viewport()->installEventFilter(this);

    // The column boxes: number, layer, rotation, package and comment (ID and value always show).
    auto *boxes = new QGridLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(0);
    boxes->addWidget(new QLabel(kBtListShow.str(), this), 0, 0);
    // Each column that can be hidden is paired with its box's object name and caption. ID and
    // value have no box, so they cannot be hidden.
    const std::pair<int, std::pair<const char *, const Text3 *>> columnBoxes[] = {
        {ColNumber, {"CB_Nummer", &kBtListNumber}},   {ColLayer, {"CB_Layer", &kBtListLayer}},
        {ColRotation, {"CB_Rotation", &kBtListRotation}}, {ColPackage, {"CB_Package", &kBtListPackage}},
        {ColComment, {"CB_Kommentar", &kBtListComment}}};
    int at = 1;
    for (const auto &[column, info] : columnBoxes) {
        auto *box = new QCheckBox(info.second->str(), this);
        box->setObjectName(QLatin1String(info.first));
        box->setChecked(true);
        columnBoxes_[column] = box;
        // The boxes follow the label at (0,0), two per row: at = 1 gives (0,1), 2 gives (1,0), 3
        // gives (1,1), 4 gives (2,0) and 5 gives (2,1).
        boxes->addWidget(box, at / 2, at % 2);
        ++at;
        const int c = column;
        // The column is copied to c and captured by value, so each box reports its own column.
        connect(box, &QCheckBox::toggled, this, [this, c](bool on) { columnBoxToggled(c, on); });
    }
    fit_ = new QToolButton(this);
    fit_->setObjectName(QStringLiteral("SB_BreiteAnpassen"));
    fit_->setIcon(IconFitWidth());
    fit_->setToolTip(kBtListFit.str());
    fit_->setAutoRaise(true);
    export_ = new QPushButton(kBtListExport.str(), this);
    export_->setObjectName(QStringLiteral("B_Export"));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(fit_);
    buttons->addStretch(1);
    buttons->addWidget(export_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(3);
    column->addWidget(grid_, 1);
    column->addLayout(boxes);
    column->addLayout(buttons);

    // Only choices made by the user reach rowChosen, because fillGrid and ShowComponentRow block
    // the selection model's signals.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { rowChosen(now.isValid() ? now.row() : -1); });
    connect(grid_, &QTableWidget::itemChanged, this, &TBTList::cellEdited);
    // The placeholder row has no number, so a double click on it does nothing.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const QTableWidgetItem *item = grid_->item(row, ColId);
        if (!item || !item->data(kNumberRole).isValid()) return;
        rowChosen(row);
        emit componentActivated(quint16(item->data(kNumberRole).toUInt()));
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
        // A dragged width is remembered, but not while the code sets widths itself, and not for a
        // hidden column or a zero size; either of those would overwrite the negative mark that
        // keeps a column hidden.
        if (!filling_ && c >= 0 && c < ComponentColumns && !grid_->isColumnHidden(c) && size > 0) widths_[size_t(c)] = size;
        updateFitButton();
    });
    connect(fit_, &QToolButton::clicked, this, [this] {
        const QMargins m = layout()->contentsMargins();
        // Uses the same formula as updateFitButton, so after a fit the button turns disabled.
        emit fitWidthRequested(std::max(GetOptBreite(), 120) + m.left() + m.right());
    });
    connect(export_, &QPushButton::clicked, this, &TBTList::openExport);
    applyColumnWidths();
    fillGrid();
}

TBTList::~TBTList() = default;

void TBTList::readSettings(const IniFile &ini)
{
    for (int c = 0; c < ComponentColumns; ++c) {
        // A missing key keeps the current width.
        const int w = ini.readInteger(kSection, QStringLiteral("W%1").arg(c), widths_[size_t(c)]);
        // Zero, and any value beyond ±2000, is ignored. A negative value within range hides its
        // column.
        if (w != 0 && std::abs(w) <= 2000) widths_[size_t(c)] = w;
        // ID and value have no box to show them again, so they are always made visible.
        if (c == ColId || c == ColValue) widths_[size_t(c)] = std::abs(widths_[size_t(c)]);
    }
    applyColumnWidths();
    // Creates the export dialog on first use so that it can read its own section.
    exportDialog().readSettings(ini);
}

void TBTList::writeSettings(IniFile &ini) const
{
    for (int c = 0; c < ComponentColumns; ++c) ini.writeInteger(kSection, QStringLiteral("W%1").arg(c), widths_[size_t(c)]);
    if (exportDialog_) exportDialog_->writeSettings(ini);
}

void TBTList::applyColumnWidths()
{
    // filling_ keeps the sectionResized handler from recording the widths set here.
    filling_ = true;
    for (int c = 0; c < ComponentColumns; ++c) {
        const int w = widths_[size_t(c)];
        grid_->setColumnHidden(c, w < 0);
        grid_->setColumnWidth(c, std::abs(w));
        if (columnBoxes_[c]) {
            // Blocked so that setChecked does not call columnBoxToggled again.
            const QSignalBlocker block(columnBoxes_[c]);
            columnBoxes_[c]->setChecked(w >= 0);
        }
    }
    filling_ = false;
    updateFitButton();
}

// Hiding keeps the width negated; showing gives it back.
void TBTList::columnBoxToggled(int column, bool on)
{
    int &w = widths_[size_t(column)];
    // A width of 46 becomes -46 when hidden and 46 again when shown.
    w = on ? std::abs(w) : -std::abs(w);
    applyColumnWidths();
}

// Each shown column counts its width plus 1 pixel for the grid line. The grid's width minus its
// viewport's adds the frame and any vertical scroll bar. With only widths 24 and 46 shown and a
// 4-pixel difference, the result is 25 + 47 + 4 = 76.
int TBTList::GetOptBreite() const
{
    int sum = 0;
    for (int w : widths_)
        if (w >= 0) sum += w + 1;
    return sum + grid_->width() - grid_->viewport()->width();
}

void TBTList::updateFitButton()
{
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    // Enabled only while the panel's width differs from the width a fit would ask for.
    fit_->setEnabled(std::max(GetOptBreite(), 120) + m.left() + m.right() != width());
}

void TBTList::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    updateFitButton();
}

void TBTList::refresh()
{
    // A hidden panel only marks itself dirty; showEvent rebuilds it.
    if (!isVisible()) {
        dirty_ = true;
        return;
    }
    // Several refresh calls before the timer fires collapse into one rebuild.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // RefreshComponentList clears pending_, so a direct call in the meantime turns this into a
        // no-op.
        if (pending_) RefreshComponentList();
    });
}

void TBTList::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (dirty_) RefreshComponentList();
}

void TBTList::RefreshComponentList()
{
    pending_ = false;
    dirty_ = false;
    const Board *b = project_.active();
    // With no board, both values are 0.
    const uint64_t serial = b ? b->serial() : 0, revision = b ? b->revision() : 0;
    if (serial != builtSerial_ || revision != builtRevision_) {
        builtSerial_ = serial;
        builtRevision_ = revision;
        std::vector<ComponentRow> fresh = b ? BuildComponentRows(b->objects) : std::vector<ComponentRow>{};
        // With no rows, a grid of one placeholder row counts as matching, since max(1, 0) = 1.
        if (gridEdited_ || fresh != rows_ || grid_->rowCount() != std::max<int>(1, int(fresh.size()))) {
            gridEdited_ = false;
            rows_ = std::move(fresh);
            fillGrid();
        }
    }
    // The current row is set on every call, whether or not the rows were rebuilt.
    followSelection();
}

void TBTList::fillGrid()
{
    filling_ = true;
    // Blocked so that clearing the current index does not reach rowChosen.
    const QSignalBlocker block(grid_->selectionModel());
    grid_->setCurrentIndex({});
    grid_->clearContents();
    grid_->setRowCount(std::max(1, int(rows_.size())));
    for (size_t k = 0; k < rows_.size(); ++k) {
        const ComponentRow &r = rows_[k];
        for (int c = 0; c < ComponentColumns; ++c) {
            // The cell text receives the row's 1-based position.
            auto *item = new QTableWidgetItem(ComponentCellText(r, c, int(k + 1)));
            // Every cell carries its component number; edits and double clicks find their
            // component through it.
            item->setData(kNumberRole, uint(r.number));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // ID and value can be edited only when the row has them; the comment can always be
            // edited.
            if ((c == ColId && r.hasId) || (c == ColValue && r.hasValue) || c == ColComment) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            grid_->setItem(int(k), c, item);
        }
    }
    // The placeholder cells can be neither selected nor edited, and they carry no number.
    if (rows_.empty())
        for (int c = 0; c < ComponentColumns; ++c) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(0, c, item);
        }
    filling_ = false;
    grid_->viewport()->update();
    updateFitButton();
}

void TBTList::followSelection()
{
    const Board *b = project_.active();
    ShowComponentRow(b ? FullySelectedComponent(b->objects) : 0);
}

void TBTList::ShowComponentRow(uint16_t n)
{
    const auto it = std::find_if(rows_.begin(), rows_.end(), [n](const ComponentRow &r) { return r.number == n; });
    // Component 0 never matches a row.
    const int row = n != 0 && it != rows_.end() ? int(it - rows_.begin()) : -1;
    const QSignalBlocker block(grid_->selectionModel());
    if (row < 0) {
        grid_->setCurrentIndex({});
        grid_->clearSelection();
    } else if (grid_->currentRow() != row) {
        // The current column is kept unless it is hidden; ID is used then because it is always
        // shown.
        const int column = std::max(0, grid_->currentColumn());
        grid_->setCurrentCell(row, grid_->isColumnHidden(column) ? ColId : column);
        grid_->selectRow(row);
        grid_->scrollToItem(grid_->item(row, ColId));
    }
    grid_->viewport()->update();
}

uint16_t TBTList::currentComponent() const
{
    const int row = grid_->currentRow();
    // The placeholder row and no current row both give 0.
    return row >= 0 && size_t(row) < rows_.size() ? rows_[size_t(row)].number : 0;
}

// A row chosen by the user: exactly its component becomes the selection.
void TBTList::rowChosen(int row)
{
    grid_->viewport()->update();
    // Out-of-range rows, which include the placeholder, change nothing on the board.
    if (filling_ || row < 0 || size_t(row) >= rows_.size()) return;
    Board *b = project_.active();
    if (!b) return;
    const uint16_t n = rows_[size_t(row)].number;
    std::vector<ObjectId> members;
    for (const auto &o : b->objects)
        if (o->ComponentNo == n) members.push_back(o->Id);
    if (SelectOnly(*b, members)) {
        b->touch();
        // Because builtRevision_ is set after touch, the next refresh does not rebuild the rows
        // for this selection change.
        builtRevision_ = b->revision();  // the rows do not depend on the selection
    }
    // Emitted even when SelectOnly reported no change.
    emit selectionChanged();
}

bool TBTList::runOnBoard(const std::function<bool(Board &)> &command)
{
    // A runCommand that is set takes over the whole step, transaction included.
    if (runCommand) return runCommand(command);
    Board *b = project_.active();
    if (!b) return false;
    // A command that answers false is reverted and leaves no undo step.
    Transaction t(project_, state_);
    if (!command(*b)) {
        t.revert();
        return false;
    }
    t.commit();
    return true;
}

void TBTList::cellEdited(QTableWidgetItem *item)
{
    // Cells set by fillGrid and the placeholder cells are not treated as edits.
    if (filling_ || !item || !item->data(kNumberRole).isValid()) return;
    const int column = item->column();
    if (column != ColId && column != ColValue && column != ColComment) return;
    const uint16_t n = uint16_t(item->data(kNumberRole).toUInt());
    const QString text = item->text();
    runOnBoard([n, column, text](Board &b) {
        if (!SetComponentCell(b.objects, n, column, text)) return false;
        b.touch();
        return true;
    });
    // The grid shows what the components hold from now on (a comment without ID text stays
    // empty), whatever the edit did to the cell.
    gridEdited_ = true;
    // Resetting builtRevision_ and setting gridEdited_ make the deferred refresh refill the grid
    // from the components.
    builtRevision_ = 0;
    // Deferred so that the grid is not cleared while it is still delivering itemChanged for this
    // item.
    QTimer::singleShot(0, this, [this] {
        if (gridEdited_) RefreshComponentList();
    });
}

// A letter or digit that the grid passed on (it opened the cell editor with it, or the cell
// takes no typing) is no key command of the window: '0' would move the origin, '1' the grid.
void TBTList::keyPressEvent(QKeyEvent *e)
{
    // Only printable text without Ctrl or Alt is swallowed; shortcuts with those keys and other
    // keys pass on.
    if (!e->text().isEmpty() && e->text().at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TBTList::eventFilter(QObject *watched, QEvent *e)
{
    // While no row is current, wheel events over the grid are swallowed.
    if (watched == grid_->viewport() && e->type() == QEvent::Wheel && grid_->currentRow() < 0) return true;
    return QWidget::eventFilter(watched, e);
}

TBT_ExportDlg &TBTList::exportDialog()
{
    // Created once and parented to the panel, which deletes it.
    if (!exportDialog_) exportDialog_ = new TBT_ExportDlg(this);
    return *exportDialog_;
}

void TBTList::openExport()
{
    // The list is brought up to date before the export reads the board.
    RefreshComponentList();
    const Board *b = project_.active();
    if (!b) return;
    TBT_ExportDlg &dialog = exportDialog();
    const QFileInfo layout(project_.fileName);
    // A project file amp.lay suggests amp.txt in the same folder; without a file name there is no
    // suggestion.
    const QString suggested =
        project_.fileName.isEmpty() ? QString() : layout.dir().filePath(layout.completeBaseName() + QStringLiteral(".txt"));
    // A useOrigin that is not set counts as false.
    dialog.setEntries(BuildComponentRows(b->objects, true), ExportFrame::forBoard(state_.board, useOrigin && useOrigin()),
                      {layout.fileName(), b->name + u' ', {}}, suggested);
    // A showExport that is set replaces the modal exec.
    if (showExport) showExport(dialog);
    else dialog.exec();
}

}  // namespace tracora
