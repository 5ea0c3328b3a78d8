/*
 * The value panel of the drawing tools: spin fields for track width, pad diameter and drill and
 * SMD size, the pad form menu with its via switch, the SMD flip button and the favourite menus.
 * Each field is an Entry pointing at two EditingState integers, the tool value and its mode
 * default, both 10000 times the number the edit shows. showSelection switches each field between
 * the selection's common value, a mark for differing values and the tool's own value;
 * refresh(mode) writes state into the widgets and updateVisibility shows the mode's fields plus
 * those showing the selection. Edits go straight into state_ and are announced by signals.
 */
#include "editing/ui/ToolFields.h"

#include "editing/Texts.h"
#include "model/EditingState.h"
#include "model/Outline.h"
#include "view/ui/ValueSpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace tracora {

// Builds a real pad of the given form (9000 outer, 3500 drill) at the origin, turns its contours
// into a path with y negated, and scales the larger side to 20 pixels in a 24 pixel icon.
QIcon PadFormIcon(int form, bool plated)
{
    TObjekt pad = NewObject();
    InitPad(pad, {0, 0}, C1, form, 9000, 3500);
    QPainterPath path;
    // Winding fill lets overlapping contours fill as a union instead of cancelling out.
    path.setFillRule(Qt::WindingFill);
    for (const Contour &c : ObjectContours(pad, OutlineContext{})) {
        QPolygonF poly;
        for (const IPoint &q : c) poly << QPointF(q.x, -q.y);
        path.addPolygon(poly);
        path.closeSubpath();
    }
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = path.boundingRect();
    // An empty bounding rectangle keeps scale 1 and avoids dividing by zero.
    const double scale = r.isEmpty() ? 1 : 20 / std::max(r.width(), r.height());
    // Points take these steps in reverse: moved so the path's centre is at the origin, scaled,
    // then moved to the icon's centre (12,12).
    p.translate(12, 12);
    p.scale(scale, scale);
    p.translate(-r.center());
    p.setPen(Qt::NoPen);
    p.setBrush(plated ? QColor(40, 150, 60) : QColor(180, 90, 20));
    p.drawPath(path);
    p.setBrush(Qt::white);
    // A white hole over the pad's origin; the scale already applies, so 3500 is in pad units.
    p.drawEllipse(QPointF(0, 0), 3500, 3500);
    return QIcon(pm);
}

ToolFields::ToolFields(EditingState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("P_Werte"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(1);
    field(Field::Width, "SE_Breite", kFieldWidth.str(), 0.01, 99.99, &state_.trackWidth, &state_.defaultTrackWidth,
          favouriteButton("SB_LineContainer", kFavouritesTrack, FavouriteKind::Track));
    field(Field::Diameter, "SE_LA_Aussen", kFieldPadOuter.str(), 0.05, 99.99, &state_.padDiameter,
          &state_.defaultPadDiameter, favouriteButton("SB_LoetaugenContainer", kFavouritesPad, FavouriteKind::Pad));
    // The drill allows 0, while the other fields start at 0.01 and the diameter at 0.05.
    field(Field::Drill, "SE_LA_Innen", kFieldPadDrill.str(), 0, 99.99, &state_.padDrill, &state_.defaultPadDrill);
    // The pad form button with its menu: the nine forms, drawn from their real outlines, and
    // the through-plating switch.
    form_ = new QToolButton(this);
    form_->setObjectName(QStringLiteral("SB_LAForm"));
    form_->setPopupMode(QToolButton::InstantPopup);
    form_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    form_->setText(kFieldForm.str());
    form_->setIconSize(QSize(20, 20));
    auto *forms = new QMenu(form_);
    forms->setObjectName(QStringLiteral("LAForm_Popup"));
    form_->setMenu(forms);
    for (int f = 1; f <= 9; ++f) {
        QAction *a = forms->addAction(QString::number(f));
        a->setCheckable(true);
        // The form number as data tells these actions from via_ and the separator, which have
        // none; refresh relies on this.
        a->setData(f);
        connect(a, &QAction::triggered, this, [this, f] {
            state_.padForm = f;
            // While the form shows the selection's pads, choosing a form leaves the mode default
            // alone.
            if (!formOfSelection_) state_.defaultPadForm = f;
            refresh(mode_);
            emit formChosen(f);
            emit changed();
        });
    }
    forms->addSeparator();
    via_ = forms->addAction(kFieldVia.str());
    via_->setObjectName(QStringLiteral("Durchkontaktierung"));
    via_->setCheckable(true);
    connect(via_, &QAction::triggered, this, [this](bool on) {
        // The triggered argument is the switch's new checked state.
        state_.throughPad = on;
        refresh(mode_);
        emit viaChosen(on);
        emit changed();
    });
    v->addWidget(form_);
    field(Field::SmdX, "SE_SMD_X", kFieldSmdX.str(), 0.01, 99.99, &state_.smdX, &state_.defaultSmdX,
          favouriteButton("SB_SMDContainer", kFavouritesSmd, FavouriteKind::Smd));
    field(Field::SmdY, "SE_SMD_Y", kFieldSmdY.str(), 0.01, 99.99, &state_.smdY, &state_.defaultSmdY);
    flip_ = new QToolButton(this);
    flip_->setObjectName(QStringLiteral("SE_FlipSMD"));
    flip_->setText(QStringLiteral("X \u21c4 Y"));
    flip_->setToolTip(kFieldFlipSmd.str());
    v->addWidget(flip_);
    connect(flip_, &QToolButton::clicked, this, [this] {
        std::swap(state_.smdX, state_.smdY);
        // Defaults are swapped only while neither SMD field shows the selection, so flipping
        // selected pads leaves the tool defaults as they were.
        if (!showsSelection(Field::SmdX) && !showsSelection(Field::SmdY)) std::swap(state_.defaultSmdX, state_.defaultSmdY);
        refresh(mode_);
        emit smdFlipped();
        emit changed();
    });
    // Standard mode shows none of the mode fields.
    refresh(EditMode::Standard);
}

ValueSpinEdit *ToolFields::field(Field kind, const char *name, const QString &caption, double min, double max,
                                 int32_t *value, int32_t *fallback, QToolButton *favourites)
{
    QWidget *label = new QLabel(caption, this);
    auto *edit = new ValueSpinEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMin(min);
    edit->setMax(max);
    // Steps of 0.05 with two decimals; min and max are in the edit's numbers, not in stored units.
    edit->setStep(0.05);
    edit->setNachkommaStellen(2);
    edit->setMitEinheit(true);
    if (favourites) {
        // The caption with the favourite button at its right.
        auto *row = new QWidget(this);
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        label->setParent(row);
        favourites->setParent(row);
        h->addWidget(label, 1);
        h->addWidget(favourites);
        layout()->addWidget(row);
        label = row;
    } else {
        layout()->addWidget(label);
    }
    layout()->addWidget(edit);
    // Entries keep the order of creation; after the constructor each Field kind has one.
    fields_.push_back({kind, edit, label, value, fallback});
    // backup announces an edit before it happens; editChange applies it.
    connect(edit, &ValueSpinEdit::backup, this, [this, kind] { emit aboutToEdit(kind); });
    connect(edit, &ValueSpinEdit::editChange, this, [this, kind] { fieldEdited(kind); });
    return edit;
}

ToolFields::Entry &ToolFields::entry(Field kind)
{
    for (Entry &e : fields_)
        if (e.kind == kind) return e;
    // Reached only if a kind had no entry.
    return fields_.front();  // every kind has its entry
}

bool ToolFields::showsSelection(Field f) const
{
    for (const Entry &e : fields_)
        if (e.kind == f) return e.shown != FieldSource::Tool;
    // A kind without an entry counts as showing the tool value.
    return false;
}

// The new value is the tool value, and the mode default too while the field shows its own
// value. Diameter and drill stay consistent: the other one follows an edit that passes it.
void ToolFields::fieldEdited(Field kind)
{
    Entry &e = entry(kind);
    *e.value = int32_t(std::lround(e.edit->value() * 10000));
    // A field showing the tool's own value also sets the mode default; one showing the selection
    // does not.
    if (e.shown == FieldSource::Tool) *e.fallback = *e.value;
    if (kind == Field::Diameter || kind == Field::Drill) {
        // The third argument says whether the drill was edited. Afterwards both fields are written
        // back, except one marking differing values, unless it is the edited field itself.
        MakePadFieldsConsistent(state_.padDiameter, state_.padDrill, kind == Field::Drill);
        for (const Field f : {Field::Diameter, Field::Drill}) {
            Entry &other = entry(f);
            if (other.shown == FieldSource::Tool) *other.fallback = *other.value;
            // The edit's signals are blocked while its value is set.
            const QSignalBlocker quiet(other.edit);
            if (other.shown != FieldSource::Differing || f == kind) other.edit->setValue(*other.value / 10000.0);
        }
    }
    emit edited(kind);
    emit changed();
}

void ToolFields::showSelection(const SelectionValues &v, bool colours)
{
    for (Entry &e : fields_) {
        // SmdY is the remaining case.
        const ShownValue &shown = e.kind == Field::Width      ? v.width
                                  : e.kind == Field::Diameter ? v.diameter
                                  : e.kind == Field::Drill    ? v.drill
                                  : e.kind == Field::SmdX     ? v.smdX
                                                              : v.smdY;
        // The old source decides below whether the tool value must be restored.
        const FieldSource was = std::exchange(e.shown, shown.source);
        const QSignalBlocker quiet(e.edit);
        // Text being typed stays; it takes effect when the field is left.
        const bool show = !e.edit->isEditing();
        switch (shown.source) {
        case FieldSource::Common:
            *e.value = shown.value;
            if (show) e.edit->setValue(shown.value / 10000.0);
            break;
        case FieldSource::Differing: break;  // the field keeps its number
        case FieldSource::Tool:
            // The default is restored only on the switch back from showing the selection, so
            // repeated calls keep what the user typed meanwhile.
            if (was == FieldSource::Tool) break;
            *e.value = *e.fallback;
            if (show) e.edit->setValue(*e.value / 10000.0);
            break;
        }
        // Without colours the edits keep their current look.
        if (colours)
            e.edit->setLook(shown.source == FieldSource::Common      ? ValueSpinEdit::Look::Selection
                            : shown.source == FieldSource::Differing ? ValueSpinEdit::Look::Differing
                                                                     : ValueSpinEdit::Look::Own);
    }
    // The selection has pads when it gives a diameter.
    const bool pads = v.diameter.source != FieldSource::Tool;
    // A form from the selection takes over; when the pads leave the selection and no form is
    // given, the mode default form returns. formOfSelection_ remembers whether the last selection
    // had pads.
    if (v.padForm) state_.padForm = *v.padForm;
    else if (formOfSelection_ && !pads) state_.padForm = state_.defaultPadForm;
    formOfSelection_ = pads;
    form_->setIcon(PadFormIcon(state_.padForm, state_.throughPad));
    updateVisibility();
}

void ToolFields::updateVisibility()
{
    const EditMode mode = mode_;
    // Width belongs to track, zone, ring and rectangle; diameter and drill to the pad mode; the
    // SMD fields to the SMD pad mode.
    const bool width = mode == EditMode::Track || mode == EditMode::Zone || mode == EditMode::Ring ||
                       mode == EditMode::Rectangle;
    const bool pad = mode == EditMode::Pad;
    const bool smd = mode == EditMode::SmdPad;
    for (const Entry &f : fields_) {
        const bool ofMode = f.kind == Field::Width ? width : f.kind == Field::Diameter || f.kind == Field::Drill ? pad : smd;
        // A field showing the selection stays visible in any mode.
        const bool shown = ofMode || f.shown != FieldSource::Tool;
        f.edit->setVisible(shown);
        f.caption->setVisible(shown);
    }
    // The form button and the flip button follow the same rule as the fields they belong to.
    form_->setVisible(pad || showsSelection(Field::Diameter));
    flip_->setVisible(smd || showsSelection(Field::SmdX));
}

QToolButton *ToolFields::favouriteButton(const char *name, const Text3 &tip, FavouriteKind kind)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip.str());
    b->setAutoRaise(true);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setArrowType(Qt::DownArrow);
    auto *menu = new QMenu(b);
    menu->setObjectName(kind == FavouriteKind::Track ? QStringLiteral("LinienPopup")
                        : kind == FavouriteKind::Pad ? QStringLiteral("LA_Popup")
                                                     : QStringLiteral("SMD_Popup"));
    b->setMenu(menu);
    // The menu is built afresh each time it opens, so it shows the current list and value.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, b, kind] { fillFavourites(menu, b, kind); });
    return b;
}

std::vector<Favourite> ToolFields::listOf(FavouriteKind kind) const
{
    std::vector<Favourite> out;
    switch (kind) {
    case FavouriteKind::Track:
        // Track favourites hold widths only; their second member is 0 here, and storeList keeps
        // only the first. A missing list gives an empty menu, and storing into it does nothing.
        if (lists_.widths)
            for (int w : *lists_.widths) out.push_back({w, 0});
        break;
    case FavouriteKind::Pad:
        if (lists_.pads) out = *lists_.pads;
        break;
    case FavouriteKind::Smd:
        if (lists_.smds) out = *lists_.smds;
        break;
    }
    return out;
}

void ToolFields::storeList(FavouriteKind kind, const std::vector<Favourite> &list)
{
    switch (kind) {
    case FavouriteKind::Track:
        if (!lists_.widths) return;
        lists_.widths->clear();
        for (const Favourite &f : list) lists_.widths->push_back(f.first);
        break;
    case FavouriteKind::Pad:
        if (lists_.pads) *lists_.pads = list;
        break;
    case FavouriteKind::Smd:
        if (lists_.smds) *lists_.smds = list;
        break;
    }
}

// The entries in ascending order with the current value ticked and repeated captions
// hidden, then the add item and the "Entfernen" submenu; adding and removing reopen it.
void ToolFields::fillFavourites(QMenu *menu, QToolButton *button, FavouriteKind kind)
{
    menu->clear();
    std::vector<Favourite> list = listOf(kind);
    SortFavourites(list);
    const bool mil = state_.unitMil;
    const Favourite current = CurrentFavourite(state_, kind);
    bool ticked = false;
    QString previous;
    for (const Favourite &f : list) {
        const QString caption = FavouriteCaption(kind, f, mil);
        QAction *a = menu->addAction(caption);
        a->setCheckable(true);
        // Matching uses the unit, as the captions do.
        const bool match = FavouriteMatches(kind, f, current, mil);
        a->setChecked(match);
        ticked = ticked || match;
        // Sorting brings equal values together; of adjacent equal captions only the first stays
        // visible.
        a->setVisible(caption != previous);
        previous = caption;
        connect(a, &QAction::triggered, this, [this, kind, f] {
            ApplyFavourite(state_, kind, f);
            refresh(mode_);
            emit favouriteChosen(kind);
            emit changed();
        });
    }
    menu->addSeparator();
    QAction *add = menu->addAction(QStringLiteral("+ ") + FavouriteCaption(kind, current, mil));
    // The current value can be added only when no entry already matches it.
    add->setEnabled(!ticked);
    // Queued to the event loop, as the menu is still closing when its action fires; the button is
    // the timer's context.
    const auto reopen = [button] { QTimer::singleShot(0, button, [button] { button->showMenu(); }); };
    connect(add, &QAction::triggered, this, [this, kind, current, mil, reopen] {
        // Works on a fresh copy of the stored list, not the one the menu was built from.
        std::vector<Favourite> l = listOf(kind);
        SortFavourites(l);
        AddFavourite(l, kind, current, mil);
        storeList(kind, l);
        reopen();
    });
    QMenu *remove = menu->addMenu(kFavouritesRemove.str());
    for (size_t i = 0; i < list.size(); ++i) {
        QAction *r = remove->addAction(FavouriteCaption(kind, list[i], mil));
        // The index refers to the sorted list captured here, so the entry removed is the one shown
        // at that place.
        connect(r, &QAction::triggered, this, [this, kind, list, i, reopen] {
            std::vector<Favourite> l = list;
            l.erase(l.begin() + long(i));
            storeList(kind, l);
            reopen();
        });
    }
}

void ToolFields::refresh(EditMode mode)
{
    mode_ = mode;
    for (const Entry &f : fields_) {
        // Every edit gets the current unit, even one being typed in.
        f.edit->setMil(state_.unitMil);
        const QSignalBlocker quiet(f.edit);
        // Values are rewritten except in a field marking differing values or one being typed in.
        if (f.shown != FieldSource::Differing && !f.edit->isEditing()) f.edit->setValue(*f.value / 10000.0);
    }
    via_->setChecked(state_.throughPad);
    for (QAction *a : form_->menu()->actions()) {
        // Skips the via switch and the separator, whose data is invalid.
        if (!a->data().isValid()) continue;
        const int f = a->data().toInt();
        a->setIcon(PadFormIcon(f, state_.throughPad));
        a->setChecked(f == state_.padForm);
    }
    // The button's icon shows the current form and plating.
    form_->setIcon(PadFormIcon(state_.padForm, state_.throughPad));
    updateVisibility();
}

}  // namespace tracora
