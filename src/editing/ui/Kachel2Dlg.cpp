/*
 * Builds the dialog that sets up copies of the board's selection, either as a grid of columns and
 * rows or as a count of copies on a circle, with a live preview beside it. open() fills every
 * widget from a TileValues and the board while filling_ is set, so change signals cannot rebuild
 * the preview from half-filled values; it then calls enable() and refresh() once. After that,
 * every setting change goes to refresh(), which rebuilds the preview from values(). The grid
 * counts go through countsChanged(), which keeps columns times rows within limit_, and the pad
 * arrows go through choosePad(), which moves the circle's start point onto a pad. board_ stays
 * null until open(), and refresh() and choosePad() do nothing before then.
 */
#include "editing/ui/Kachel2Dlg.h"

#include "base/ui/HelpButton.h"
#include "editing/SpecialShapes.h"
#include "editing/Texts.h"
#include "model/Texts.h"
#include "view/ui/ObjectPreview.h"
#include "view/ui/ValueSpinEdit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace tracora {

namespace {

// Topic number handed to addHelpButton for this dialog's Help button.
constexpr int kHelpTopic = 65;

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Builds the circle group's number fields (angle, radius and the two offsets): range, step, two
// decimals and a fixed width of 90 px.
TMySpinEdit *number(QWidget *parent, const char *name, double min, double max, double step)
{
    auto *e = named(new TMySpinEdit(parent), name);
    e->setMinValue(min);
    e->setMaxValue(max);
    e->setIncrement(step);
    e->setNachkommaStellen(2);
    e->setFixedWidth(90);
    return e;
}

// The small pictures of the two modes: twelve squares in a grid or four on a circle, the first
// one filled; navy while their mode is chosen, grey otherwise.
class TilePictogram : public QWidget {
public:
    // The drawing coordinates in paintEvent are laid out for this fixed 44×36 size.
    TilePictogram(bool circle, QWidget *parent) : QWidget(parent), circle_(circle) { setFixedSize(44, 36); }
    void setActive(bool on)
    {
        active_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor ink = active_ ? QColor(0, 0, 128) : QColor(160, 160, 160);
        p.setPen(ink);
        std::vector<QPointF> at;
        // On the circle, four squares sit 90° apart on radius 13 around (22,18): i=0 gives (22,5)
        // at the top, then right, bottom and left. The grid is 3 rows by 4 columns at a 10 px
        // pitch from (7,8), so the last square is at (37,28).
        if (circle_)
            for (int i = 0; i < 4; ++i)
                at.push_back({22 + 13 * std::sin(i * M_PI / 2), 18 - 13 * std::cos(i * M_PI / 2)});
        else
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) at.push_back({7.0 + c * 10, 8.0 + r * 10});
        for (size_t i = 0; i < at.size(); ++i) {
            // Only the first point gets a fill, which is the top square of the circle or the
            // top-left square of the grid.
            p.setBrush(i == 0 ? QBrush(ink) : Qt::NoBrush);
            // Each square is 7×7 and centred on its point.
            p.drawRect(QRectF(at[i].x() - 3.5, at[i].y() - 3.5, 7, 7));
        }
    }

private:
    bool circle_, active_ = false;
};

}  // namespace

// Only creates the widgets, layouts and connections; the values and the board arrive later through
// open().
TKachel2Dlg::TKachel2Dlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TKachel2Dlg"));
    setWindowTitle(kTilingCaption.str());

    maximum_ = named(new QLabel(this), "P_MaxKacheln");
    maximum_->setFrameShape(QFrame::Panel);
    maximum_->setFrameShadow(QFrame::Sunken);
    maximum_->setAlignment(Qt::AlignCenter);

    tile_ = named(new QRadioButton(kTilingCaption.str(), this), "RB_Kacheln");
    tilePicture_ = named(new TilePictogram(false, this), "Image_Kacheln");
    tileBox_ = named(new QGroupBox(this), "GB_Kacheln");
    auto *tg = new QGridLayout(tileBox_);
    columns_ = named(new QSpinBox(tileBox_), "SE_X");
    rows_ = named(new QSpinBox(tileBox_), "SE_Y");
    // Both grid counts run from 1 to 99; countsChanged() then narrows their product to limit_.
    for (QSpinBox *s : {columns_, rows_}) s->setRange(1, 99);
    // The grid distances use ValueSpinEdit rather than number(): ±499.99 in 0.01 steps, and open()
    // switches their unit with setMil().
    const auto length = [this](const char *name) {
        auto *e = named(new ValueSpinEdit(tileBox_), name);
        e->setMin(-499.99);
        e->setMax(499.99);
        e->setStep(0.01);
        e->setNachkommaStellen(2);
        e->setFixedWidth(90);
        return e;
    };
    dx_ = length("SE_dX");
    dy_ = length("SE_dY");
    tg->addWidget(new QLabel(kTileNumber.str()), 0, 1);
    tg->addWidget(new QLabel(kTileDistance.str()), 0, 2);
    tg->addWidget(new QLabel(kTileHorizontal.str()), 1, 0);
    tg->addWidget(columns_, 1, 1);
    tg->addWidget(dx_, 1, 2);
    tg->addWidget(new QLabel(kTileVertical.str()), 2, 0);
    tg->addWidget(rows_, 2, 1);
    tg->addWidget(dy_, 2, 2);

    circle_ = named(new QRadioButton(kTileCircular.str(), this), "RB_Kreisfoermig");
    circlePicture_ = named(new TilePictogram(true, this), "Image_Kreis");
    circleBox_ = named(new QGroupBox(this), "GB_Kreisfoermig");
    auto *cg = new QGridLayout(circleBox_);
    count_ = named(new QSpinBox(circleBox_), "SE_Anzahl");
    count_->setRange(1, 99);
    angle_ = number(circleBox_, "SE_Winkel", -180, 180, 0.01);
    radius_ = number(circleBox_, "SE_Radius", -299.99, 299.99, 0.01);
    turn_ = named(new QCheckBox(kTileTurn.str(), circleBox_), "CB_Mitdrehen");
    startLabel_ = new QLabel(kTileStartPoint.str(), circleBox_);
    xLabel_ = new QLabel(QStringLiteral("X:"), circleBox_);
    yLabel_ = new QLabel(QStringLiteral("Y:"), circleBox_);
    offsetX_ = number(circleBox_, "SE_MP_XOffset", -99.99, 99.99, 0.01);
    offsetY_ = number(circleBox_, "SE_MP_YOffset", -99.99, 99.99, 0.01);
    centre_ = named(new QPushButton(kTileCenter.str(), circleBox_), "B_Center");
    padLabel_ = new QLabel(kTilePadChoice.str(), circleBox_);
    padMinus_ = named(new QToolButton(circleBox_), "SB_PadMinus");
    padMinus_->setText(QStringLiteral("<"));
    padPlus_ = named(new QToolButton(circleBox_), "SB_PadPlus");
    padPlus_->setText(QStringLiteral(">"));
    padCount_ = named(new QLabel(circleBox_), "L_Pads");
    padCount_->setAlignment(Qt::AlignCenter);
    // Filled by refresh() with the text from TileAngleRange; enable() shows it only in circle
    // mode.
    range_ = named(new QLabel(circleBox_), "P_Winkel");
    range_->setFrameShape(QFrame::Panel);
    range_->setFrameShadow(QFrame::Sunken);
    cg->addWidget(new QLabel(kTileTotal.str()), 0, 0);
    cg->addWidget(count_, 0, 1);
    cg->addWidget(new QLabel(kTileAngle.str()), 1, 0);
    cg->addWidget(angle_, 1, 1);
    cg->addWidget(range_, 1, 2, 1, 2);
    cg->addWidget(new QLabel(kTileRadius.str() + QStringLiteral(" (mm)")), 2, 0);
    cg->addWidget(radius_, 2, 1);
    cg->addWidget(turn_, 3, 0, 1, 4);
    cg->addWidget(startLabel_, 4, 0, 1, 4);
    cg->addWidget(xLabel_, 5, 0);
    cg->addWidget(offsetX_, 5, 1);
    // The centre button spans both offset rows.
    cg->addWidget(centre_, 5, 2, 2, 1);
    cg->addWidget(yLabel_, 6, 0);
    cg->addWidget(offsetY_, 6, 1);
    cg->addWidget(padLabel_, 7, 0, 1, 2);
    auto *pads = new QHBoxLayout;
    pads->addWidget(padMinus_);
    pads->addWidget(padCount_, 1);
    pads->addWidget(padPlus_);
    cg->addLayout(pads, 7, 2, 1, 2);

    preview_ = named(new ObjectPreview(this), "PB_Vorschau");
    preview_->setFixedSize(453, 453);
    preview_->setMargin(5);
    preview_->setShowMarks(true);  // the copies at the selection's own place stand out

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    buttons->addButton(kCancel.str(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelBtn"));
    addHelpButton(buttons, this, kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(maximum_);
    // Each mode row puts the radio button on the left and its pictogram at the right edge.
    const auto modeRow = [&](QWidget *radio, QWidget *picture) {
        auto *row = new QHBoxLayout;
        row->addWidget(radio);
        row->addStretch();
        row->addWidget(picture);
        left->addLayout(row);
    };
    modeRow(tile_, tilePicture_);
    left->addWidget(tileBox_);
    modeRow(circle_, circlePicture_);
    left->addWidget(circleBox_);
    left->addStretch();
    left->addWidget(buttons);
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addWidget(preview_, 0, Qt::AlignTop);

    // Only tile_ is connected, because the two radio buttons are auto-exclusive siblings: checking
    // circle_ unchecks tile_, so this handler fires on every mode change.
    connect(tile_, &QRadioButton::toggled, this, [this] {
        enable();
        refresh();
    });
    connect(turn_, &QCheckBox::toggled, this, [this] {
        enable();
        refresh();
    });
    // countsChanged() is told which box changed, so that box is the one it corrects.
    connect(columns_, &QSpinBox::valueChanged, this, [this] { countsChanged(columns_); });
    connect(rows_, &QSpinBox::valueChanged, this, [this] { countsChanged(rows_); });
    for (ValueSpinEdit *e : {dx_, dy_}) connect(e, &ValueSpinEdit::editChange, this, &TKachel2Dlg::refresh);
    connect(count_, &QSpinBox::valueChanged, this, &TKachel2Dlg::refresh);
    // Typed values count when the field is left.
    for (TMySpinEdit *e : {angle_, radius_, offsetX_, offsetY_}) {
        connect(e, &TMySpinEdit::valueChanged, this, &TKachel2Dlg::refresh);
        connect(e->edit(), &QLineEdit::editingFinished, this, &TKachel2Dlg::refresh);
    }
    // Both offsets are reset under filling_, so the two setValue calls do not each rebuild the
    // preview; a single refresh() follows.
    connect(centre_, &QPushButton::clicked, this, [this] {
        filling_ = true;
        offsetX_->setValue(0);
        offsetY_->setValue(0);
        filling_ = false;
        refresh();
    });
    // pressed fires on mouse down, not on release as clicked would.
    connect(padMinus_, &QToolButton::pressed, this, [this] { choosePad(-1); });
    connect(padPlus_, &QToolButton::pressed, this, [this] { choosePad(+1); });
}

void TKachel2Dlg::open(const Board &board, const TileValues &v, const ColorTable &colours, bool mil)
{
    // filling_ must be set before any widget is changed, otherwise each setValue would reach
    // refresh() or countsChanged() with a mix of old and new values.
    filling_ = true;
    board_ = &board;
    colours_ = colours;
    // limit_ is TileLimit of the selected object count; it caps the grid product and the circle
    // count below.
    limit_ = TileLimit(SelectedObjectCount(board));
    maximum_->setText(kTileMaximum.str().arg(limit_));
    (v.circular ? circle_ : tile_)->setChecked(true);
    // Either both saved counts are kept or neither is: with a limit of 50, 7×7=49 stays, while
    // 8×7=56 resets both to 1.
    const bool countsFit = v.columns * v.rows <= limit_;
    columns_->setValue(countsFit ? v.columns : 1);
    rows_->setValue(countsFit ? v.rows : 1);
    dx_->setMil(mil);
    dy_->setMil(mil);
    dx_->setValue(v.dx);
    dy_->setValue(v.dy);
    // The circle count is capped at the smaller of limit_ and 99; a saved count above the cap
    // falls back to 1.
    count_->setMaximum(std::min(limit_, 99));
    count_->setValue(v.count <= count_->maximum() ? v.count : 1);
    angle_->setValue(v.angle);
    radius_->setValue(v.radius);
    turn_->setChecked(v.turn);
    // The start offsets always open at the selection centre; v.offsetX and v.offsetY are not
    // restored.
    offsetX_->setValue(0);
    offsetY_->setValue(0);
    pads_ = SelectedPads(board);
    padIndex_ = 0;
    padCount_->setText(QStringLiteral("1/%1").arg(pads_.size()));
    filling_ = false;
    enable();
    refresh();
}

// Reads the fields of both modes whatever the chosen mode; circular tells the caller which set
// applies.
TileValues TKachel2Dlg::values() const
{
    TileValues v;
    v.circular = circle_->isChecked();
    v.columns = columns_->value();
    v.rows = rows_->value();
    v.dx = dx_->value();
    v.dy = dy_->value();
    v.count = count_->value();
    v.angle = angle_->value();
    v.radius = radius_->value();
    v.turn = turn_->isChecked();
    v.offsetX = offsetX_->value();
    v.offsetY = offsetY_->value();
    return v;
}

// The grid distances only matter with more than one copy in their direction. The start-point
// controls are live only in circle mode with turning checked, and the pad chooser additionally
// needs at least one pad.
void TKachel2Dlg::enable()
{
    const bool tiles = tile_->isChecked();
    // The header declares the pictures as QWidget, but the constructor creates them as
    // TilePictogram, which the casts rely on.
    static_cast<TilePictogram *>(tilePicture_)->setActive(tiles);
    static_cast<TilePictogram *>(circlePicture_)->setActive(!tiles);
    tileBox_->setEnabled(tiles);
    circleBox_->setEnabled(!tiles);
    dx_->setEnabled(tiles && columns_->value() > 1);
    dy_->setEnabled(tiles && rows_->value() > 1);
    const bool start = !tiles && turn_->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{startLabel_, xLabel_, yLabel_, offsetX_, offsetY_, centre_})
        w->setEnabled(start);
    for (QWidget *w : std::initializer_list<QWidget *>{padLabel_, padMinus_, padPlus_, padCount_})
        w->setEnabled(start && !pads_.empty());
    range_->setVisible(!tiles);
}

void TKachel2Dlg::countsChanged(QSpinBox *changed)
{
    // Returns while filling_ is set, so open() can set both counts without one being trimmed
    // against the other's old value.
    if (filling_) return;
    // enable() runs first because dx_ and dy_ depend on whether their count is above 1.
    enable();
    if (columns_->value() * rows_->value() > limit_) {
        QSpinBox *other = changed == columns_ ? rows_ : columns_;
        // Blocks the corrected box's signals so that its setValue does not re-enter this method.
        const QSignalBlocker quiet(changed);
        // Integer division gives the largest count that fits: with a limit of 50, rows at 7 and
        // columns raised to 8 (56), columns becomes 50/7 = 7.
        changed->setValue(limit_ / other->value());
    }
    refresh();
}

void TKachel2Dlg::choosePad(int step)
{
    if (pads_.empty() || !board_) return;
    const int n = int(pads_.size());
    // Wraps both ways, because C++ % can return a negative value: with n=3, index 0 and step −1,
    // ((−1)%3+3)%3 = 2.
    padIndex_ = ((padIndex_ + step) % n + n) % n;
    padCount_->setText(QStringLiteral("%1/%2").arg(padIndex_ + 1).arg(n));
    const TObjekt *pad = board_->find(pads_[size_t(padIndex_)]);
    // If the pad is no longer on the board, the counter label has already moved, but the offsets
    // stay as they were.
    if (!pad) return;
    const DPoint c = SelectionCentre(*board_);
    const FPoint p = GetCentre(*pad);
    filling_ = true;
    // The offsets are the pad centre minus the selection centre, converted to mm by kUnitsPerMm. Y
    // is taken as c.y − p.y, so its sign is the reverse of the board's y direction.
    offsetX_->setValue((p.x - c.x) / kUnitsPerMm);
    offsetY_->setValue((c.y - p.y) / kUnitsPerMm);
    filling_ = false;
    refresh();
}

void TKachel2Dlg::refresh()
{
    // Does nothing while widgets are being filled or before open() has supplied a board.
    if (filling_ || !board_) return;
    const TileValues v = values();
    // The angle range is shown in the current locale with up to 8 significant digits.
    range_->setText(kTileAngleRange.str().arg(QLocale().toString(TileAngleRange(v), 'g', 8)));
    ObjectList copies = PreviewCopies(*board_, v);
    const DRect box = ShapeBounds(copies);
    const bool any = !copies.empty();
    preview_->setObjects(std::move(copies),
                         any ? QRectF(box.left, box.top, double(box.right) - box.left, double(box.bottom) - box.top) : QRectF(),
                         colours_, C1);
}

}  // namespace tracora
