/*
 * Builds a dialog that generates a footprint of pads in one of five arrangements, with round or
 * SMD pads. Every field change calls refresh, which reads the widgets back through values(),
 * clamped by ClampWizardValues. refresh enables only the fields that the arrangement and pad type
 * use, relabels the count, pitch and row-distance fields for ring arrangements, and redraws both
 * the dimension sketch and a preview of the pads GenerateFootprint makes. setValues writes every
 * widget with filling_ set, so refresh runs once at the end. pads() returns the generated objects
 * on the layer given by setSetting.
 */
#include "editing/ui/BTWizardDlg.h"

#include "base/ui/HelpButton.h"
#include "editing/SpecialShapes.h"
#include "editing/Texts.h"
#include "model/Texts.h"
#include "view/ui/ObjectPreview.h"
#include "view/ui/ValueSpinEdit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace tracora {

namespace {

constexpr int kHelpTopic = 54;
const QSize kSketchSize(190, 150);

// Sets the object name and returns the same pointer, so widgets can be created and named in one
// expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A length field whose minimum, maximum, step and decimals come from the range, shown with its
// unit.
ValueSpinEdit *length(QWidget *parent, const char *name, const WizardRange &r)
{
    auto *e = named(new ValueSpinEdit(parent), name);
    e->setMin(r.min);
    e->setMax(r.max);
    e->setStep(r.step);
    e->setNachkommaStellen(r.decimals);
    e->setMitEinheit(true);
    e->setFixedWidth(110);
    return e;
}

QSpinBox *count(QWidget *parent, const char *name)
{
    auto *s = named(new QSpinBox(parent), name);
    // The count range is stored as floating point and cast to int for the spin box.
    s->setRange(int(kCountRange.min), int(kCountRange.max));
    s->setFixedWidth(70);
    return s;
}

// The pictures of the two pad types for their buttons.
QIcon padTypeIcon(bool smd)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 120, 40));
    // SMD: a narrow upright rectangle. Round: a disc with a white hole.
    if (smd) {
        p.drawRect(QRectF(7, 2, 8, 18));
    } else {
        p.drawEllipse(QPointF(11, 11), 9, 9);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(11, 11), 3.5, 3.5);
    }
    return QIcon(pm);
}

// A dimension line from a to b with arrow heads and its letter beside the middle.
void dimension(QPainter &p, QPointF a, QPointF b, const QString &label, QPointF labelOffset)
{
    const QColor blue(20, 70, 200);
    p.setPen(QPen(blue, 1.2));
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length line gets no heads, which avoids dividing by zero.
    if (len > 0) {
        // u is the unit vector along the line and n is its normal. Each head is a triangle from
        // the tip, 7 pixels inward along the line and 3 pixels to either side.
        const QPointF u = d / len, n(-u.y(), u.x());
        p.setBrush(blue);
        for (const auto &[tip, dir] : {std::pair{a, u}, std::pair{b, -u}})
            p.drawPolygon(QPolygonF({tip, tip + dir * 7 + n * 3, tip + dir * 7 - n * 3}));
    }
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(blue);
    const QPointF m = (a + b) / 2 + labelOffset;
    // The label is centred in a 20 by 18 box around the middle, moved by labelOffset.
    p.drawText(QRectF(m.x() - 10, m.y() - 9, 20, 18), Qt::AlignCenter, label);
}

// A round pad: radius 5.5 with a white hole of radius 2.
void padAt(QPainter &p, QPointF c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 120, 40));
    p.drawEllipse(c, 5.5, 5.5);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 2, 2);
}

}  // namespace

// Draws a fixed schematic picture of the arrangement that does not depend on the entered values.
// An unknown arrangement gives a plain white pixmap.
QPixmap WizardSketch(int arrangement, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height(), cx = w / 2, cy = h / 2;
    const QString d = QStringLiteral("d"), x = QStringLiteral("X"), y = QStringLiteral("Y");
    switch (arrangement) {
    case WizardValues::SingleRow:
    case WizardValues::DualRow: {
        const int n = 6;
        // At the sketch width of 190, the step is (190 - 50) / 5 = 28, so pads sit at x = 25, 53,
        // … 165.
        const double step = (w - 50) / (n - 1), left = 25;
        const bool dual = arrangement == WizardValues::DualRow;
        const double lower = dual ? cy + 25 : cy + 10, upper = cy - 25;
        for (int a = 0; a < n; ++a) {
            padAt(p, {left + a * step, lower});
            if (dual) padAt(p, {left + a * step, upper});
        }
        // The pitch d is drawn 25 pixels above the top row, between the first two pads, with
        // dotted extension lines down towards them.
        const double top = dual ? upper : lower;
        dimension(p, {left, top - 25}, {left + step, top - 25}, d, {0, -11});
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.drawLine(QPointF(left, top - 8), QPointF(left, top - 30));
        p.drawLine(QPointF(left + step, top - 8), QPointF(left + step, top - 30));
        // Y is placed halfway between the third and fourth pad columns, spanning both rows.
        if (dual) dimension(p, {left + 2.5 * step, upper}, {left + 2.5 * step, lower}, y, {12, 0});
        break;
    }
    case WizardValues::Quad: {
        const int n = 4;
        // For 190 by 150: half = 75 - 22 = 53 and step = 106 / 5 = 21.2, so the pads sit at
        // offsets ±10.6 and ±31.8 from the centre.
        const double half = std::min(w, h) / 2 - 22, step = 2 * half / (n + 1);
        for (int a = 0; a < n; ++a) {
            const double t = -half + (a + 1) * step;
            padAt(p, {cx + t, cy - half});
            padAt(p, {cx + t, cy + half});
            padAt(p, {cx - half, cy + t});
            padAt(p, {cx + half, cy + t});
        }
        dimension(p, {cx - half + step, cy - half + 16}, {cx - half + 2 * step, cy - half + 16}, d, {0, 12});
        // Y and X are moved half a step off the centre, so they pass between pads.
        dimension(p, {cx + step * 0.5, cy - half}, {cx + step * 0.5, cy + half}, y, {11, 8});
        dimension(p, {cx - half, cy + step * 0.5}, {cx + half, cy + step * 0.5}, x, {-20, 11});
        break;
    }
    case WizardValues::Circle:
    case WizardValues::DualCircle: {
        const bool dual = arrangement == WizardValues::DualCircle;
        // For 190 by 150: r2 = 65, and the inner ring of a dual circle gets r = 45. A single ring
        // has 12 pads; each ring of a dual circle has 8.
        const double r2 = std::min(w, h) / 2 - 10, r = dual ? r2 - 20 : r2;
        const int n = dual ? 8 : 12;
        for (int a = 0; a < n; ++a) {
            const double t = a * 2 * std::numbers::pi / n;
            // Screen y grows downward, so the sine is subtracted to run counter-clockwise.
            padAt(p, {cx + r * std::cos(t), cy - r * std::sin(t)});
            if (dual) padAt(p, {cx + r2 * std::cos(t), cy - r2 * std::sin(t)});
        }
        const double t = std::numbers::pi / n;  // between two pads
        const QPointF u(std::cos(t), -std::sin(t));
        // d spans the full inner diameter through the centre, at an angle where it misses the
        // pads.
        dimension(p, QPointF(cx, cy) - u * r, QPointF(cx, cy) + u * r, d, {0, -12});
        // Y runs radially from the inner ring to the outer ring.
        if (dual) dimension(p, QPointF(cx, cy) - u * r, QPointF(cx, cy) - u * r2, y, {-12, -8});
        break;
    }
    default: break;
    }
    return pm;
}

TBTWizardDlg::TBTWizardDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBTWizardDlg"));
    setWindowTitle(kWizardCaption.str());

    arrangement_ = named(new QComboBox(this), "CB_Typ");
    for (const Text3 *t : {&kWizardSingleRow, &kWizardDualRow, &kWizardQuad, &kWizardCircle, &kWizardDualCircle})
        arrangement_->addItem(t->str());
    round_ = named(new QToolButton(this), "SB_Rund");
    smd_ = named(new QToolButton(this), "SB_SMD");
    // A QButtonGroup is exclusive by default, so exactly one pad type stays checked.
    auto *padType = new QButtonGroup(this);
    for (auto [b, caption, hint, isSmd] : {std::tuple{round_, &kWizardRound, &kWizardRoundHint, false},
                                           std::tuple{smd_, &kWizardSmd, &kWizardSmdHint, true}}) {
        b->setText(caption->str());
        b->setToolTip(hint->str());
        b->setIcon(padTypeIcon(isSmd));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        padType->addButton(b);
    }
    round_->setChecked(true);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(kWizardArrangement.str()));
    top->addWidget(arrangement_, 1);
    top->addSpacing(12);
    top->addWidget(round_);
    top->addWidget(smd_);

    auto *pads = new QGroupBox(kWizardPads.str(), this);
    auto *pg = new QGridLayout(pads);
    padDiameter_ = length(pads, "SE_XPad", kPadSizeRange);
    drill_ = length(pads, "SE_YPad", kDrillRange);
    smdWidth_ = length(pads, "SE_SMDX", kPadSizeRange);
    smdHeight_ = length(pads, "SE_SMDY", kPadSizeRange);
    pg->addWidget(new QLabel(kWizardPadDiameter.str()), 0, 0);
    pg->addWidget(padDiameter_, 0, 1);
    pg->addWidget(new QLabel(kWizardDrill.str()), 1, 0);
    pg->addWidget(drill_, 1, 1);
    pg->addWidget(new QLabel(kWizardSmdWidth.str()), 0, 2);
    pg->addWidget(smdWidth_, 0, 3);
    pg->addWidget(new QLabel(kWizardSmdHeight.str()), 1, 2);
    pg->addWidget(smdHeight_, 1, 3);

    auto *params = new QGroupBox(kWizardParameters.str(), this);
    auto *qg = new QGridLayout(params);
    count_ = count(params, "SE_HAnz");
    columnCount_ = count(params, "SE_VAnz");
    pitch_ = length(params, "SE_D", kPitchRange);
    rowDistance_ = length(params, "SE_Y", kDistanceRange);
    columnDistance_ = length(params, "SE_X", kDistanceRange);
    countLabel_ = new QLabel(params);
    pitchLabel_ = new QLabel(params);
    rowDistanceLabel_ = new QLabel(params);
    qg->addWidget(countLabel_, 0, 0);
    qg->addWidget(count_, 0, 1);
    qg->addWidget(new QLabel(kWizardColumnCount.str()), 1, 0);
    qg->addWidget(columnCount_, 1, 1);
    qg->addWidget(pitchLabel_, 2, 0);
    qg->addWidget(pitch_, 2, 1);
    qg->addWidget(rowDistanceLabel_, 3, 0);
    qg->addWidget(rowDistance_, 3, 1);
    qg->addWidget(new QLabel(kWizardColumnDistance.str()), 4, 0);
    qg->addWidget(columnDistance_, 4, 1);
    qg->setColumnStretch(2, 1);

    total_ = named(new QLabel(this), "L_Total");
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    auto *defaults = named(new QPushButton(kWizardDefault.str(), this), "B_Default");
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(total_);
    totalRow->addStretch();
    totalRow->addWidget(defaults);

    auto *left = new QVBoxLayout;
    left->addWidget(pads);
    left->addWidget(params);
    left->addLayout(totalRow);
    left->addStretch();

    sketch_ = named(new QLabel(this), "I_Skizze");
    sketch_->setAlignment(Qt::AlignCenter);
    sketch_->setFrameShape(QFrame::StyledPanel);
    sketch_->setMinimumSize(kSketchSize + QSize(12, 12));
    preview_ = named(new ObjectPreview(this), "PB_Vorschau");
    preview_->setMargin(8);
    preview_->setMinimumSize(kSketchSize + QSize(12, 40));
    preview_->setToolTip(kWizardPreview.str());
    auto *right = new QVBoxLayout;
    right->addWidget(sketch_);
    right->addWidget(preview_, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->setDefault(true);
    buttons->addButton(kCancel.str(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("B_Abbrechen"));
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(body, 1);
    outer->addWidget(buttons);

    // Only round_ is connected. In the exclusive group, a switch to SMD also unchecks round_,
    // which fires toggled.
    for (ValueSpinEdit *e : {padDiameter_, drill_, smdWidth_, smdHeight_, pitch_, rowDistance_, columnDistance_})
        connect(e, &ValueSpinEdit::editChange, this, &TBTWizardDlg::refresh);
    for (QSpinBox *s : {count_, columnCount_}) connect(s, &QSpinBox::valueChanged, this, &TBTWizardDlg::refresh);
    connect(arrangement_, &QComboBox::currentIndexChanged, this, &TBTWizardDlg::refresh);
    connect(round_, &QToolButton::toggled, this, &TBTWizardDlg::refresh);
    connect(defaults, &QPushButton::clicked, this, &TBTWizardDlg::applyDefaults);

    // The first showing: a single row of round pads with the default sizes.
    setValues(WizardDefaults(WizardValues{}));
}

void TBTWizardDlg::setValues(const WizardValues &given)
{
    // Values are clamped before they reach the widgets.
    const WizardValues v = ClampWizardValues(given);
    // filling_ stops each setter's signal from running refresh; the single refresh at the end
    // covers them all.
    filling_ = true;
    arrangement_->setCurrentIndex(v.arrangement);
    (v.smd ? smd_ : round_)->setChecked(true);
    padDiameter_->setValue(v.padDiameter);
    drill_->setValue(v.drill);
    smdWidth_->setValue(v.smdWidth);
    smdHeight_->setValue(v.smdHeight);
    count_->setValue(v.count);
    columnCount_->setValue(v.columnCount);
    pitch_->setValue(v.pitch);
    rowDistance_->setValue(v.rowDistance);
    columnDistance_->setValue(v.columnDistance);
    filling_ = false;
    refresh();
}

WizardValues TBTWizardDlg::values() const
{
    WizardValues v;
    v.arrangement = arrangement_->currentIndex();
    v.smd = smd_->isChecked();
    v.padDiameter = padDiameter_->value();
    v.drill = drill_->value();
    v.smdWidth = smdWidth_->value();
    v.smdHeight = smdHeight_->value();
    v.count = count_->value();
    v.columnCount = columnCount_->value();
    v.pitch = pitch_->value();
    v.rowDistance = rowDistance_->value();
    v.columnDistance = columnDistance_->value();
    // Clamped again, so callers get in-range values whatever the widgets hold.
    return ClampWizardValues(v);
}

void TBTWizardDlg::setSetting(const Setting &s)
{
    // setMil switches every length field's unit; the layer and colours of the setting feed the
    // generated pads and the preview.
    setting_ = s;
    for (ValueSpinEdit *e : {padDiameter_, drill_, smdWidth_, smdHeight_, pitch_, rowDistance_, columnDistance_})
        e->setMil(s.mil);
    refresh();
}

// Generated afresh from the current widget values on each call.
ObjectList TBTWizardDlg::pads() const { return GenerateFootprint(values(), setting_.layer); }

// WizardDefaults receives the current values, and setValues applies and clamps what it returns.
void TBTWizardDlg::applyDefaults() { setValues(WizardDefaults(values())); }

void TBTWizardDlg::refresh()
{
    // Skipped while setValues is filling the widgets; setValues calls it once afterwards.
    if (filling_) return;
    const WizardValues v = values();
    const bool ring = v.arrangement == WizardValues::Circle || v.arrangement == WizardValues::DualCircle;
    columnCount_->setEnabled(UsesColumnCount(v.arrangement));
    rowDistance_->setEnabled(UsesRowDistance(v.arrangement));
    columnDistance_->setEnabled(UsesColumnDistance(v.arrangement));
    padDiameter_->setEnabled(!v.smd);
    drill_->setEnabled(!v.smd);
    smdWidth_->setEnabled(v.smd);
    smdHeight_->setEnabled(v.smd);
    countLabel_->setText((ring ? kWizardRingCount : kWizardRowCount).str());
    pitchLabel_->setText((ring ? kWizardDiameter : kWizardPitch).str());
    rowDistanceLabel_->setText((ring ? kWizardRingDistance : kWizardRowDistance).str());
    // Shows the pad count WizardPadCount derives from the clamped values.
    total_->setText(kWizardTotal.str().arg(WizardPadCount(v)));
    // The sketch depends only on the arrangement.
    sketch_->setPixmap(WizardSketch(v.arrangement, kSketchSize));

    ObjectList objects = GenerateFootprint(v, setting_.layer);
    const DRect b = ShapeBounds(objects);
    // At least 1 mm across, so that a single pad is not blown up to the whole box.
    const double w = std::max(double(b.right) - b.left, 10000.0), h = std::max(double(b.bottom) - b.top, 10000.0);
    // The box is centred on the pads' bounds. A single pad spanning -1000 to 1000 gets a box from
    // -5000 to 5000.
    const QRectF box((b.left + b.right - w) / 2, (b.top + b.bottom - h) / 2, w, h);
    preview_->setObjects(std::move(objects), box, setting_.colours, setting_.layer);
}

}  // namespace tracora
