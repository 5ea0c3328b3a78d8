/*
 * Shows and edits the properties of the active board's objects, grouped by category, as a
 * fixed-width panel. refreshNow collects the category lists, puts one line per non-empty category
 * into the list, and showLine brings up that category's page, which fillPage fills through the
 * matching fill function. Edits from fields, boxes and buttons run through applyToCategory or
 * applyBoard, which hand the change to the controller's applyFieldChange inside a field session
 * opened by begin and closed by finish. The flag updating_ makes every handler ignore the changes
 * the panel makes while filling itself. The flag applying_ keeps refresh from reacting to the
 * panel's own edits, and refresh defers the refill to a zero timer that only runs while the panel
 * is visible.
 */
#include "editing/ui/EigenschaftenDlg.h"

#include "editing/EditController.h"
#include "editing/Texts.h"
#include "editing/ui/ToolFields.h"
#include "view/ViewGeometry.h"
#include "view/ui/ValueSpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

namespace {

// The list's height is fitted to its lines: three categories with a one-pixel frame give 3 * 16 +
// 2 = 50 pixels, so it never needs a scroll bar.
constexpr int kLineHeight = 16;

template <class T> std::vector<T> only(std::optional<T> v) { return v ? std::vector<T>{*v} : std::vector<T>{}; }

// A flat-end button with a mixed value turns grey.
void showFlat(QToolButton *b, std::optional<bool> v)
{
    // A mixed value (nullopt) shows unchecked on a silver background; a known value clears the
    // style sheet back to the default look.
    b->setChecked(v.value_or(false));
    b->setStyleSheet(v ? QString() : QStringLiteral("QToolButton { background: silver; }"));
}

}  // namespace

// Draws a 24 by 24 icon: a white sheet with three rows, each a small blue square at x 7 followed
// by a dark line from x 12 to 17.
QIcon IconProperties()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 16, 20);
    p.setBrush(QColor(40, 90, 200));
    for (int y : {6, 11, 16}) {
        p.setPen(Qt::NoPen);
        p.drawRect(7, y, 3, 3);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(12, y + 1, 17, y + 1);
    }
    return QIcon(pm);
}

// page_ is indexed by category, and the board page sits at index kPropertyCategories, one past the
// last object category; the final refreshNow gives the panel content before it is first shown.
TEigenschaftenDlg::TEigenschaftenDlg(Project &project, EditingState &state, EditController &controller, QWidget *parent)
    : QWidget(parent), project_(project), state_(state), controller_(controller)
{
    setObjectName(QStringLiteral("Panel1"));
    message = MessageBoxesOver(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(3, 3, 3, 3);
    v->setSpacing(2);
    multi_ = new QWidget(this);
    multi_->setObjectName(QStringLiteral("P_Multi"));
    auto *mv = new QVBoxLayout(multi_);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(1);
    mv->addWidget(new QLabel(kPropMulti.str(), multi_));
    lines_ = new QListWidget(multi_);
    lines_->setObjectName(QStringLiteral("LB1"));
    // Both scroll bars are off because refreshNow sets the list's height to fit every line.
    lines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines_->setUniformItemSizes(true);
    mv->addWidget(lines_);
    v->addWidget(multi_);
    // Row -1 (a cleared list) is ignored, and so is a row change made while the page is being
    // filled.
    connect(lines_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!updating_ && row >= 0) showLine(row);
    });
    type_ = new QLabel(this);
    type_->setObjectName(QStringLiteral("L_Typ"));
    QFont bold = type_->font();
    bold.setBold(true);
    type_->setFont(bold);
    type_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    type_->setAlignment(Qt::AlignCenter);
    v->addWidget(type_);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    page_[CatPad] = buildPadPage();
    page_[CatSmd] = buildSmdPage();
    page_[CatText] = buildTextPage();
    page_[CatRing] = buildRingPage();
    page_[CatTrack] = buildTrackPage();
    page_[CatZone] = buildZonePage();
    page_[kPropertyCategories] = buildBoardPage();
    for (QWidget *p : page_) {
        // Controls keep their height; the space below the last one stays empty.
        if (auto *column = qobject_cast<QVBoxLayout *>(p->layout())) column->addStretch(1);
        pages_->addWidget(p);
    }
    v->addWidget(pages_);
    v->addStretch(1);
    // The panel is as narrow as its captions allow, 108 pixels at least.
    int widest = 108;
    // Each page's width hint plus 6 pixels is taken; a widest hint of 140 gives a fixed width of
    // 146, and small pages still get 108.
    for (QWidget *p : page_) widest = std::max(widest, p->sizeHint().width() + 6);
    setFixedWidth(widest);
    refreshNow();
}

// Keeps the copper thickness and temperature rise that fillTrack passes to TrackCurrentText; with
// 35 and 20 the button reads " * (35µ / 20°)". The track page is refilled at once only if it is
// the one shown.
void TEigenschaftenDlg::setImaxSettings(int copperMicrons, int riseDegrees)
{
    imaxCu_ = copperMicrons;
    imaxDt_ = riseDegrees;
    trackImaxButton_->setText(QStringLiteral(" * (%1µ / %2°)").arg(copperMicrons).arg(riseDegrees));
    if (shown_ == CatTrack) fillPage();
}

// Keeps the pointers, not copies, so fillFavouriteMenu reads the lists as they are when a menu
// opens; a null pointer gives an empty menu.
void TEigenschaftenDlg::setFavourites(std::vector<Favourite> *pads, std::vector<Favourite> *smds)
{
    padFavouriteList_ = pads;
    smdFavouriteList_ = smds;
}

void TEigenschaftenDlg::refresh()
{
    if (applying_) return;  // the panel's own edit refills its page itself
    // dirty_ stays set while the panel is hidden, so showEvent can refill it later.
    dirty_ = true;
    if (!isVisible() || pending_) return;
    pending_ = true;
    // One timer at a time: many refresh calls in one pass of the event loop give a single
    // refreshNow. The timer checks again because showEvent may have refilled the panel, or it may
    // have been hidden meanwhile.
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (dirty_ && isVisible()) refreshNow();
    });
}

void TEigenschaftenDlg::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Units are switched here because setMil does nothing while the panel is hidden.
    for (ValueSpinEdit *f : lengthFields_) f->setMil(state_.unitMil);
    if (dirty_) refreshNow();
}

void TEigenschaftenDlg::refreshNow()
{
    dirty_ = false;
    const Board *b = project_.active();
    // Without an active board every list is empty, which leads to the board page below.
    lists_ = b ? CollectCategories(*b) : CategoryLists{};
    lineCategories_.clear();
    {
        // Signals are blocked while rebuilding, so clearing and adding lines does not call
        // showLine halfway through; lineCategories_ maps each row to its category.
        const QSignalBlocker quiet(lines_);
        lines_->clear();
        for (int c = 0; c < kPropertyCategories; ++c) {
            if (lists_[size_t(c)].empty()) continue;
            lines_->addItem(CategoryLine(c, int(lists_[size_t(c)].size())));
            lineCategories_.push_back(c);
        }
        for (int i = 0; i < lines_->count(); ++i) lines_->item(i)->setSizeHint(QSize(0, kLineHeight));
        lines_->setFixedHeight(int(lineCategories_.size()) * kLineHeight + 2 * lines_->frameWidth());
    }
    // The list only appears when the selection spans two or more categories; with one, the type
    // label alone names it.
    multi_->setVisible(lineCategories_.size() > 1);
    if (lineCategories_.empty()) {
        // shown_ of -1 falls to fillPage's default branch, which fills the board page.
        shown_ = -1;
        type_->setText(kPropBoard.str());
        pages_->setCurrentWidget(page_[kPropertyCategories]);
        fillPage();
        return;
    }
    // After every refresh the first line is shown, so an earlier choice of category is not kept.
    showLine(0);
}

void TEigenschaftenDlg::showLine(int row)
{
    if (row < 0 || row >= int(lineCategories_.size())) return;
    {
        // The row is set with signals blocked so the connection in the constructor does not call
        // showLine again.
        const QSignalBlocker quiet(lines_);
        lines_->setCurrentRow(row);
    }
    shown_ = lineCategories_[size_t(row)];
    type_->setText(lines_->item(row)->text());
    pages_->setCurrentWidget(page_[size_t(shown_)]);
    fillPage();
}

void TEigenschaftenDlg::setMil(bool mil)
{
    if (!isVisible()) return;  // switched when the panel is shown
    // updating_ keeps the fields' change signals from applying the converted values as edits.
    updating_ = true;
    for (ValueSpinEdit *f : lengthFields_) f->setMil(mil);
    updating_ = false;
    fillPage();
}

void TEigenschaftenDlg::fillPage()
{
    // While updating_ is set, onValue, onBox, begin, clickEdit and the apply functions all return
    // without touching the board.
    updating_ = true;
    switch (shown_) {
    case CatPad: fillPad(); break;
    case CatSmd: fillSmd(); break;
    case CatText: fillText(); break;
    case CatRing: fillRing(); break;
    case CatTrack: fillTrack(); break;
    case CatZone: fillZone(); break;
    // Reached for shown_ of -1 and for the board page's index.
    default: fillBoard(); break;
    }
    updating_ = false;
}

void TEigenschaftenDlg::begin()
{
    // Connected to each field's backup signal and to focus on the text field; no session is opened
    // during a fill.
    if (!updating_) controller_.beginFieldSession();
}

void TEigenschaftenDlg::applyToCategory(const std::function<void(Board &, const std::vector<ObjectId> &)> &change)
{
    if (updating_ || shown_ < 0 || !project_.active()) return;
    // The ids are copied by value, and the change applies to every object of the shown category.
    // applying_ makes refresh calls caused by the change return early, and the page is then
    // refilled here with the values as stored.
    const std::vector<ObjectId> ids = lists_[size_t(shown_)];
    applying_ = true;
    controller_.applyFieldChange([&](Board &b) { change(b, ids); });
    applying_ = false;
    fillPage();
    emit afterChange();
}

void TEigenschaftenDlg::finish() { controller_.finishFieldSession(); }

// A button or menu edit gets its own field session: opened, applied and closed in one call.
void TEigenschaftenDlg::clickEdit(const std::function<void(Board &, const std::vector<ObjectId> &)> &change)
{
    if (updating_) return;
    begin();
    applyToCategory(change);
    finish();
}

void TEigenschaftenDlg::applyBoard(const std::function<void(BoardProperties &)> &edit)
{
    Board *b = project_.active();
    if (updating_ || !b) return;
    // The whole board record is read, changed in the copy by edit, and written back by ApplyBoard;
    // this emits boardChanged instead of afterChange.
    BoardProperties e = ReadBoard(*b, state_);
    edit(e);
    applying_ = true;
    controller_.applyFieldChange([&](Board &board) { ApplyBoard(board, state_, e); });
    applying_ = false;
    fillPage();
    emit boardChanged();
}

ValueSpinEdit *TEigenschaftenDlg::lengthField(const char *name, double min, double max, int decimals, QWidget *parent,
                                              bool length)
{
    auto *f = new ValueSpinEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setMin(min);
    f->setMax(max);
    f->setNachkommaStellen(decimals);
    // Fields with two or more decimals step by 0.05, the others by 1.
    f->setStep(decimals >= 2 ? 0.05 : 1);
    f->setEditTextColor(Qt::black);
    f->setEditBKColor(Qt::white);
    // Only fields registered here follow the unit switch in setMil and showEvent.
    if (length) lengthFields_.push_back(f);
    connect(f, &ValueSpinEdit::backup, this, &TEigenschaftenDlg::begin);
    return f;
}

// A field applies its value when it changes, and also when a value is typed into a field
// that showed nothing (differing values), even if it equals the value hidden behind it.
void TEigenschaftenDlg::onValue(ValueSpinEdit *f, std::function<void(double)> apply)
{
    connect(f, &ValueSpinEdit::editChange, this, [this, f, apply] {
        if (updating_) return;
        // Any real change clears the mixed flag, so editExit does not apply the value a second
        // time.
        f->setProperty("mixed", false);
        apply(f->value());
    });
    connect(f, &ValueSpinEdit::editExit, this, [this, f, apply] {
        // An empty field left empty changes nothing, and a field that was never mixed has already
        // applied its value through editChange.
        if (updating_ || !f->property("mixed").toBool() || f->text().trimmed().isEmpty()) return;
        f->setProperty("mixed", false);
        apply(f->value());
    });
}

void TEigenschaftenDlg::showValue(ValueSpinEdit *f, std::optional<double> v)
{
    const QSignalBlocker quiet(f);
    // The mixed property marks a field that shows nothing because the objects differ; onValue
    // reads it on exit.
    f->setProperty("mixed", !v);
    if (v) {
        f->setValue(*v);
        // setValue leaves an emptied box empty when the number is the same.
        if (f->text().isEmpty()) f->setText(QString::number(f->displayValue(), 'f', f->nachkommaStellen()));
    } else {
        f->setText(QString());
    }
}

QCheckBox *TEigenschaftenDlg::box(const char *name, const Text3 &caption, QWidget *parent)
{
    auto *b = new QCheckBox(caption.str(), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void TEigenschaftenDlg::onBox(QCheckBox *b, std::function<void(bool)> apply)
{
    connect(b, &QCheckBox::clicked, this, [this, b, apply] {
        if (updating_) return;
        // A grayed box ticks on the first click.
        if (b->checkState() == Qt::PartiallyChecked) b->setCheckState(Qt::Checked);
        begin();
        apply(b->checkState() == Qt::Checked);
        finish();
    });
}

// Tristate is only allowed while the values differ, so once a value is known, clicks switch
// between checked and unchecked.
void TEigenschaftenDlg::showBox(QCheckBox *b, std::optional<bool> v)
{
    const QSignalBlocker quiet(b);
    b->setTristate(!v);
    b->setCheckState(!v ? Qt::PartiallyChecked : *v ? Qt::Checked : Qt::Unchecked);
}

void TEigenschaftenDlg::showRadio(QButtonGroup *g, std::optional<int> id)
{
    // An exclusive group cannot have all its buttons unchecked, so exclusivity is off while a
    // mixed value (nullopt) clears them all.
    g->setExclusive(false);
    for (QAbstractButton *b : g->buttons()) {
        const QSignalBlocker quiet(b);
        b->setChecked(id && g->id(b) == *id);
    }
    g->setExclusive(true);
}

// Bit k holds button k: with buttons 0 and 2 checked the byte is 5.
uint8_t TEigenschaftenDlg::spokeByte(const std::array<QToolButton *, 8> &buttons) const
{
    uint8_t byte = 0;
    for (size_t k = 0; k < 8; ++k)
        if (buttons[k]->isChecked()) byte |= uint8_t(1u << k);
    return byte;
}

void TEigenschaftenDlg::showSpokes(const std::array<QToolButton *, 8> &buttons, std::optional<uint8_t> byte)
{
    for (size_t k = 0; k < 8; ++k) {
        const QSignalBlocker quiet(buttons[k]);
        // A mixed value (nullopt) leaves every position unchecked.
        buttons[k]->setChecked(byte && (*byte >> k & 1));
    }
}

bool TEigenschaftenDlg::eventFilter(QObject *o, QEvent *e)
{
    // A double click on the pad or SMD picture inverts every spoke position for all objects of the
    // category and consumes the event; with positions 0 and 2 set, byte 5 becomes 250.
    if (e->type() == QEvent::MouseButtonDblClick && (o == padPicture_ || o == smdPicture_)) {
        const bool pad = o == padPicture_;
        const auto &buttons = pad ? padSpokes_ : smdSpokes_;
        const uint8_t inverted = uint8_t(~spokeByte(buttons));
        clickEdit([this, pad, inverted](Board &b, const std::vector<ObjectId> &ids) {
            if (pad) {
                PadProperties p;
                p.spokes = inverted;
                ApplyPads(b, ids, p, state_);
            } else {
                SmdProperties p;
                p.spokes = inverted;
                ApplySmds(b, ids, p, state_);
            }
        });
        return true;
    }
    // Focus on the text field opens a session before typing; the event still passes on.
    if (e->type() == QEvent::FocusIn && o == text_) begin();
    return QWidget::eventFilter(o, e);
}

void TEigenschaftenDlg::fillFavouriteMenu(QToolButton *button, FavouriteKind kind)
{
    QMenu *menu = button->menu();
    menu->clear();
    std::vector<Favourite> list;
    // A copy of the list is sorted, so the stored order is left unchanged; the menu is rebuilt
    // from scratch each time.
    if (kind == FavouriteKind::Pad && padFavouriteList_) list = *padFavouriteList_;
    if (kind == FavouriteKind::Smd && smdFavouriteList_) list = *smdFavouriteList_;
    SortFavourites(list);
    for (const Favourite &f : list) {
        QAction *a = menu->addAction(FavouriteCaption(kind, f, state_.unitMil));
        connect(a, &QAction::triggered, this, [this, kind, f] {
            clickEdit([this, kind, f](Board &b, const std::vector<ObjectId> &ids) {
                if (kind == FavouriteKind::Pad) {
                    PadProperties p;
                    // Favourite sizes are stored in ten-thousandths of a millimetre: 16000 becomes
                    // 1.6 mm.
                    p.outerMm = f.first / 10000.0;
                    p.drillMm = f.second / 10000.0;
                    ApplyPads(b, ids, p, state_);
                } else {
                    SmdProperties p;
                    p.sizeXMm = f.first / 10000.0;
                    p.sizeYMm = f.second / 10000.0;
                    ApplySmds(b, ids, p, state_);
                }
            });
        });
    }
    // With no favourites the menu is disabled.
    menu->setEnabled(!list.empty());
}

void TEigenschaftenDlg::fillPad()
{
    // Reached only through showLine, which needs a non-empty category and so an active board.
    const Board &b = *project_.active();
    const std::vector<ObjectId> &ids = lists_[CatPad];
    const PadProperties p = ReadPads(b, ids, state_);
    const bool single = ids.size() == 1;
    // Position fields only make sense for a single pad; the other fields show the shared value or
    // stay empty.
    padX_->setEnabled(single);
    padY_->setEnabled(single);
    showValue(padX_, p.xMm);
    showValue(padY_, p.yMm);
    showValue(padOuter_, p.outerMm);
    showValue(padDrill_, p.drillMm);
    // A common form shows its icon; differing forms show "?".
    padForm_->setIcon(p.form ? PadFormIcon(*p.form, p.via.value_or(false)) : QIcon());
    padForm_->setText(p.form ? QString() : QStringLiteral("?"));
    showBox(padVia_, p.via);
    showBox(padThermal_, p.thermal);
    padVia_->setEnabled(p.anyCopper);
    padThermal_->setEnabled(p.anyCopper);
    padThermalPanel_->setVisible(single && p.thermalPanel);
    padOuterRadius_ = p.outerRadius;
    {
        const QSignalBlocker quiet(padSpokeWidth_);
        // Differing spoke widths put the slider at 100 percent, set with signals blocked.
        padSpokeWidth_->setValue(p.spokeWidth.value_or(100));
    }
    // The spoke width is two thirds of the outer radius scaled by the percentage: a radius of
    // 15000 at 50 percent gives 5000.
    padSpokeLabel_->setText(SpokeWidthText(p.outerRadius / 1.5 * p.spokeWidth.value_or(100) / 100, state_.unitMil));
    showSpokes(padSpokes_, p.spokes);
    padEqual_->setVisible(p.plated);
    padIndividual_->setVisible(p.plated);
    // Id 1 means individual layers, id 0 equal; differing values check neither button.
    showRadio(padLayers_, p.individual ? std::optional<int>(*p.individual ? 1 : 0) : std::nullopt);
    // Spokes per layer: the frame shows the active layer's colour; without its ground plane
    // the positions cannot be set.
    const int layer = state_.board.ActiveLayer;
    const bool perLayer = p.plated && p.individual.value_or(false);
    QPalette pal = padSpokeFrame_->palette();
    pal.setColor(QPalette::WindowText, perLayer && layerColour_ ? layerColour_(layer) : palette().color(QPalette::Mid));
    padSpokeFrame_->setLineWidth(perLayer ? 2 : 1);
    // Only layers 1 to 7 have an entry in PlaneOn, at index layer - 1; any other layer counts as
    // having no plane.
    const bool planeOn = layer >= 1 && layer <= 7 && state_.board.PlaneOn[size_t(layer - 1)];
    // Without per-layer spokes the positions can always be set; per layer they need a copper layer
    // whose ground plane is on.
    const bool settable = !perLayer || (isCopperLayer(layer) && planeOn);
    for (QToolButton *t : padSpokes_) t->setEnabled(settable);
    // Positions that cannot be set are hatched.
    padSpokeFrame_->setAutoFillBackground(!settable);
    pal.setBrush(QPalette::Window, settable ? palette().window() : QBrush(Qt::gray, Qt::BDiagPattern));
    padSpokeFrame_->setPalette(pal);
}

void TEigenschaftenDlg::fillSmd()
{
    const std::vector<ObjectId> &ids = lists_[CatSmd];
    const SmdProperties p = ReadSmds(*project_.active(), ids, state_);
    const bool single = ids.size() == 1;
    smdX_->setEnabled(single);
    smdY_->setEnabled(single);
    showValue(smdX_, p.xMm);
    showValue(smdY_, p.yMm);
    showValue(smdSizeX_, p.sizeXMm);
    showValue(smdSizeY_, p.sizeYMm);
    showBox(smdThermal_, p.thermal);
    smdThermal_->setEnabled(p.anyCopper);
    smdThermalPanel_->setVisible(single && p.thermalPanel);
    smdSmallerSide_ = p.smallerSide;
    {
        const QSignalBlocker quiet(smdSpokeWidth_);
        smdSpokeWidth_->setValue(p.spokeWidth.value_or(100));
    }
    // The spoke width is a third of the smaller side scaled by the percentage: 6000 at 50 percent
    // gives 1000.
    smdSpokeLabel_->setText(SpokeWidthText(p.smallerSide / 3 * p.spokeWidth.value_or(100) / 100, state_.unitMil));
    showSpokes(smdSpokes_, p.spokes);
}

void TEigenschaftenDlg::fillText()
{
    const TextProperties p = ReadTexts(*project_.active(), lists_[CatText]);
    const QString t = p.text.value_or(QString());
    // The text is only set when it differs, so a refill that brings back the text being typed
    // leaves the cursor where it is.
    if (text_->text() != t) text_->setText(t);
    QPalette pal = text_->palette();
    // A grey background marks differing texts, which show as empty.
    pal.setColor(QPalette::Base, p.text ? Qt::white : QColor(Qt::lightGray));
    text_->setPalette(pal);
    showValue(textHeight_, p.heightMm);
    showValue(textAngle_, p.angle ? std::optional<double>(*p.angle) : std::nullopt);
    // A thinnest stroke below 1500 is shown in red with " !".
    const bool thin = p.thinnestStroke < 1500;
    textStroke_->setText(FormatLength(p.thinnestStroke, state_.unitMil) + (thin ? QStringLiteral(" !") : QString()));
    textStroke_->setStyleSheet(thin ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
    showBox(textMirrorH_, p.mirrorH);
    showBox(textMirrorV_, p.mirrorV);
    showBox(textCutout_, p.cutout);
    textCutout_->setEnabled(p.anyCopper);
    showRadio(textStyle_, p.style);
    showRadio(textClass_, p.strokeClass);
}

void TEigenschaftenDlg::fillRing()
{
    const std::vector<ObjectId> &ids = lists_[CatRing];
    const RingProperties p = ReadRings(*project_.active(), ids, state_);
    // Centre coordinates can only be edited for a single ring.
    ringX_->setEnabled(ids.size() == 1);
    ringY_->setEnabled(ids.size() == 1);
    showValue(ringX_, p.xMm);
    showValue(ringY_, p.yMm);
    showValue(ringWidth_, p.widthMm);
    showValue(ringDiameter_, p.diameterMm);
    showValue(ringStart_, p.startDeg);
    showValue(ringStop_, p.stopDeg);
    showBox(ringFilled_, p.filled);
    showBox(ringCutout_, p.cutout);
    ringCutout_->setEnabled(p.anyCopper);
}

void TEigenschaftenDlg::fillTrack()
{
    const TrackProperties p = ReadTracks(*project_.active(), lists_[CatTrack]);
    showValue(trackWidth_, p.widthMm);
    // The length, node and current rows are shown only when a length is known; the current needs a
    // common width as well.
    trackSingle_->setVisible(p.length.has_value());
    if (p.length) {
        trackLength_->setText(FormatLength(*p.length, state_.unitMil));
        trackNodes_->setText(QString::number(p.nodes.value_or(0)));
        trackImax_->setText(p.widthMm ? TrackCurrentText(*p.widthMm, imaxCu_, imaxDt_) : QString());
    }
    showFlat(trackFlatStart_, p.flatStart);
    showFlat(trackFlatEnd_, p.flatEnd);
    showBox(trackCutout_, p.cutout);
    trackCutout_->setEnabled(p.anyCopper);
}

void TEigenschaftenDlg::fillZone()
{
    const ZoneProperties p = ReadZones(*project_.active(), lists_[CatZone]);
    showValue(zoneWidth_, p.widthMm);
    showValue(zoneSpacing_, p.spacingMm);
    showBox(zoneHatch_, p.hatched);
    showBox(zoneCutout_, p.cutout);
    showBox(zoneMaskCutout_, p.maskCutout);
    zoneCutout_->setEnabled(p.anyCopper);
    zoneMaskCutout_->setEnabled(p.anyOuter);
    // Id 0 is automatic spacing, id 1 the user's own; differing values check neither.
    showRadio(zoneSpacingGroup_, p.autoSpacing ? std::optional<int>(*p.autoSpacing ? 0 : 1) : std::nullopt);
    zoneNodes_->setVisible(p.nodes.has_value());
    zoneNodes_->setText(kPropNodes.str() + u' ' + QString::number(p.nodes.value_or(0)));
    updateZoneEnabling();
}

void TEigenschaftenDlg::updateZoneEnabling()
{
    // A copper or mask cutout disables all hatching controls. The radio buttons need hatching
    // fully checked, while the spacing field also allows a grey hatch box: with hatching mixed and
    // Own chosen, the field is enabled and the radios are not.
    const bool cutout = zoneCutout_->checkState() == Qt::Checked || zoneMaskCutout_->checkState() == Qt::Checked;
    const Qt::CheckState hatch = zoneHatch_->checkState();
    zoneHatch_->setEnabled(!cutout);
    zoneAuto_->setEnabled(!cutout && hatch == Qt::Checked);
    zoneOwn_->setEnabled(!cutout && hatch == Qt::Checked);
    zoneSpacing_->setEnabled(!zoneAuto_->isChecked() && !cutout && hatch != Qt::Unchecked);
}

void TEigenschaftenDlg::fillBoard()
{
    const Board *b = project_.active();
    // Also reached without a board, when refreshNow finds nothing to list.
    if (!b) return;
    const BoardProperties p = ReadBoard(*b, state_);
    showValue(boardX_, p.widthMm);
    showValue(boardY_, p.heightMm);
    // The area comes from the state's board size, not from the fields.
    boardArea_->setText(BoardAreaText(state_.board.Width, state_.board.Height, state_.unitMil));
    if (boardName_->text() != p.name) boardName_->setText(p.name);
    showBox(boardInner_, p.innerLayers);
}

}  // namespace tracora
