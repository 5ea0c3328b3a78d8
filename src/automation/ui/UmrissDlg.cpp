/*
 * Builds the isolation-milling dialog and its reorderable job list, and keeps the controls, a
 * MillingSettings value and the board's answers in step. applySettings writes a settings value
 * into the controls and settings() reads it back from them. Every change handler calls refresh,
 * which asks the availability function what the board allows with the current settings, disables
 * and unchecks what it refuses, and fills the job list from the planner. prepare must supply both
 * functions before refresh does anything, and release drops them. The job order lives in order_,
 * copied from the list after a drag and handed back to the planner through settings().
 */
#include "automation/ui/UmrissDlg.h"

#include "automation/Texts.h"
#include "base/Rounding.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tracora {

// Three columns, pen, job and side, with the job text taking the spare width; drags stay inside
// this one list because dragEnterEvent refuses other sources.
MillingJobList::MillingJobList(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("LB_Jobs"));
    setColumnCount(3);
    setHeaderLabels({kMillingPen.str(), kMillingJob.str(), kMillingSide.str()});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

void MillingJobList::setLines(const std::vector<MillingJobLine> &lines)
{
    // After the rebuild the current line is found again by its pen number; with no current line
    // the value 0 is used, which reselects a line of pen 0 if one exists.
    const int current = currentItem() ? currentItem()->text(0).toInt() : 0;
    clear();
    for (const MillingJobLine &l : lines) {
        auto *item = new QTreeWidgetItem(this, {QString::number(l.pen), l.job, l.side});
        // A line is dragged, never a target to drop into (the list stays flat).
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        if (l.pen == current) setCurrentItem(item);
    }
}

std::vector<int> MillingJobList::pens() const
{
    std::vector<int> p;
    // Column 0 holds the pen as text, so the order read back here is the on-screen job order that
    // ends up in order_.
    for (int i = 0; i < topLevelItemCount(); ++i) p.push_back(topLevelItem(i)->text(0).toInt());
    return p;
}

void MillingJobList::moveLine(int from, int to)
{
    const int n = topLevelItemCount();
    // Out-of-range rows or a drop onto the line itself change nothing and emit no reordered
    // signal.
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
    QTreeWidgetItem *item = takeTopLevelItem(from);
    // Take, then insert: moving row 0 to row 2 in A B C gives B C A, because the target row is
    // counted after A is removed.
    insertTopLevelItem(to, item);
    setCurrentItem(item);
    emit reordered();
}

void MillingJobList::dragEnterEvent(QDragEnterEvent *e)
{
    // Only drags started in this list are accepted; any other source is ignored so no outside data
    // can be dropped in.
    if (e->source() == this) e->acceptProposedAction();
    else e->ignore();
}

void MillingJobList::dragMoveEvent(QDragMoveEvent *e)
{
    // The base class runs first so it keeps drawing the drop indicator; its decision is then
    // overridden for the list's own drags.
    QTreeWidget::dragMoveEvent(e);
    if (e->source() == this) e->acceptProposedAction();
}

void MillingJobList::dropEvent(QDropEvent *e)
{
    // The dragged line goes to the place of the line it is dropped on (below the last line:
    // to the end). The move is done here; the drag is answered as a copy so that Qt does not
    // remove the source line a second time.
    const int from = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    const QModelIndex at = indexAt(e->position().toPoint());
    // Below the last line indexAt is invalid, so the target becomes the last row: in a list of 4
    // lines, row 3.
    const int to = at.isValid() ? at.row() : topLevelItemCount() - 1;
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // With no current line, from is -1 and moveLine does nothing.
    moveLine(from, to);
}

namespace {

// A millimetre field from 0 to max; with one decimal it steps by 0.5, with two by 0.05.
QDoubleSpinBox *mmField(const char *name, double max, int decimals)
{
    auto *f = new QDoubleSpinBox;
    f->setObjectName(QLatin1String(name));
    f->setRange(0, max);
    f->setDecimals(decimals);
    f->setSingleStep(decimals == 1 ? 0.5 : 0.05);
    f->setSuffix(QStringLiteral(" mm"));
    return f;
}

// Each combo's index follows the order of its items, and applySettings and settings() store
// exactly that index.
QComboBox *combo(const char *name, std::initializer_list<const Text3 *> items)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    for (const Text3 *t : items) c->addItem(t->str());
    return c;
}

QCheckBox *check(const char *name, const Text3 &text)
{
    auto *c = new QCheckBox(text.str());
    c->setObjectName(QLatin1String(name));
    return c;
}

// Shown in a stack in place of a group's controls when the board offers nothing for that group.
QLabel *cover(const Text3 &text)
{
    auto *l = new QLabel(text.str());
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// The fields show millimetres while settings hold whole units; the product is rounded, not cut
// off.
int32_t units(const QDoubleSpinBox *f) { return roundToInt(f->value() * kUnitsPerMm); }

}  // namespace

TUmrissDlg::TUmrissDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UmrissDlg"));
    setWindowTitle(kMillingTitle.str());
    // When stored_ is applied here, refresh returns early because no availability function is set
    // yet, so the controls keep exactly these values.
    build();
    applySettings(stored_);
}

void TUmrissDlg::build()
{
    auto *isolation = new QGroupBox(kMillingLayersGroup.str());
    auto *iso = new QGridLayout(isolation);
    const char *layerNames[2] = {"CB_K1", "CB_K2"};
    const char *mirrorNames[2] = {"CB_Spiegeln_K1", "CB_Spiegeln_K2"};
    const char *punchNames[2] = {"CB_Koernen_K1", "CB_Koernen_K2"};
    for (int side = 0; side < 2; ++side) {
        layer_[size_t(side)] = check(layerNames[side], side == 0 ? kMillingK1 : kMillingK2);
        // Mirror index 0 means no mirroring, 1 horizontal, 2 vertical; settings stores the index.
        mirror_[size_t(side)] = combo(mirrorNames[side], {&kMillingNoMirror, &kMillingMirrorH, &kMillingMirrorV});
        punch_[size_t(side)] = check(punchNames[side], kMillingCentrePunch);
        iso->addWidget(layer_[size_t(side)], side, 0);
        iso->addWidget(mirror_[size_t(side)], side, 1);
        iso->addWidget(punch_[size_t(side)], side, 2);
    }
    width_ = mmField("SE_Breite", 5, 2);
    passes_ = new QSpinBox;
    passes_->setObjectName(QStringLiteral("SE_Anzahl"));
    // At least one pass; refresh enables the overlap only when there is more than one.
    passes_->setRange(1, 10);
    overlap_ = new QSpinBox;
    overlap_->setObjectName(QStringLiteral("SE_Overlap"));
    overlap_->setRange(0, 99);
    overlap_->setSuffix(QStringLiteral(" %"));
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(kMillingWidth.str()));
    sizes->addWidget(width_);
    sizes->addSpacing(8);
    sizes->addWidget(new QLabel(kMillingPasses.str()));
    sizes->addWidget(passes_);
    sizes->addSpacing(8);
    sizes->addWidget(new QLabel(kMillingOverlap.str()));
    sizes->addWidget(overlap_);
    sizes->addStretch(1);
    iso->addLayout(sizes, 2, 0, 1, 3);
    // Index 0 means outlined texts and index 1 single-line ones; settings turns this into a bool.
    texts_ = combo("CB_Texte", {&kMillingTextOutline, &kMillingTextSingleline});
    selectedTexts_ = combo("CB_TexteMarkiert", {&kMillingTextOutline, &kMillingTextSingleline});
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(kMillingTexts.str()));
    textRow->addWidget(texts_);
    textRow->addSpacing(8);
    textRow->addWidget(new QLabel(kMillingSelectedTexts.str()));
    textRow->addWidget(selectedTexts_);
    textRow->addStretch(1);
    iso->addLayout(textRow, 3, 0, 1, 3);
    onlySelected_ = check("CB_NurMarkierte", kMillingOnlySelected);
    iso->addWidget(onlySelected_, 4, 0, 1, 3);

    auto *drilling = new QGroupBox(kMillingDrillGroup.str());
    auto *drillBox = new QVBoxLayout(drilling);
    drillStack_ = new QStackedWidget;
    drillBox->addWidget(drillStack_);
    auto *drillPage = new QWidget;
    auto *dl = new QGridLayout(drillPage);
    dl->setContentsMargins(0, 0, 0, 0);
    // Index 0 of the drill side means no drill output, which refresh uses to disable the drill
    // modes and the feed box.
    drillSide_ = combo("CB_Bohrungen", {&kMillingNoOutput, &kMillingDrillTop, &kMillingDrillBottom});
    dl->addWidget(drillSide_, 0, 0, 1, 2);
    const char *modeNames[3] = {"RB_Bohrungen_CI", "RB_Bohrungen_Equal", "RB_Bohrungen_Separat"};
    const Text3 *modeTexts[3] = {&kMillingDrillCi, &kMillingDrillEqual, &kMillingDrillSeparate};
    for (int m = 0; m < 3; ++m) {
        drillMode_[size_t(m)] = new QRadioButton(modeTexts[m]->str());
        drillMode_[size_t(m)]->setObjectName(QLatin1String(modeNames[m]));
        // The radio buttons share drillPage as their parent, so Qt keeps them mutually exclusive;
        // their index 0 to 2 is the stored drill mode.
        dl->addWidget(drillMode_[size_t(m)], 1 + m, 0);
    }
    holeWidth_ = mmField("SE_CI_Breite", 5, 2);
    // The hole cutter width sits beside the first mode, the only mode that enables it.
    dl->addWidget(holeWidth_, 1, 1);
    minimumFeed_ = check("CB_Bohrungen_Vorschub", kMillingMinimumFeed);
    dl->addWidget(minimumFeed_, 4, 0, 1, 2);
    drillStack_->addWidget(drillPage);
    // Page 1 of the drill stack; refresh switches between the controls on page 0 and this cover.
    drillStack_->addWidget(cover(kMillingNoDrillings));

    auto *outline = new QGroupBox(kMillingOutlineGroup.str());
    auto *outlineBox = new QVBoxLayout(outline);
    outlineStack_ = new QStackedWidget;
    outlineBox->addWidget(outlineStack_);
    outlineSide_ = combo("CB_Platinenkontur", {&kMillingNoOutput, &kMillingOutlineTop, &kMillingOutlineBottom});
    auto *outlinePage = new QWidget;
    auto *ol = new QHBoxLayout(outlinePage);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->addWidget(outlineSide_);
    ol->addStretch(1);
    outlineStack_->addWidget(outlinePage);
    outlineStack_->addWidget(cover(kMillingNoOutline));
    // The height is fixed to what the stack asks for with both pages in it, so switching between
    // controls and cover does not resize the group.
    outlineStack_->setFixedHeight(outlineStack_->sizeHint().height());

    // The reference holes: eight boxes around a picture of the milled area, numbered
    // clockwise from the top left corner.
    auto *reference = new QGroupBox(kMillingReferenceGroup.str());
    auto *rl = new QGridLayout(reference);
    // Grid row and column for box k: k=0 is the top left, k=3 at {1,2} is the middle of the right
    // side, k=7 is the middle of the left side; the centre cell holds the picture.
    const int cell[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}};
    for (int k = 0; k < 8; ++k) {
        reference_[size_t(k)] = new QCheckBox;
        // Object names run from 1 to 8, while box k corresponds to bit k of referenceHoles.
        reference_[size_t(k)]->setObjectName(QStringLiteral("CB_Passbohrung%1").arg(k + 1));
        rl->addWidget(reference_[size_t(k)], cell[k][0], cell[k][1], Qt::AlignCenter);
    }
    auto *area = new QFrame;
    area->setFrameShape(QFrame::Box);
    area->setMinimumSize(90, 54);
    area->setStyleSheet(QStringLiteral("background: #b87333"));
    rl->addWidget(area, 1, 1);
    distance_ = mmField("SE_Passbohrungen_Abstand", 30, 1);
    auto *dist = new QHBoxLayout;
    dist->addWidget(new QLabel(kMillingReferenceDistance.str()));
    dist->addWidget(distance_);
    dist->addStretch(1);
    rl->addLayout(dist, 3, 0, 1, 3);

    auto *output = new QGroupBox(kMillingOutputGroup.str());
    auto *out = new QVBoxLayout(output);
    scale_ = combo("CB_Skalierung", {&kMillingScaleMil, &kMillingScale40});
    jobListFile_ = check("CB_JobListe", kMillingJobList);
    separate_ = check("CB_GetrennteDateien", kMillingSeparateFiles);
    everyFile_ = check("CB_PassbohrungenAlsNullpunkt", kMillingReferenceEveryFile);
    for (QWidget *w : std::initializer_list<QWidget *>{scale_, jobListFile_, separate_, everyFile_}) out->addWidget(w);

    auto *jobsGroup = new QGroupBox(kMillingJobsGroup.str());
    auto *jl = new QVBoxLayout(jobsGroup);
    jobs_ = new MillingJobList;
    jobs_->setMinimumHeight(130);
    jl->addWidget(jobs_);

    auto *buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(kMillingOk.str(), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("B_OK"));
    ok_->setDefault(true);
    // Stays disabled until refresh finds at least one job line.
    ok_->setEnabled(false);
    QPushButton *cancel = buttons->addButton(kMillingCancel.str(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("B_Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(isolation);
    left->addWidget(drilling);
    left->addWidget(outline);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(reference);
    right->addWidget(output);
    right->addWidget(jobsGroup, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addWidget(buttons);

    // Every change rebuilds the enabling and the job list.
    const auto changed = [this] { refresh(); };
    // Setting a control inside refresh or applySettings fires these same handlers; refreshing_
    // makes those nested calls return at once.
    for (QCheckBox *c : {layer_[0], layer_[1], onlySelected_, minimumFeed_, jobListFile_, separate_, everyFile_})
        connect(c, &QCheckBox::toggled, this, changed);
    for (QCheckBox *c : reference_) connect(c, &QCheckBox::toggled, this, changed);
    for (int side = 0; side < 2; ++side)
        connect(punch_[size_t(side)], &QCheckBox::toggled, this, [this, side](bool on) {
            // At most one side punches.
            if (on) punch_[size_t(1 - side)]->setChecked(false);
            refresh();
        });
    for (QComboBox *c : {mirror_[0], mirror_[1], texts_, selectedTexts_, drillSide_, outlineSide_, scale_})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    for (QRadioButton *r : drillMode_) connect(r, &QRadioButton::toggled, this, changed);
    for (QDoubleSpinBox *f : {width_, holeWidth_, distance_}) connect(f, &QDoubleSpinBox::valueChanged, this, changed);
    for (QSpinBox *f : {passes_, overlap_}) connect(f, &QSpinBox::valueChanged, this, changed);
    // A drag only updates order_ and does not rebuild the list; the next refresh passes the new
    // order to the planner through settings().
    connect(jobs_, &MillingJobList::reordered, this, [this] { order_ = jobs_->pens(); });
}

void TUmrissDlg::applySettings(const MillingSettings &s)
{
    // Set so that each setter's change signal does not trigger a refresh halfway through; one
    // refresh follows at the end.
    refreshing_ = true;
    for (size_t side = 0; side < 2; ++side) {
        layer_[side]->setChecked(s.layers[side]);
        mirror_[side]->setCurrentIndex(s.mirror[side]);
        punch_[side]->setChecked(s.centrePunch[side]);
    }
    width_->setValue(s.cutterWidth / double(kUnitsPerMm));
    passes_->setValue(s.passes);
    overlap_->setValue(s.overlap);
    // Combo index 0 is the outlined form, so true maps to 0.
    texts_->setCurrentIndex(s.outlineTexts ? 0 : 1);
    selectedTexts_->setCurrentIndex(s.outlineSelectedTexts ? 0 : 1);
    onlySelected_->setChecked(s.onlySelected);
    drillSide_->setCurrentIndex(s.drillSide);
    // Clamped so that any stored mode selects a button: 5 selects the third, -1 the first.
    drillMode_[size_t(std::clamp(s.drillMode, 0, 2))]->setChecked(true);
    holeWidth_->setValue(s.holeCutterWidth / double(kUnitsPerMm));
    minimumFeed_->setChecked(s.minimumFeed);
    outlineSide_->setCurrentIndex(s.outlineSide);
    // Bit k checks box k: a mask of 5 checks the boxes with k = 0 and k = 2.
    for (int k = 0; k < 8; ++k) reference_[size_t(k)]->setChecked((s.referenceHoles >> k) & 1u);
    distance_->setValue(s.referenceDistance / double(kUnitsPerMm));
    scale_->setCurrentIndex(s.scale);
    jobListFile_->setChecked(s.jobList);
    separate_->setChecked(s.separateFiles);
    everyFile_->setChecked(s.referenceHolesInEveryFile);
    // Copied without touching the list; the refresh below hands the order to the planner.
    order_ = s.order;
    refreshing_ = false;
    refresh();
}

MillingSettings TUmrissDlg::settings() const
{
    MillingSettings s;
    for (size_t side = 0; side < 2; ++side) {
        s.layers[side] = layer_[side]->isChecked();
        s.mirror[side] = mirror_[side]->currentIndex();
        s.centrePunch[side] = punch_[side]->isChecked();
    }
    s.cutterWidth = units(width_);
    s.passes = passes_->value();
    s.overlap = overlap_->value();
    s.outlineTexts = texts_->currentIndex() == 0;
    s.outlineSelectedTexts = selectedTexts_->currentIndex() == 0;
    s.onlySelected = onlySelected_->isChecked();
    s.drillSide = drillSide_->currentIndex();
    // If no button is checked, drillMode keeps the value MillingSettings starts with.
    for (int m = 0; m < 3; ++m)
        if (drillMode_[size_t(m)]->isChecked()) s.drillMode = m;
    s.holeCutterWidth = units(holeWidth_);
    s.minimumFeed = minimumFeed_->isChecked();
    s.outlineSide = outlineSide_->currentIndex();
    s.referenceHoles = 0;
    // The reverse of applySettings: boxes k = 0 and 2 checked give 1 | 4 = 5.
    for (int k = 0; k < 8; ++k)
        if (reference_[size_t(k)]->isChecked()) s.referenceHoles |= 1u << k;
    s.referenceDistance = units(distance_);
    s.scale = scale_->currentIndex();
    s.jobList = jobListFile_->isChecked();
    s.separateFiles = separate_->isChecked();
    s.referenceHolesInEveryFile = everyFile_->isChecked();
    // The order comes from order_, not from the list, so it is the order of the last drag or of
    // the last applied settings.
    s.order = order_;
    return s;
}

void TUmrissDlg::refresh()
{
    // Without a board (before prepare(), after release()) the controls keep their state.
    if (refreshing_ || !availability_) return;
    // Held for the whole pass because the setChecked calls below re-enter through the change
    // handlers.
    refreshing_ = true;
    MillingAvailability a;
    // Twice: a box unchecked in the first round changes what the second round offers (the
    // text options follow the checked layers).
    for (int round = 0; round < 2; ++round) {
        a = availability_ ? availability_(settings()) : MillingAvailability{};
        for (size_t side = 0; side < 2; ++side) {
            layer_[side]->setEnabled(a.layer[side]);
            // A refused box is unchecked as well as disabled, so settings() stops reporting it to
            // the second round and to the planner.
            if (!a.layer[side]) layer_[side]->setChecked(false);
            punch_[side]->setEnabled(a.centrePunch[side]);
            if (!a.centrePunch[side]) punch_[side]->setChecked(false);
        }
        onlySelected_->setEnabled(a.selection);
        if (!a.selection) onlySelected_->setChecked(false);
        everyFile_->setEnabled(a.everyFile);
        if (!a.everyFile) everyFile_->setChecked(false);
    }
    // Overlap only matters between passes; with one pass the field is disabled but keeps its
    // value.
    overlap_->setEnabled(passes_->value() > 1);
    texts_->setEnabled(a.normalTexts);
    selectedTexts_->setEnabled(a.selectedTexts);
    // Page 0 holds the drill controls and page 1 the cover text.
    drillStack_->setCurrentIndex(a.holes ? 0 : 1);
    const bool drilling = drillSide_->currentIndex() != 0;
    for (QRadioButton *r : drillMode_) r->setEnabled(drilling);
    minimumFeed_->setEnabled(drilling);
    // Only the first drill mode uses its own cutter width.
    holeWidth_->setEnabled(drilling && drillMode_[0]->isChecked());
    outlineStack_->setCurrentIndex(a.outline ? 0 : 1);
    // The distance field is enabled only while some reference box is checked, that is, while the
    // mask is nonzero.
    distance_->setEnabled(settings().referenceHoles != 0);

    // Built from the settings after the unchecking above, so the lines match what the dialog now
    // shows.
    jobs_->setLines(planner_ ? planner_(settings()) : std::vector<MillingJobLine>{});
    ok_->setEnabled(jobs_->topLevelItemCount() > 0);
    refreshing_ = false;
}

void TUmrissDlg::prepare(std::function<MillingAvailability(const MillingSettings &)> availability,
                         MillingJobPlanner planner, const QString &boardName)
{
    availability_ = std::move(availability);
    planner_ = std::move(planner);
    // An empty board name leaves the plain title.
    setWindowTitle(boardName.isEmpty() ? kMillingTitle.str() : kMillingTitle.str() + QStringLiteral(" - ") + boardName);
    // The boxes a board took away come back checked for the next board.
    for (QCheckBox *c : layer_) c->setChecked(true);
    // refresh then unchecks again any layer this board refuses.
    refresh();
}

void TUmrissDlg::release()
{
    // With empty functions, refresh returns before touching any control.
    availability_ = {};
    planner_ = {};
}

void TUmrissDlg::readSettings(const IniFile &ini)
{
    // Starts from what the controls show, so every field not copied below keeps its current value.
    MillingSettings s = settings();
    const MillingSettings kept = ReadMillingSettings(ini);
    // Only these fields are taken from the ini; layers, mirrors, punches, passes, overlap, text
    // options, sides and job order stay as they are.
    s.cutterWidth = kept.cutterWidth;
    s.holeCutterWidth = kept.holeCutterWidth;
    s.drillMode = kept.drillMode;
    s.minimumFeed = kept.minimumFeed;
    s.scale = kept.scale;
    s.jobList = kept.jobList;
    s.separateFiles = kept.separateFiles;
    s.referenceHoles = kept.referenceHoles;
    s.referenceDistance = kept.referenceDistance;
    applySettings(s);
}

// Writes every field settings() reports, including those readSettings does not read back.
void TUmrissDlg::writeSettings(IniFile &ini) const { WriteMillingSettings(ini, settings()); }

}  // namespace tracora
