/*
 * Builds the special-shape dialog, keeps its widgets and a ShapeValues record in step, and redraws
 * a preview whenever an input changes. setValues fills the widgets under the filling_ flag, so the
 * change signals it sets off do not each regenerate the shape, and then refreshes once; values()
 * reads every widget of all three pages back into one record. refresh and accept both generate the
 * shape from values() with the layer and clearance given by setSetting and measure it with
 * ShapeBounds. accept also compares those bounds with the work area and derives the suggested
 * zoom, so setSetting has to come before exec.
 */
#include "editing/ui/VielEckDlg.h"

#include "base/ui/HelpButton.h"
#include "editing/Texts.h"
#include "view/ViewGeometry.h"
#include "view/ui/ObjectPreview.h"
#include "view/ui/ValueSpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tracora {

namespace {

constexpr int kHelpTopic = 17;

// Sets the object name and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Creates a named ValueSpinEdit, 90 pixels wide, with the given range, step and number of
// decimals. Every length field of the three pages is made here.
ValueSpinEdit *length(QWidget *parent, const char *name, double min, double max, double step, int decimals)
{
    auto *e = named(new ValueSpinEdit(parent), name);
    e->setMin(min);
    e->setMax(max);
    e->setStep(step);
    e->setNachkommaStellen(decimals);
    e->setFixedWidth(90);
    return e;
}

// Creates a named integer spin box limited to min..max.
QSpinBox *count(QWidget *parent, const char *name, int min, int max)
{
    auto *s = named(new QSpinBox(parent), name);
    s->setRange(min, max);
    return s;
}

// Items are added in the order given, so an item's index is its position in items. setValues and
// values rely on this: index 0 means letters for the character choices, and 0..3 are the band
// choices.
QComboBox *choice(QWidget *parent, const char *name, std::initializer_list<const Text3 *> items)
{
    auto *c = named(new QComboBox(parent), name);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const Text3 *t : items) c->addItem(t->str());
    return c;
}

}  // namespace

TVielEckDlg::TVielEckDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVielEckDlg"));
    setWindowTitle(kShapeCaption.str());
    // The default refusal is a warning box titled like the dialog. refuse is public, so a caller
    // can replace it before accept runs.
    refuse = [this](const QString &text) { QMessageBox::warning(this, kShapeCaption.str(), text); };

    // The page indexes come from the addTab order below: polygon, spiral, frame. ShapeValues::page
    // stores the current index, and refresh compares it with ShapeValues::Spiral, so this order
    // must agree with that constant.
    pages_ = named(new QTabWidget(this), "PageControl1");

    auto *polygon = new QWidget;
    auto *pf = new QFormLayout(polygon);
    radius_ = length(polygon, "SE_Radius", 1, 249.9, 0.1, 1);
    lineWidth_ = length(polygon, "SE_Linienbreite", 0, 99.99, 0.01, 2);
    corners_ = count(polygon, "SE_Ecken", 3, 99);
    // Angle offset runs from -180 to 180 in steps of 0.1, with one decimal. As a TMySpinEdit it is
    // left out of the mil switch in setSetting.
    angleOffset_ = named(new TMySpinEdit(polygon), "SE_Winkeloffset");
    angleOffset_->setMinValue(-180);
    angleOffset_->setMaxValue(180);
    angleOffset_->setIncrement(0.1);
    angleOffset_->setNachkommaStellen(1);
    rays_ = named(new QCheckBox(kShapeRays.str(), polygon), "CB_Strahlen");
    filled_ = named(new QCheckBox(kShapeFilled.str(), polygon), "CB_Gefuellt");
    pf->addRow(kShapeRadius.str(), radius_);
    pf->addRow(kShapeLineWidth.str(), lineWidth_);
    pf->addRow(kShapeCorners.str(), corners_);
    pf->addRow(kShapeAngleOffset.str(), angleOffset_);
    pf->addRow(rays_);
    pf->addRow(filled_);
    pages_->addTab(polygon, kShapePagePolygon.str());

    auto *spiral = new QWidget;
    auto *sf = new QFormLayout(spiral);
    spiralStart_ = length(spiral, "SE_Spirale_Startradius", 0.1, 249.9, 0.1, 1);
    spiralDistance_ = length(spiral, "SE_Spirale_Abstand", 0.1, 99.9, 0.1, 1);
    spiralWidth_ = length(spiral, "SE_Spirale_Linienbreite", 0, 99.99, 0.01, 2);
    // Turns run from 1 to 100 in quarter steps. A typed value is passed through RoundTurns when
    // its editing finishes.
    turns_ = named(new TMySpinEdit(spiral), "SE_Spirale_Umdrehungen");
    turns_->setMinValue(1);
    turns_->setMaxValue(100);
    turns_->setIncrement(0.25);
    turns_->setNachkommaStellen(2);
    round_ = named(new QRadioButton(kShapeRound.str(), spiral), "RB_Rund");
    square_ = named(new QRadioButton(kShapeSquare.str(), spiral), "RB_Quadratisch");
    diameter_ = named(new QLabel(spiral), "L_Spirale_DM");
    sf->addRow(kShapeStartRadius.str(), spiralStart_);
    sf->addRow(kShapeDistance.str(), spiralDistance_);
    sf->addRow(kShapeTrackWidth.str(), spiralWidth_);
    sf->addRow(kShapeTurns.str(), turns_);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(round_);
    kinds->addWidget(square_);
    sf->addRow(kinds);
    sf->addRow(kShapeDiameter.str(), diameter_);
    pages_->addTab(spiral, kShapePageSpiral.str());

    auto *frame = new QWidget;
    auto *fg = new QGridLayout(frame);
    // Columns and rows accept -99..99, so zero and negative counts reach GenerateShape unchanged.
    columns_ = count(frame, "SE_Spalten", -99, 99);
    rows_ = count(frame, "SE_Zeilen", -99, 99);
    columnChars_ = choice(frame, "CB_Spalten_Char", {&kShapeLetters, &kShapeNumbers});
    rowChars_ = choice(frame, "CB_Zeilen_Char", {&kShapeLetters, &kShapeNumbers});
    columnBands_ = choice(frame, "CB_Spalten_Visible", {&kShapeNone, &kShapeTop, &kShapeBottom, &kShapeTopBottom});
    rowBands_ = choice(frame, "CB_Zeilen_Visible", {&kShapeNone, &kShapeLeft, &kShapeRight, &kShapeLeftRight});
    frameWidth_ = length(frame, "SE_Breite", 10, 999, 0.1, 1);
    frameHeight_ = length(frame, "SE_Hoehe", 10, 999, 0.1, 1);
    auto *autosize = named(new QPushButton(kShapeAutosize.str(), frame), "B_Autosize");
    fg->addWidget(new QLabel(kShapeColumns.str()), 0, 0);
    fg->addWidget(columns_, 0, 1);
    fg->addWidget(columnChars_, 0, 2);
    fg->addWidget(columnBands_, 0, 3);
    fg->addWidget(new QLabel(kShapeRows.str()), 1, 0);
    fg->addWidget(rows_, 1, 1);
    fg->addWidget(rowChars_, 1, 2);
    fg->addWidget(rowBands_, 1, 3);
    fg->addWidget(new QLabel(kShapeWidth.str()), 2, 0);
    fg->addWidget(frameWidth_, 2, 1);
    fg->addWidget(new QLabel(kShapeHeight.str()), 3, 0);
    fg->addWidget(frameHeight_, 3, 1);
    fg->addWidget(autosize, 3, 3);
    fg->setRowStretch(4, 1);
    pages_->addTab(frame, kShapePageFrame.str());
    // Sets each frame dimension to the work area's dimension less 50800 board units, divided by
    // kUnitsPerMm. With the default work width of 1600000, for example, the width becomes (1600000
    // − 50800) / kUnitsPerMm. The preview is then redrawn explicitly.
    connect(autosize, &QPushButton::clicked, this, [this] {
        frameWidth_->setValue((setting_.workWidth - 50800) / double(kUnitsPerMm));
        frameHeight_->setValue((setting_.workHeight - 50800) / double(kUnitsPerMm));
        refresh();
    });

    preview_ = named(new ObjectPreview(this), "PB_Vorschau");
    preview_->setMargin(5);
    preview_->setMinimumSize(220, 220);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(kShapeOk.str(), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("B_OK"));
    buttons->addButton(kShapeCancel.str(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("B_Abbrechen"));
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &TVielEckDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TVielEckDlg::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(pages_, 1);
    top->addWidget(preview_);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(buttons);

    // Every change redraws the preview.
    for (ValueSpinEdit *e : {radius_, lineWidth_, spiralStart_, spiralDistance_, spiralWidth_, frameWidth_, frameHeight_})
        connect(e, &ValueSpinEdit::editChange, this, &TVielEckDlg::refresh);
    // Integer spin boxes report every step through valueChanged.
    for (QSpinBox *s : {corners_, columns_, rows_}) connect(s, &QSpinBox::valueChanged, this, &TVielEckDlg::refresh);
    connect(angleOffset_, &TMySpinEdit::valueChanged, this, &TVielEckDlg::refresh);
    // TMySpinEdit fields are also tied to their line edit's editingFinished, so a typed value
    // takes effect when the edit is left.
    connect(angleOffset_->edit(), &QLineEdit::editingFinished, this, &TVielEckDlg::refresh);
    connect(turns_, &TMySpinEdit::valueChanged, this, &TVielEckDlg::refresh);
    // roundTurns either sets the rounded value, leaving the redraw to the valueChanged connection
    // above, or calls refresh itself.
    connect(turns_->edit(), &QLineEdit::editingFinished, this, &TVielEckDlg::roundTurns);
    for (QCheckBox *c : {rays_, filled_}) connect(c, &QCheckBox::toggled, this, &TVielEckDlg::refresh);
    // Only round_ is connected. The two radio buttons are exclusive siblings, so a change to
    // either one also toggles round_.
    connect(round_, &QRadioButton::toggled, this, &TVielEckDlg::refresh);
    for (QComboBox *c : {columnChars_, columnBands_, rowChars_, rowBands_})
        connect(c, &QComboBox::currentIndexChanged, this, &TVielEckDlg::refresh);
    // Switching pages regenerates the shape, because the page index is part of values().
    connect(pages_, &QTabWidget::currentChanged, this, &TVielEckDlg::refresh);

    // preview_ already exists at this point, so the refresh at the end of setValues draws the
    // default shape.
    setValues(DefaultShapeValues());
}

void TVielEckDlg::setValues(const ShapeValues &v)
{
    // filling_ makes refresh return while each setter fires its change signal. Without it, the
    // shape would be regenerated once per field from half-updated values.
    filling_ = true;
    pages_->setCurrentIndex(v.page);
    radius_->setValue(v.radius);
    lineWidth_->setValue(v.lineWidth);
    corners_->setValue(v.corners);
    angleOffset_->setValue(v.angleOffset);
    rays_->setChecked(v.rays);
    filled_->setChecked(v.filled);
    spiralStart_->setValue(v.spiralStart);
    spiralDistance_->setValue(v.spiralDistance);
    spiralWidth_->setValue(v.spiralWidth);
    // Turns are rounded on the way in as well as in values(), so the field and the record hold the
    // same count.
    turns_->setValue(RoundTurns(v.turns));
    (v.squareSpiral ? square_ : round_)->setChecked(true);
    columns_->setValue(v.columns);
    rows_->setValue(v.rows);
    columnChars_->setCurrentIndex(v.columnLetters ? 0 : 1);
    rowChars_->setCurrentIndex(v.rowLetters ? 0 : 1);
    // Band indexes are clamped to the four entries, so a stored value out of range shows the
    // nearest end instead of no selection. For example, 7 shows as 3 and -2 shows as 0.
    columnBands_->setCurrentIndex(std::clamp(v.columnBands, 0, 3));
    rowBands_->setCurrentIndex(std::clamp(v.rowBands, 0, 3));
    frameWidth_->setValue(v.frameWidth);
    frameHeight_->setValue(v.frameHeight);
    filling_ = false;
    refresh();
}

// Reads all three pages, not only the current one, so the returned record still holds the other
// pages' settings for setValues to restore.
ShapeValues TVielEckDlg::values() const
{
    ShapeValues v;
    v.page = pages_->currentIndex();
    v.radius = radius_->value();
    v.lineWidth = lineWidth_->value();
    v.corners = corners_->value();
    v.angleOffset = angleOffset_->value();
    v.rays = rays_->isChecked();
    v.filled = filled_->isChecked();
    v.spiralStart = spiralStart_->value();
    v.spiralDistance = spiralDistance_->value();
    v.spiralWidth = spiralWidth_->value();
    v.turns = RoundTurns(turns_->value());
    v.squareSpiral = square_->isChecked();
    v.columns = columns_->value();
    v.rows = rows_->value();
    v.columnLetters = columnChars_->currentIndex() == 0;
    v.rowLetters = rowChars_->currentIndex() == 0;
    v.columnBands = columnBands_->currentIndex();
    v.rowBands = rowBands_->currentIndex();
    v.frameWidth = frameWidth_->value();
    v.frameHeight = frameHeight_->value();
    return v;
}

// Only the seven length fields get the unit switch; the angle offset and turns carry no length
// unit.
void TVielEckDlg::setSetting(const Setting &s)
{
    setting_ = s;
    for (ValueSpinEdit *e : {radius_, lineWidth_, spiralStart_, spiralDistance_, spiralWidth_, frameWidth_, frameHeight_})
        e->setMil(s.mil);
    refresh();
}

// Runs when turns editing finishes and at the start of accept, so the shape that is checked uses
// the rounded count.
void TVielEckDlg::roundTurns()
{
    const double rounded = RoundTurns(turns_->value());
    if (rounded != turns_->value()) turns_->setValue(rounded);
    else refresh();
}

void TVielEckDlg::refresh()
{
    // The preview_ check covers any call made before the preview is built.
    if (filling_ || !preview_) return;
    ObjectList objects = GenerateShape(values(), setting_.layer, setting_.clearance);
    const DRect b = ShapeBounds(objects);
    if (pages_->currentIndex() == ShapeValues::Spiral)
        diameter_->setText(FormatLength(std::max(double(b.right) - b.left, double(b.bottom) - b.top), setting_.mil));
    preview_->setObjects(std::move(objects), QRectF(b.left, b.top, double(b.right) - b.left, double(b.bottom) - b.top),
                         setting_.colours, setting_.layer);
}

// Refuses the shape and keeps the dialog open if either extent exceeds the work area. Otherwise
// the zoom is the smaller of (client − 20) / extent over both axes, with the extent at least 1.
// For example, with a client of 800×600 and a shape of 200000×100000, the ratios are 780/200000 =
// 0.0039 and 580/100000 = 0.0058, giving 0.0039.
void TVielEckDlg::accept()
{
    roundTurns();
    const DRect b = ShapeBounds(GenerateShape(values(), setting_.layer, setting_.clearance));
    const double w = double(b.right) - b.left, h = double(b.bottom) - b.top;
    if (w > setting_.workWidth || h > setting_.workHeight) {
        refuse(kShapeTooBig.str());
        return;
    }
    suggestedZoom_ = std::min((setting_.client.width() - 20) / std::max(w, 1.0), (setting_.client.height() - 20) / std::max(h, 1.0));
    QDialog::accept();
}

}  // namespace tracora
