/*
 * Builds the design rule check panel and drives a check on a worker thread. The rule and switch
 * widgets are created from tables of pointers to DrcSettings members and kept in rules_ and
 * switches_; settings() reads them back through the same pointers. start() copies the active
 * board, launches RunDrc with std::async and starts a 40 ms timer. poll() shows the progress the
 * worker writes into the atomics and calls finish() once the future is ready, which collects the
 * entries, fills the list and re-enables the buttons. running() only tells whether future_ still
 * holds an unfetched result, so each start() has to be followed by finish() or waitForRun().
 */
#include "automation/ui/DrcPanel.h"

#include "automation/Texts.h"
#include "base/Rounding.h"
#include "base/ui/ActionHelpers.h"
#include "model/Texts.h"
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

namespace {

// A list line: the text at x = 16 and, at the left, a 13 × 13 white square holding a 9 × 9
// square in the colour of the entry's layer, outlined in the background colour.
class EntryDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the panel so it can read the entries and colour callbacks at paint
    // time. The delegate is parented to the list, which belongs to the panel.
    EntryDelegate(const TDRC_Dlg &panel, QObject *parent) : QStyledItemDelegate(parent), panel_(panel) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        p->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        const QRect r = option.rect;
        // Centres the square vertically: a 20-pixel row gives top = r.top() + 3.
        const int top = r.top() + (r.height() - 13) / 2;
        p->fillRect(QRect(r.left(), top, 13, 13), Qt::white);
        const int row = index.row();
        const auto &entries = panel_.entries();
        // A row without a matching entry falls back to layer 0.
        const int layer = row >= 0 && size_t(row) < entries.size() ? entries[size_t(row)].layer : 0;
        // If the main window has not set the callbacks, the square gets a black outline and a grey
        // fill.
        p->setPen(panel_.backgroundColour ? panel_.backgroundColour() : QColor(Qt::black));
        p->setBrush(panel_.layerColour ? panel_.layerColour(layer) : QColor(Qt::gray));
        // An 8 × 8 rectangle drawn with a one-pixel pen covers 9 × 9 pixels, inset by 2 within the
        // white square.
        p->drawRect(QRect(r.left() + 2, top + 2, 8, 8));
        p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        p->drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Widens the hint by the 16 pixels the text is shifted right. Rows stay at least 15 pixels
        // high so the 13-pixel square fits with one pixel above and below.
        return {s.width() + 16, std::max(s.height(), 15)};
    }

private:
    const TDRC_Dlg &panel_;
};

constexpr double kMm = kUnitsPerMm;

}  // namespace

QIcon IconDrc()
{
    // A dark-framed light square with a red tick drawn over it.
    return DrawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.4));
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(3, 3, 18, 18));
        p.setPen(QPen(QColor(200, 30, 30), 2));
        p.drawLine(QPointF(7, 12), QPointF(11, 17));
        p.drawLine(QPointF(11, 17), QPointF(18, 6));
    });
}

TDRC_Dlg::TDRC_Dlg(Project &project, const IniFile &ini, QWidget *parent) : QWidget(parent), project_(project)
{
    setObjectName(QStringLiteral("TDRC_Dlg"));
    setWindowTitle(kDrcPanelTitle.str());
    // Read only once here. After that the widgets hold the rules, and settings() rebuilds a
    // DrcSettings from them.
    const DrcSettings stored = ReadDrcSettings(ini);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 4);
    lay->setSpacing(4);

    auto *header = new QHBoxLayout;
    auto *caption = new QLabel(kDrcPanelTitle.str(), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    header->addWidget(caption);
    header->addStretch();
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SB_DRCFenster"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(kDrcClose.str());
    // The panel does not hide itself; it only emits a signal and leaves closing to whoever embeds
    // it.
    connect(close, &QToolButton::clicked, this, &TDRC_Dlg::closeRequested);
    header->addWidget(close);
    lay->addLayout(header);

    // Builds one group box with a checkbox and a value field per row. Each row names the two
    // widgets, the label and the DrcRule member it edits, and is recorded in rules_ so that
    // settings() and setMil can reach it.
    const auto ruleGroup = [&](const Text3 &title, const char *name,
                               std::initializer_list<std::tuple<const char *, const char *, const Text3 *, DrcRule DrcSettings::*>> rows) {
        auto *group = new QGroupBox(title.str(), this);
        group->setObjectName(QLatin1String(name));
        auto *grid = new QGridLayout(group);
        grid->setContentsMargins(6, 4, 6, 4);
        int r = 0;
        for (const auto &[boxName, editName, text, member] : rows) {
            auto *box = new QCheckBox(text->str(), group);
            box->setObjectName(QLatin1String(boxName));
            box->setChecked((stored.*member).enabled);
            auto *edit = new ValueSpinEdit(group);
            edit->setObjectName(QLatin1String(editName));
            edit->setNachkommaStellen(2);
            edit->setMin(0);
            edit->setMax(99.99);
            edit->setStep(0.01);
            // Stored values are integer board units; dividing by kMm shows them in a field limited
            // to 0 … 99.99 with two decimals.
            edit->setValue((stored.*member).value / kMm);
            edit->setFixedWidth(70);
            grid->addWidget(box, r, 0);
            grid->addWidget(edit, r, 1);
            rules_.push_back({box, edit, member});
            ++r;
        }
        grid->setColumnStretch(0, 1);
        lay->addWidget(group);
    };
    ruleGroup(kDrcGroupDistance, "GB_Abstand",
              {{"CB_KupferAbstand", "SE_Kupfer", &kDrcBoxCopper, &DrcSettings::copper},
               {"CB_BohrAbstand", "SE_Bohrungen", &kDrcBoxDrillings, &DrcSettings::drillDistance}});
    ruleGroup(kDrcGroupMinMax, "GB_MinMax",
              {{"CB_BohrMin", "SE_BohrMin", &kDrcBoxDrillMin, &DrcSettings::drillMin},
               {"CB_BohrMax", "SE_BohrMax", &kDrcBoxDrillMax, &DrcSettings::drillMax},
               {"CB_TrackMin", "SE_TrackMin", &kDrcBoxTrackMin, &DrcSettings::trackMin},
               {"CB_RingMin", "SE_RingMin", &kDrcBoxRingMin, &DrcSettings::ringMin},
               {"CB_BestMin", "SE_BestMin", &kDrcBoxSilkMin, &DrcSettings::silkMin}});

    auto *misc = new QGroupBox(kDrcGroupMisc.str(), this);
    misc->setObjectName(QStringLiteral("GB_Sonstiges"));
    auto *miscLay = new QVBoxLayout(misc);
    miscLay->setContentsMargins(6, 4, 6, 4);
    // The plain on/off checks use the same table approach, with no value field.
    const std::tuple<const char *, const Text3 *, bool DrcSettings::*> flags[] = {
        {"CB_SilkOnPad", &kDrcBoxSilkOnPad, &DrcSettings::silkOnPad},
        {"CB_HoleOnSMD", &kDrcBoxHoleOnSmd, &DrcSettings::holeOnSmd},
        {"CB_PadOhneLS", &kDrcBoxPadWithoutMask, &DrcSettings::padWithoutMask},
        {"CB_LSFremd", &kDrcBoxMaskOutsidePads, &DrcSettings::maskOutsidePads}};
    for (const auto &[name, text, member] : flags) {
        auto *box = new QCheckBox(text->str(), misc);
        box->setObjectName(QLatin1String(name));
        box->setChecked(stored.*member);
        miscLay->addWidget(box);
        switches_.push_back({box, member});
    }
    lay->addWidget(misc);

    auto *buttons = new QHBoxLayout;
    complete_ = new QPushButton(kDrcComplete.str(), this);
    complete_->setObjectName(QStringLiteral("B_Komplett"));
    window_ = new QPushButton(kDrcWindow.str(), this);
    window_->setObjectName(QStringLiteral("B_Fenster"));
    buttons->addWidget(complete_);
    buttons->addWidget(window_);
    lay->addLayout(buttons);
    connect(complete_, &QPushButton::clicked, this, &TDRC_Dlg::runComplete);
    connect(window_, &QPushButton::clicked, this, &TDRC_Dlg::runWindow);

    auto *progressRow = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PB_Fortschritt"));
    progress_->setTextVisible(true);
    progress_->setFormat(QString());
    progress_->setValue(0);
    cancel_ = new QPushButton(kCancel.str(), this);
    cancel_->setObjectName(QStringLiteral("B_Abbrechen"));
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &TDRC_Dlg::cancel);
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    lay->addLayout(progressRow);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LB_Errors"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Uniform item sizes let the list skip measuring each line, which matters for long result
    // lists.
    list_->setItemDelegate(new EntryDelegate(*this, list_));
    list_->setUniformItemSizes(true);
    // Any change of selection tells the board drawing to fetch selectedMarkers() again.
    connect(list_, &QListWidget::itemSelectionChanged, this, &TDRC_Dlg::markersChanged);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        const int row = list_->row(item);
        // The row is checked against entries_ before it is used.
        if (row >= 0 && size_t(row) < entries_.size()) emit zoomRequested(entries_[size_t(row)].marker);
    });
    lay->addWidget(list_, 1);

    selectAll_ = new QPushButton(kDrcSelectAll.str(), this);
    selectAll_->setObjectName(QStringLiteral("B_SelectAll"));
    connect(selectAll_, &QPushButton::clicked, this, [this] {
        list_->selectAll();
        // Also emitted here, so the markers refresh even when every line was already selected and
        // itemSelectionChanged does not fire.
        emit markersChanged();
    });
    lay->addWidget(selectAll_);

    poll_ = new QTimer(this);
    // While a check runs, poll() reads the worker's progress on the GUI thread every 40 ms. The
    // worker lambda touches only the atomics, never the widgets.
    poll_->setInterval(40);
    connect(poll_, &QTimer::timeout, this, &TDRC_Dlg::poll);
    refreshButtons();
}

TDRC_Dlg::~TDRC_Dlg()
{
    // The worker's callback writes into this object's atomics, so the destructor raises the abort
    // flag and waits for the worker to stop before the members are destroyed.
    abort_ = true;
    if (future_.valid()) future_.wait();
    // Removing a filter that is not installed does nothing, so this runs whether or not a check
    // was in progress.
    qApp->removeEventFilter(this);
}

DrcSettings TDRC_Dlg::settings() const
{
    DrcSettings s;
    for (const RuleRow &r : rules_) {
        DrcRule &rule = s.*r.rule;
        rule.enabled = r.box->isChecked();
        // Converts the shown value to board units, rounds it and clamps it to 0 … kDrcMaxValue.
        rule.value = std::clamp(roundToInt(r.edit->value() * kMm), 0, kDrcMaxValue);
    }
    for (const SwitchRow &w : switches_) s.*w.flag = w.box->isChecked();
    return s;
}

void TDRC_Dlg::writeSettings(IniFile &ini) const { WriteDrcSettings(ini, settings()); }

void TDRC_Dlg::setMil(bool mil)
{
    // Only the rule fields hold lengths; the switches need no change.
    for (const RuleRow &r : rules_) r.edit->setMil(mil);
}

void TDRC_Dlg::retarget()
{
    // The order matters. cancel() raises the flag, then waitForRun() blocks until the worker
    // notices it at its next progress callback and runs finish(). Only then is the list cleared,
    // so the partial findings of the stopped check are dropped instead of shown for the new board.
    cancel();
    waitForRun();
    clearList();
    progress_->setValue(0);
    progress_->setFormat(QString());
}

void TDRC_Dlg::clearList()
{
    entries_.clear();
    list_->clear();
    refreshButtons();
    emit markersChanged();
}

void TDRC_Dlg::refreshButtons()
{
    const bool busy = running();
    complete_->setEnabled(!busy);
    window_->setEnabled(!busy);
    cancel_->setEnabled(busy);
    // Select all is offered only when no check runs and there is something to select.
    selectAll_->setEnabled(!busy && !entries_.empty());
}

void TDRC_Dlg::runComplete()
{
    // Nothing starts when there is no active board.
    if (const Board *b = project_.active()) start(DrcBoardArea(b->record));
}

void TDRC_Dlg::runWindow()
{
    // Window... needs both an active board and the visible-area callback.
    if (project_.active() && visibleArea) start(visibleArea());
}

void TDRC_Dlg::start(const DRect &area)
{
    const Board *b = project_.active();
    // Ignored while a check is already running.
    if (!b || running()) return;
    clearList();
    abort_ = false;
    index_ = 0;
    // Uses the object count as the progress maximum until the worker reports its own counts.
    count_ = b->objects.size();
    // The worker gets its own copy: the board may change (or go) while it runs.
    auto copy = std::make_shared<Board>();
    copy->record = b->record;
    copy->objects = CopyObjectList(b->objects);
    const DrcSettings rules = settings();
    // The lambda captures the shared copy and the rules by value, so the worker holds nothing of
    // the live board and reaches this object only through the atomics.
    future_ = std::async(std::launch::async, [this, copy, rules, area] {
        return RunDrc(*copy, copy->record, rules, area, [this](DrcCheck, size_t i, size_t n) {
            index_ = i;
            count_ = n;
            // Returning false asks RunDrc to stop.
            return !abort_.load();
        });
    });
    // A maximum of at least 1 keeps the bar's range non-empty when the board has no objects.
    progress_->setMaximum(int(std::max<size_t>(count_, 1)));
    progress_->setValue(0);
    progress_->setFormat(kDrcRunning.str());
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Because the filter is application-wide, Escape stops the check whichever widget has the
    // focus.
    qApp->installEventFilter(this);
    refreshButtons();
    poll_->start();
}

void TDRC_Dlg::poll()
{
    if (!future_.valid()) return;
    // A zero wait only asks whether the result is ready, without blocking the GUI thread.
    if (future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finish();
        return;
    }
    progress_->setMaximum(int(std::max<size_t>(count_, 1)));
    // The two atomics are read one after the other, so the pair can mix values from different
    // callbacks; capping index_ at count_ keeps the value within the maximum.
    progress_->setValue(int(std::min(index_.load(), count_.load())));
}

void TDRC_Dlg::waitForRun()
{
    if (!future_.valid()) return;
    // Blocks the caller until the worker returns, then handles the result like poll() does.
    future_.wait();
    finish();
}

void TDRC_Dlg::finish()
{
    poll_->stop();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // get() fetches the result and leaves future_ invalid, which makes running() false for
    // refreshButtons below.
    DrcResult result = future_.get();
    entries_ = std::move(result.entries);
    progress_->setMaximum(100);
    progress_->setValue(100);
    // Shows the number of findings followed by the entries text, for example 3 and then that text.
    progress_->setFormat(QString::number(entries_.size()) + kDrcEntries.str());
    showEntries();
    refreshButtons();
    emit finished();
}

void TDRC_Dlg::showEntries()
{
    list_->clear();
    for (const DrcEntry &e : entries_) list_->addItem(DrcMessageText(e.message));
    // Every line starts selected, so all findings are marked on the board after a run.
    list_->selectAll();
    emit markersChanged();
}

// Only raises the flag. The worker stops at its next progress callback, and the timer then
// finishes the run.
void TDRC_Dlg::cancel() { abort_ = true; }

std::shared_ptr<const std::vector<HatchMarker>> TDRC_Dlg::selectedMarkers() const
{
    auto markers = std::make_shared<std::vector<HatchMarker>>();
    // Walks the list lines rather than entries_ and skips any line without an entry.
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected() && size_t(row) < entries_.size())
            markers->push_back({entries_[size_t(row)].marker, entries_[size_t(row)].outlines});
    // Returns null rather than an empty vector when nothing is selected.
    if (markers->empty()) return nullptr;
    return markers;
}

bool TDRC_Dlg::eventFilter(QObject *watched, QEvent *event)
{
    // Only Escape during a check is consumed; every other event, and Escape while idle, passes on.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && running()) {
        cancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tracora
