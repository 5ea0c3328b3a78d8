/*
 * Edits one component's ID and value texts (text, layer, visibility, height, style, weight) and
 * the pick-and-place data kept on its ID text. fill() finds the component, loads the controls from
 * the object list and copies the list into backup_; run() shows the dialog modally. Each user
 * change is written straight into the list and announced with objectsChanged(), and
 * restoreBackup() puts the copy back. When the selection touches several components, changed
 * controls are tinted and remembered, so OK or dissolve can offer to carry just those changes to
 * the other selected components. filling_ keeps handlers quiet while fill() sets the controls.
 */
#include "editing/ui/BezWertDlg.h"

#include "base/Language.h"
#include "base/ui/DecimalSpinBox.h"
#include "base/ui/HelpButton.h"
#include "editing/Texts.h"
#include "model/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tracora {

namespace {

constexpr int kHelpTopic = 47;
// Sky blue: the controls changed while several components are edited.
constexpr uint32_t kSeveralTint = 15780518;
// The layers the ID and value texts may lie on, in the order of the layer boxes.
constexpr int kTextLayers[] = {C1, S1, C2, S2, O};

// Sets the Qt object name and hands back the same pointer with its type kept, so a widget can be
// made, named and stored in one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Keyboard tracking is off, so valueChanged fires once a typed number is finished or an arrow is
// used, not on every keystroke; changedPlacement therefore runs once per value.
QDoubleSpinBox *number(QWidget *parent, const char *name, double min, double max, double step)
{
    auto *e = named(new DecimalSpinBox(parent), name);
    e->setRange(min, max);
    e->setSingleStep(step);
    e->setDecimals(1);
    e->setKeyboardTracking(false);
    return e;
}

// Maps a layer to its row in the layer boxes, for example C2 to 2; a layer not in kTextLayers
// falls back to row 1, the S1 entry.
int layerIndex(int layer)
{
    for (int i = 0; i < 5; ++i)
        if (kTextLayers[i] == layer) return i;
    return 1;
}

// Rounds to whole units, converts to mm with two decimals, then strips trailing zeros and a bare
// point: 2.00 becomes "2" and 1.30 becomes "1.3".
QString millimetres(double units)
{
    return QString::number(std::round(units) / kUnitsPerMm, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

}  // namespace

TBezWertDlg::TBezWertDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBezWertDlg"));
    setWindowTitle(kComponentCaption.str());

    // Row 0 holds only the layer heading over column 2; rows 1 and 2 hold label, text edit, layer
    // box and visibility box, and the edit column takes the spare width.
    auto *texts = new QGridLayout;
    idEdit_ = named(new QLineEdit(this), "E_Bez");
    valueEdit_ = named(new QLineEdit(this), "E_Wert");
    idLayer_ = named(new QComboBox(this), "CB_Layer_Bez");
    valueLayer_ = named(new QComboBox(this), "CB_Layer_Wert");
    idVisible_ = named(new QCheckBox(kComponentVisible.str(), this), "CB_Bez");
    valueVisible_ = named(new QCheckBox(kComponentVisible.str(), this), "CB_Wert");
    texts->addWidget(new QLabel(kComponentLayer.str()), 0, 2);
    texts->addWidget(new QLabel(kComponentId.str()), 1, 0);
    texts->addWidget(idEdit_, 1, 1);
    texts->addWidget(idLayer_, 1, 2);
    texts->addWidget(idVisible_, 1, 3);
    texts->addWidget(new QLabel(kComponentValue.str()), 2, 0);
    texts->addWidget(valueEdit_, 2, 1);
    texts->addWidget(valueLayer_, 2, 2);
    texts->addWidget(valueVisible_, 2, 3);
    texts->setColumnStretch(1, 1);

    // The C-locale validator keeps the point as decimal separator; labelEdit still turns a comma
    // into a point before parsing.
    heightEdit_ = named(new QLineEdit(QStringLiteral("1.3"), this), "SE_Texthoehe");
    auto *v = new QDoubleValidator(0.1, 99.9, 2, heightEdit_);
    v->setLocale(QLocale::c());
    heightEdit_->setValidator(v);
    heightEdit_->setFixedWidth(70);
    style_ = named(new QComboBox(this), "CB_TextStil");
    style_->addItems({kTextDlgNarrow.str(), kTextDlgNormal.str(), kTextDlgWide.str()});
    // Box indices 0 to 2 are exactly what labelEdit writes as style, and as stroke class for the
    // weight box.
    style_->setCurrentIndex(1);
    weight_ = named(new QComboBox(this), "CB_TextStaerke");
    weight_->addItems({kComponentThin.str(), kTextDlgNormal.str(), kComponentBold.str()});
    weight_->setCurrentIndex(1);
    auto *look = new QHBoxLayout;
    look->addWidget(new QLabel(kComponentTextHeight.str()));
    look->addWidget(heightEdit_);
    look->addSpacing(12);
    look->addWidget(new QLabel(kComponentTextStyle.str()));
    look->addWidget(style_);
    look->addSpacing(12);
    look->addWidget(new QLabel(kComponentTextWeight.str()));
    look->addWidget(weight_);
    look->addStretch();

    align_ = named(new QPushButton(kComponentAlign.str().trimmed(), this), "B_TexteAusrichten");
    dissolve_ = named(new QPushButton(kComponentDissolve.str(), this), "B_Aufloesen");
    auto *actions = new QHBoxLayout;
    actions->addWidget(align_);
    actions->addStretch();
    actions->addWidget(dissolve_);

    expand_ = named(new QToolButton(this), "SB_Expand");
    expand_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expand_->setAutoRaise(true);

    placement_ = named(new QGroupBox(this), "GB_PickPlace");
    auto *pg = new QGridLayout(placement_);
    usePlacement_ = named(new QCheckBox(kComponentUsePlacement.str(), placement_), "CB_PickPlaceData");
    rotation_ = number(placement_, "SE_Rotation", 0, 359.9, 1);
    const char *turnNames[] = {"B_W0", "B_W90", "B_W180", "B_W270"};
    auto *turnRow = new QHBoxLayout;
    turnRow->addWidget(rotation_);
    for (int i = 0; i < 4; ++i) {
        // The four buttons set 0, 90, 180 and 270 degrees; they only set rotation_, whose
        // valueChanged then runs changedPlacement.
        turns_[i] = named(new QPushButton(QStringLiteral("%1°").arg(90 * i), placement_), turnNames[i]);
        turns_[i]->setFixedWidth(48);
        turnRow->addWidget(turns_[i]);
    }
    turnRow->addStretch();
    packageEdit_ = named(new QLineEdit(placement_), "E_Package");
    commentEdit_ = named(new QLineEdit(placement_), "E_Kommentar");
    for (QLineEdit *e : {packageEdit_, commentEdit_}) e->setMaxLength(255);
    auto *centre = new QGroupBox(kComponentCentre.str(), placement_);
    auto *cl = new QVBoxLayout(centre);
    // Order copper 0, silkscreen 1, both 2 is the code fill() reads and placementEdit() writes.
    copper_ = named(new QRadioButton(kComponentCopper.str(), centre), "RB_Kupfer");
    silkscreen_ = named(new QRadioButton(kComponentSilkscreen.str(), centre), "RB_Best");
    both_ = named(new QRadioButton(kComponentCopperSilkscreen.str(), centre), "RB_KupferBest");
    for (QRadioButton *r : {copper_, silkscreen_, both_}) cl->addWidget(r);
    auto *offset = new QGroupBox(kComponentOffset.str(), placement_);
    auto *ol = new QGridLayout(offset);
    // Offsets are shown in mm with one decimal and stored in units, multiplied by kUnitsPerMm and
    // rounded.
    offsetX_ = number(offset, "SE_X", -99.9, 99.9, 0.1);
    offsetY_ = number(offset, "SE_Y", -99.9, 99.9, 0.1);
    zeroOffset_ = named(new QPushButton(QStringLiteral("0/0"), offset), "B_ZeroOffset");
    ol->addWidget(new QLabel(QStringLiteral("X:")), 0, 0);
    ol->addWidget(offsetX_, 0, 1);
    ol->addWidget(new QLabel(QStringLiteral("Y:")), 1, 0);
    ol->addWidget(offsetY_, 1, 1);
    ol->addWidget(zeroOffset_, 0, 2, 2, 1);
    pg->addWidget(usePlacement_, 0, 0, 1, 3);
    pg->addWidget(new QLabel(kComponentRotation.str()), 1, 0);
    pg->addLayout(turnRow, 1, 1, 1, 2);
    pg->addWidget(new QLabel(kComponentPackage.str()), 2, 0);
    pg->addWidget(packageEdit_, 2, 1, 1, 2);
    pg->addWidget(new QLabel(kComponentComment.str()), 3, 0);
    pg->addWidget(commentEdit_, 3, 1, 1, 2);
    pg->addWidget(centre, 4, 0, 1, 2);
    pg->addWidget(offset, 4, 2);

    auto *buttons = new QDialogButtonBox(this);
    // OK goes through finishOk rather than accept, so placement data and the several-components
    // question come first.
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    buttons->addButton(kCancel.str(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &TBezWertDlg::finishOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *main = new QVBoxLayout(this);
    main->addLayout(texts);
    main->addLayout(look);
    main->addLayout(actions);
    main->addWidget(expand_, 0, Qt::AlignLeft);
    main->addWidget(placement_);
    main->addWidget(buttons);
    // A fixed size lets the dialog grow and shrink as the placement group is shown or hidden.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Text controls: every change applies the texts.
    for (QLineEdit *e : {idEdit_, valueEdit_})
        connect(e, &QLineEdit::textEdited, this, [this, e] { changedText(e); });
    connect(heightEdit_, &QLineEdit::textEdited, this, [this] { changedText(heightEdit_); });
    for (QComboBox *c : {idLayer_, valueLayer_, style_, weight_})
        connect(c, &QComboBox::activated, this, [this, c] { changedText(c); });
    for (QCheckBox *c : {idVisible_, valueVisible_})
        connect(c, &QCheckBox::clicked, this, [this, c] { changedText(c); });
    connect(align_, &QPushButton::clicked, this, &TBezWertDlg::alignTexts);
    connect(dissolve_, &QPushButton::clicked, this, &TBezWertDlg::dissolve);
    connect(expand_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });

    // Placement controls: written into the ID text at once.
    connect(usePlacement_, &QCheckBox::clicked, this, [this] {
        enablePlacement();
        changedPlacement(usePlacement_);
    });
    // Unlike textEdited, activated and clicked, valueChanged also fires on setValue from code,
    // which is why fill() and the zero button raise filling_ around their setValue calls.
    for (QDoubleSpinBox *s : {rotation_, offsetX_, offsetY_})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, s] { changedPlacement(s); });
    for (int i = 0; i < 4; ++i)
        connect(turns_[i], &QPushButton::clicked, this, [this, i] { rotation_->setValue(90.0 * i); });
    for (QLineEdit *e : {packageEdit_, commentEdit_})
        connect(e, &QLineEdit::textEdited, this, [this, e] { changedPlacement(e); });
    for (QRadioButton *r : {copper_, silkscreen_, both_})
        connect(r, &QRadioButton::clicked, this, [this, r] { changedPlacement(r); });
    // With filling_ raised the two setValue calls do not each apply; both offsets are tinted by
    // hand and written once.
    connect(zeroOffset_, &QPushButton::clicked, this, [this] {
        filling_ = true;
        offsetX_->setValue(0);
        offsetY_->setValue(0);
        filling_ = false;
        tint(offsetX_);
        tint(offsetY_);
        changedPlacement(zeroOffset_);
    });
    // The dialog starts with the placement group collapsed.
    setExpanded(false);
}

// Returns false only on the board when no component was found. Layer boxes are rebuilt each time
// so their swatches follow the colours passed in.
bool TBezWertDlg::fill(ObjectList &objects, bool onBoard, uint16_t under, const ColorTable &colours)
{
    filling_ = true;
    objects_ = &objects;
    onBoard_ = onBoard;
    several_ = false;
    for (QComboBox *box : {idLayer_, valueLayer_}) {
        box->clear();
        for (int layer : kTextLayers) {
            QPixmap swatch(12, 12);
            swatch.fill(toQColor(colours.layer(layer)));
            QPainter(&swatch).drawRect(0, 0, 11, 11);
            box->addItem(QIcon(swatch), layerLabel(layer));
        }
    }

    // The component: the one under the pointer, else the first the selection touches.
    uint16_t k = under;
    // On the board only selected objects count, elsewhere every object. k keeps a nonzero under,
    // else takes the first nonzero component number; any other number sets several_. Example:
    // under 0, selected numbers 0, 3, 3, 5 give k 3 and several_ true.
    std::vector<TObjekt *> candidates;
    for (const auto &o : objects)
        if (!onBoard || o->Selected) candidates.push_back(o.get());
    for (const TObjekt *o : candidates) {
        if (o->ComponentNo == 0) continue;
        if (k == 0) k = o->ComponentNo;
        if (o->ComponentNo != k) several_ = true;
    }
    // Off the board k becomes 0 and the candidates stay the whole list; on the board with a
    // component they narrow to its members.
    if (!onBoard) k = 0;
    else if (k != 0) candidates = ComponentMembers(objects, k);
    component_ = k;

    // If more than one ID or value text is found, the last one wins.
    const TObjekt *id = nullptr, *value = nullptr;
    for (const TObjekt *o : candidates) {
        if (IsIdText(*o)) id = o;
        if (IsValueText(*o)) value = o;
    }
    // top decides the default layer, S1 or S2, for a text that is missing.
    std::set<const TObjekt *> members(candidates.begin(), candidates.end());
    const bool top = ObjectsOnTop(objects, [&members](const TObjekt &o) { return members.count(&o) > 0; });

    idEdit_->setText(id ? id->Text : QString());
    valueEdit_->setText(value ? value->Text : QString());
    idLayer_->setCurrentIndex(layerIndex(id ? int(id->Layer) : top ? int(S1) : int(S2)));
    valueLayer_->setCurrentIndex(layerIndex(value ? int(value->Layer) : top ? int(S1) : int(S2)));
    idVisible_->setChecked(id && id->OptA);
    valueVisible_->setChecked(value && value->OptA);
    // Heights that differ after rounding leave the edit empty, so labelEdit sends no height; one
    // text gives its mm value; with none, an earlier entry stays, or 1.3 if the edit is empty.
    if (id && value && std::round(id->SizeA) != std::round(value->SizeA)) heightEdit_->clear();
    else if (id || value) heightEdit_->setText(millimetres((id ? id : value)->SizeA));
    else if (heightEdit_->text().isEmpty()) heightEdit_->setText(QStringLiteral("1.3"));
    // Values that differ blank the box (index -1), which labelEdit then skips; one value is
    // clamped into 0 to 2; with no text the box is left as it was.
    const auto choose = [id, value](QComboBox *box, auto field) {
        if (id && value && field(*id) != field(*value)) box->setCurrentIndex(-1);
        else if (id || value) box->setCurrentIndex(std::clamp(field(id ? *id : *value), 0, 2));
    };
    choose(style_, [](const TObjekt &t) { return int(t.ParamA); });
    choose(weight_, [](const TObjekt &t) { return int(std::lround(t.SizeB)); });

    // Placement data lives only on the ID text; without one the controls reset to empty, 0 and
    // copper.
    commentEdit_->setText(id ? id->Comment : QString());
    packageEdit_->setText(id ? id->Package : QString());
    usePlacement_->setChecked(id && id->UsePickPlace);
    rotation_->setValue(id ? id->PlaceRotation : 0);
    offsetX_->setValue(id ? id->PlaceOffsetX / kUnitsPerMm : 0);
    offsetY_->setValue(id ? id->PlaceOffsetY / kUnitsPerMm : 0);
    const int centre = id ? id->PlaceCentre : 0;
    (centre == 1 ? silkscreen_ : centre == 2 ? both_ : copper_)->setChecked(true);
    enablePlacement();
    dissolve_->setEnabled(onBoard_ && component_ != 0);
    // The copy is taken before any user change, so restoreBackup returns the list to its state at
    // fill().
    backup_ = CopyObjectList(objects);
    // Cleared last, so the setValue calls above did not run changedPlacement.
    filling_ = false;
    return !onBoard || component_ != 0;
}

// Tints from an earlier use are cleared first. Focus returns to the last non-button widget that
// held it; the result is Accepted, Dissolved or a rejection.
int TBezWertDlg::run()
{
    clearTint();
    QWidget *focus = lastFocus_ ? lastFocus_ : idEdit_;
    focus->setFocus();
    const int r = exec();
    // The closing buttons are no place to start from next time.
    QWidget *f = focusWidget();
    if (f && !qobject_cast<QPushButton *>(f)) lastFocus_ = f;
    return r;
}

// Replaces the list with the copy from fill() and tells listeners.
void TBezWertDlg::restoreBackup()
{
    if (!objects_) return;
    *objects_ = std::move(backup_);
    backup_.clear();
    emit objectsChanged();
}

void TBezWertDlg::setVisibility(bool id, bool value)
{
    idVisible_->setChecked(id);
    valueVisible_->setChecked(value);
}

bool TBezWertDlg::idVisible() const { return idVisible_->isChecked(); }
bool TBezWertDlg::valueVisible() const { return valueVisible_->isChecked(); }

// Null before any fill(); the last argument tells ComponentIdText whether the list is off the
// board.
TObjekt *TBezWertDlg::idText() const
{
    return objects_ ? ComponentIdText(*objects_, component_, !onBoard_) : nullptr;
}

// With onlyTinted, only controls the user changed are read; the rest keep LabelEdit's defaults.
// Height: "1,3" parses as 1.3 and becomes round(1.3 × kUnitsPerMm); empty, unreadable or
// non-positive text sets no height.
LabelEdit TBezWertDlg::labelEdit(bool onlyTinted) const
{
    const auto use = [this, onlyTinted](QWidget *w) { return !onlyTinted || tinted_.count(w) > 0; };
    LabelEdit e;
    if (use(idEdit_)) e.id.text = idEdit_->text();
    if (use(valueEdit_)) e.value.text = valueEdit_->text();
    if (use(idLayer_) && idLayer_->currentIndex() >= 0) e.id.layer = kTextLayers[idLayer_->currentIndex()];
    if (use(valueLayer_) && valueLayer_->currentIndex() >= 0) e.value.layer = kTextLayers[valueLayer_->currentIndex()];
    if (use(idVisible_)) e.id.visible = idVisible_->isChecked();
    if (use(valueVisible_)) e.value.visible = valueVisible_->isChecked();
    bool ok = false;
    const double mm = QLocale::c().toDouble(QString(heightEdit_->text()).replace(u',', u'.'), &ok);
    if (use(heightEdit_) && ok && mm > 0) e.height = float(std::round(mm * kUnitsPerMm));
    if (use(style_) && style_->currentIndex() >= 0) e.style = style_->currentIndex();
    if (use(weight_) && weight_->currentIndex() >= 0) e.strokeClass = weight_->currentIndex();
    return e;
}

// Centre is sent if any of the three buttons is tinted; changedPlacement tints them together, so
// the choice always travels as one.
PlacementEdit TBezWertDlg::placementEdit(bool onlyTinted) const
{
    const auto use = [this, onlyTinted](QWidget *w) { return !onlyTinted || tinted_.count(w) > 0; };
    PlacementEdit p;
    if (use(rotation_)) p.rotation = rotation_->value();
    if (use(packageEdit_)) p.package = packageEdit_->text();
    if (use(commentEdit_)) p.comment = commentEdit_->text();
    if (use(copper_) || use(silkscreen_) || use(both_)) p.centre = silkscreen_->isChecked() ? 1 : both_->isChecked() ? 2 : 0;
    if (use(offsetX_)) p.offsetX = float(std::round(offsetX_->value() * kUnitsPerMm));
    if (use(offsetY_)) p.offsetY = float(std::round(offsetY_->value() * kUnitsPerMm));
    if (use(usePlacement_)) p.use = usePlacement_->isChecked();
    return p;
}

// Always sends every text control, not just tinted ones, to the current component.
void TBezWertDlg::applyTexts()
{
    if (!objects_) return;
    ApplyComponentTexts(*objects_, component_, labelEdit(false), true, !onBoard_);
    emit objectsChanged();
}

void TBezWertDlg::changedText(QWidget *control)
{
    if (filling_) return;
    tint(control);
    applyTexts();
}

// Radio buttons are tinted as a group so placementEdit(true) sees the centre. Nothing is written,
// and no signal sent, when the component has no ID text.
void TBezWertDlg::changedPlacement(QWidget *control)
{
    if (filling_) return;
    tint(control);
    if (control == copper_ || control == silkscreen_ || control == both_)
        for (QWidget *w : {static_cast<QWidget *>(copper_), static_cast<QWidget *>(silkscreen_), static_cast<QWidget *>(both_)})
            tint(w);
    if (TObjekt *id = idText()) {
        ApplyPlacementData(*id, placementEdit(false));
        emit objectsChanged();
    }
}

// Tinting align_ makes applyToOthers align the other components' texts as well.
void TBezWertDlg::alignTexts()
{
    if (!objects_) return;
    tint(align_);
    AlignComponentTexts(*objects_, component_, true, true, !onBoard_);
    emit objectsChanged();
}

// Placement data is written once more before closing; the offer to change other components comes
// only on the board.
void TBezWertDlg::finishOk()
{
    if (TObjekt *id = idText()) ApplyPlacementData(*id, placementEdit(false));
    if (several_ && onBoard_ && question(kComponentSeveralQuestion.str(), true)) applyToOthers(false);
    emit objectsChanged();
    done(Accepted);
}

// Dissolving asks with OK and Cancel; other components are dissolved only on a second yes, and the
// dialog closes with Dissolved.
void TBezWertDlg::dissolve()
{
    if (!objects_ || !onBoard_ || component_ == 0) return;
    if (!question(kComponentDissolveQuestion.str(), false)) return;
    DissolveComponent(*objects_, component_);
    if (several_ && question(kComponentSeveralQuestion.str(), true)) applyToOthers(true);
    emit objectsChanged();
    done(Dissolved);
}

// The changed (tinted) controls go to every other component that has both texts and a
// selected member.
void TBezWertDlg::applyToOthers(bool dissolving)
{
    // selected is indexed by component number; number 0, objects in no component, is never visited
    // since the loop starts at 1.
    ObjectList &l = *objects_;
    const int next = NextComponentNumber(l);
    std::vector<char> selected(size_t(next), 0);
    for (const auto &o : l)
        if (o->Selected) selected[o->ComponentNo] = 1;
    const LabelEdit texts = labelEdit(true);
    const PlacementEdit placement = placementEdit(true);
    // Skips the current component, components with no selected member and those lacking either
    // text.
    for (int i = 1; i < next; ++i) {
        const auto n = uint16_t(i);
        if (n == component_ || !selected[size_t(i)]) continue;
        if (!ComponentIdText(l, n) || !ComponentValueText(l, n)) continue;
        if (dissolving) {
            DissolveComponent(l, n);
            continue;
        }
        // Others get only the tinted fields, with false where the current component's call passes
        // true.
        ApplyComponentTexts(l, n, texts, false);
        ApplyPlacementData(*ComponentIdText(l, n), placement);
        if (tinted_.count(align_)) AlignComponentTexts(l, n, true, false);
    }
}

// Does nothing unless several components are involved; the control joins tinted_, which the
// onlyTinted readers use, and its base, button and window colours turn sky blue.
void TBezWertDlg::tint(QWidget *control)
{
    if (!several_ || !control) return;
    tinted_.insert(control);
    QPalette p = control->palette();
    const QColor sky = toQColor(kSeveralTint);
    p.setColor(QPalette::Base, sky);
    p.setColor(QPalette::Button, sky);
    p.setColor(QPalette::Window, sky);
    control->setPalette(p);
    control->setAutoFillBackground(true);
}

// A default palette and no auto fill undo what tint() set.
void TBezWertDlg::clearTint()
{
    for (QWidget *w : tinted_) {
        w->setPalette(QPalette());
        w->setAutoFillBackground(false);
    }
    tinted_.clear();
}

void TBezWertDlg::setExpanded(bool on)
{
    expanded_ = on;
    placement_->setVisible(on);
    expand_->setText((on ? kComponentHidePlacement : kComponentShowPlacement).str());
    expand_->setArrowType(on ? Qt::UpArrow : Qt::DownArrow);
}

// Every placement control except the checkbox itself follows the checkbox.
void TBezWertDlg::enablePlacement()
{
    const bool on = usePlacement_->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{rotation_, turns_[0], turns_[1], turns_[2], turns_[3], packageEdit_,
                                                       copper_, silkscreen_, both_, offsetX_, offsetY_,
                                                       zeroOffset_})
        w->setEnabled(on);
}

// A set ask_ replaces the message box. yesNo picks Yes/No buttons, otherwise OK/Cancel; carriage
// returns become line breaks, and Yes or OK yields true.
bool TBezWertDlg::question(const QString &q, bool yesNo)
{
    if (ask_) return ask_(q, yesNo);
    const auto buttons = yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok | QMessageBox::Cancel;
    const auto r = QMessageBox::question(this, QStringLiteral("Tracora"), QString(q).replace(u'\r', u'\n'), buttons);
    return r == QMessageBox::Yes || r == QMessageBox::Ok;
}

}  // namespace tracora
