/*
 * Implements the ground-plane panel: a plane switch, a clearance field and two cutout buttons, at
 * most one of which is down, in a row of fixed width. setLayerState decides from the active layer
 * and its plane flag what is enabled and shown. The button handlers only emit requests, which the
 * owner applies before reporting the new state back. Clearances pass in and out as board units and
 * are shown in the field in mm or mil.
 */
#include "view/ui/GroundPlanePanel.h"

#include "base/Rounding.h"
#include "model/Objekt.h"
#include "view/Texts.h"
#include "view/ui/Hint.h"
#include "view/ui/ValueSpinEdit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tracora {

namespace {

// The plane picture: a copper square, filled when on, hatched outline when off.
QIcon planeIcon(bool on)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(30, 106, 249), 1.5));
    p.setBrush(on ? QBrush(QColor(18, 63, 149)) : QBrush(QColor(30, 106, 249), Qt::BDiagPattern));
    p.drawRect(QRectF(1, 1, 12, 12));
    p.setBrush(on ? QColor(0, 0, 0) : QColor(30, 106, 249));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(7, 7), 3, 3);
    return QIcon(pm);
}

QIcon cutoutIcon(bool polygon)
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 40, 40), 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed red outline is a four-point polygon for the polygon tool and a plain rectangle
    // for the rectangle tool.
    if (polygon)
        p.drawPolygon(QPolygonF({QPointF(1.5, 11), QPointF(5, 1.5), QPointF(12.5, 4), QPointF(11, 12.5)}));
    else
        p.drawRect(QRectF(1.5, 3, 11, 8));
    return QIcon(pm);
}

QToolButton *makeButton(QWidget *parent, const char *name, const Text3 &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    // The fixed button size, with the fixed edit width, keeps all controls within the panel's
    // fixed width.
    b->setFixedSize(15, 18);
    b->setIconSize(QSize(13, 13));
    setHint(b, hint);
    return b;
}

}  // namespace

GroundPlanePanel::GroundPlanePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("P_AutoMasse"));
    setAutoFillBackground(true);
    auto *lay = new QHBoxLayout(this);
    // 90 pixels hold the switch, the clearance and both cutout buttons.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    autoMasse_ = makeButton(this, "SB_AutoMasse", kHintGroundPlane);
    autoMasse_->setCheckable(true);
    connect(autoMasse_, &QToolButton::clicked, this, &GroundPlanePanel::onAutoMasse);

    clearanceEdit_ = new ValueSpinEdit(this);
    clearanceEdit_->setObjectName(QStringLiteral("SE_FreistanzOffset"));
    // The field works in mm, or in mil after setMil: two decimals, a range of 0…99.9 and steps of
    // 0.05.
    clearanceEdit_->setNachkommaStellen(2);
    clearanceEdit_->setMin(0);  // a clearance is never negative
    clearanceEdit_->setMax(99.9);
    clearanceEdit_->setStep(0.05);
    clearanceEdit_->setValue(kDefaultClearance / double(kUnitsPerMm));
    clearanceEdit_->setFixedWidth(45);
    setHint(clearanceEdit_, kHintClearance);
    connect(clearanceEdit_, &ValueSpinEdit::backup, this, &GroundPlanePanel::clearanceAboutToChange);
    connect(clearanceEdit_, &ValueSpinEdit::editChange, this,
            [this] { emit clearanceChanged(roundToInt(clearanceEdit_->value() * kUnitsPerMm), !ofSelection_); });

    cutoutPolygon_ = makeButton(this, "SB_Sperrflaeche_Polygon", kHintCutoutPolygon);
    cutoutRect_ = makeButton(this, "SB_Sperrflaeche_Rect", kHintCutoutRect);
    cutoutPolygon_->setIcon(cutoutIcon(true));
    cutoutRect_->setIcon(cutoutIcon(false));
    // The two buttons toggle, and onCutout keeps at most one of them down.
    for (QToolButton *b : {cutoutPolygon_, cutoutRect_}) b->setCheckable(true);
    connect(cutoutPolygon_, &QToolButton::clicked, this, [this] { onCutout(cutoutPolygon_, true); });
    connect(cutoutRect_, &QToolButton::clicked, this, [this] { onCutout(cutoutRect_, false); });

    lay->addWidget(autoMasse_);
    lay->addWidget(clearanceEdit_);
    lay->addWidget(cutoutPolygon_);
    lay->addWidget(cutoutRect_);
    // The controls of the plane keep their place while hidden: switching the plane must not
    // move the switch or anything right of the panel.
    for (QWidget *w : std::initializer_list<QWidget *>{clearanceEdit_, cutoutPolygon_, cutoutRect_}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    setFixedWidth(90);
    // Gives the panel its starting look with the plane off: the switch is enabled only if the
    // default layer is copper, and the plane controls are hidden.
    setLayerState(activeLayer_, false);
}

void GroundPlanePanel::setLayerState(int activeLayer, bool planeOn)
{
    activeLayer_ = activeLayer;
    const bool copper = isCopperLayer(activeLayer);
    // Off copper layers the plane counts as off whatever the owner passes, so the switch is never
    // shown down there.
    planeOn_ = copper && planeOn;
    autoMasse_->setEnabled(copper);
    autoMasse_->setChecked(planeOn_);
    autoMasse_->setIcon(planeIcon(planeOn_));
    clearanceEdit_->setVisible(planeOn_);
    cutoutPolygon_->setVisible(planeOn_);
    cutoutRect_->setVisible(planeOn_);
    // With the plane on the panel gets its own background, so the switch reads as "on".
    setBackgroundRole(planeOn_ ? QPalette::Midlight : QPalette::Window);
}

void GroundPlanePanel::setClearance(int32_t units, bool ofSelection, bool colours)
{
    ofSelection_ = ofSelection;
    // While the user is typing, the incoming value does not overwrite the text, but ofSelection_
    // and the look still change.
    if (!clearanceEdit_->isEditing()) clearanceEdit_->setValue(units / double(kUnitsPerMm));
    // The selection's common value shows in its own colours, like the other tool fields.
    if (colours) clearanceEdit_->setLook(ofSelection ? ValueSpinEdit::Look::Selection : ValueSpinEdit::Look::Own);
}

void GroundPlanePanel::markClearanceDiffering(bool colours)
{
    // Edits after this report userValue false, as for a common selection value.
    ofSelection_ = true;
    if (colours) clearanceEdit_->setLook(ValueSpinEdit::Look::Differing);
}

void GroundPlanePanel::setMil(bool mil) { clearanceEdit_->setMil(mil); }

int32_t GroundPlanePanel::clearance() const { return roundToInt(clearanceEdit_->value() * kUnitsPerMm); }

void GroundPlanePanel::releaseCutoutButtons()
{
    cutoutPolygon_->setChecked(false);
    cutoutRect_->setChecked(false);
}

bool GroundPlanePanel::polygonCutoutDown() const { return cutoutPolygon_->isChecked(); }
bool GroundPlanePanel::rectCutoutDown() const { return cutoutRect_->isChecked(); }

void GroundPlanePanel::onAutoMasse()
{
    if (!isCopperLayer(activeLayer_)) return;
    // Any cutout button is let up before the plane switches. cutoutToolReleased is emitted only if
    // one was down, and always before planeToggled.
    const bool wasDown = polygonCutoutDown() || rectCutoutDown();
    releaseCutoutButtons();
    // setLayerState flips planeOn_ and shows or hides the plane controls to match.
    setLayerState(activeLayer_, !planeOn_);
    if (wasDown) emit cutoutToolReleased();
    emit planeToggled(activeLayer_, planeOn_);
}

void GroundPlanePanel::onCutout(QToolButton *button, bool polygon)
{
    QToolButton *other = button == cutoutPolygon_ ? cutoutRect_ : cutoutPolygon_;
    // Pressing one button lets the other up and chooses its tool; letting the pressed one up
    // releases the tool, so both may be up.
    if (button->isChecked()) {
        other->setChecked(false);
        emit cutoutToolChosen(polygon);
    } else {
        emit cutoutToolReleased();
    }
}

}  // namespace tracora
