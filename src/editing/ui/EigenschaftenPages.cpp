// The pages of the properties panel: their controls and what each control applies.
#include "editing/TextEditing.h"
#include "editing/Texts.h"
#include "editing/ui/EigenschaftenDlg.h"
#include "editing/ui/ToolFields.h"
#include "view/ui/ValueSpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

namespace {

// Creates an unparented page widget and hands its layout back through v, so each build function
// can add rows straight away. The layout has no margins and 2-pixel spacing, so a page fits
// tightly into the panel.
QWidget *page(const char *name, QVBoxLayout *&v)
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    return w;
}

// The caption takes its text from the Text3 at creation time through str(). A caption does not
// change afterwards when the text changes.
QLabel *caption(const Text3 &t, QWidget *parent) { return new QLabel(t.str(), parent); }

// An "X" and a "Y" field side by side under one caption.
void coordinates(QVBoxLayout *v, QWidget *parent, ValueSpinEdit *x, ValueSpinEdit *y)
{
    // Pad, SMD pad and ring pages all use this same caption above the two-row grid.
    v->addWidget(caption(kPropCentre, parent));
    // The grid is nested in the page's vertical layout. The X and Y labels sit in column 0 and the
    // fields in column 1, so the two fields line up one under the other.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("X"), parent), 0, 0);
    grid->addWidget(x, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), parent), 1, 0);
    grid->addWidget(y, 1, 1);
    v->addLayout(grid);
}

QRadioButton *radio(const char *name, const Text3 &t, QWidget *parent)
{
    // The object name is set so the button can be found by name, as with every other control on
    // these pages.
    auto *r = new QRadioButton(t.str(), parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

// The picture of a flat or round track end.
QIcon endIcon(bool flat, bool atStart)
{
    // The picture is 28 by 14 pixels. A pen 9 pixels wide centred at y = 7 covers y 2.5 to 11.5,
    // so a round cap (radius 4.5) also stays inside the height.
    QPixmap pm(28, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The cap style is the only thing that differs between the flat and the round picture. The pen
    // colour and width are the same for both.
    QPen pen(QColor(40, 90, 200), 9, Qt::SolidLine, flat ? Qt::FlatCap : Qt::RoundCap);
    p.setPen(pen);
    // The line runs out of the picture on the other side: only the end in question shows.
    p.drawLine(atStart ? QPointF(8, 7) : QPointF(-12, 7), atStart ? QPointF(40, 7) : QPointF(20, 7));
    return QIcon(pm);
}

// A picture of a pad (round) or an SMD pad (square) in the middle of the spoke buttons.
QPixmap padPicture(bool smd)
{
    // The round pad is drawn as a filled ellipse of radius 8 around (11, 11), spanning 3 to 19 of
    // the 22 pixels. A white disc of radius 3 on top stands for the drill hole. The SMD square
    // spans 4 to 18.
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 90, 20));
    if (smd) {
        p.drawRect(4, 4, 14, 14);
    } else {
        p.drawEllipse(QPointF(11, 11), 8, 8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(11, 11), 3, 3);
    }
    return pm;
}

}  // namespace

QWidget *TEigenschaftenDlg::spokeGrid(const char *prefix, const char *image, std::array<QToolButton *, 8> &buttons,
                                      QLabel *&picture, QWidget *parent, bool smd)
{
    // The plain box frame draws the border around the eight spoke buttons. The pad page later
    // gives this frame its own object name.
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    // Clockwise from the top: button k stands for spoke bit k − 1 in screen directions.
    static const int cells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    for (size_t k = 0; k < 8; ++k) {
        auto *b = new QToolButton(frame);
        // Names run from prefix1 to prefix8. With prefix "SB_TH", button k = 0 is named "SB_TH1".
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k + 1));
        b->setCheckable(true);
        b->setFixedSize(16, 16);
        // Checked buttons show black and unchecked ones white. Disabled buttons are grey, so a
        // disabled spoke position can be told apart at a glance.
        b->setStyleSheet(QStringLiteral("QToolButton { background: white; border: 1px solid gray; }"
                                        "QToolButton:checked { background: black; }"
                                        "QToolButton:disabled { background: #c0c0c0; }"));
        grid->addWidget(b, cells[k][0], cells[k][1], Qt::AlignCenter);
        buttons[k] = b;
        // The lambda holds a reference to the member array, not a copy, so it reads the live
        // buttons. Because the button is checkable, its new state is already set when clicked
        // fires. spokeByte therefore sees all eight positions after the toggle, and the whole byte
        // is applied in one click edit.
        connect(b, &QToolButton::clicked, this, [this, smd, &buttons] {
            const uint8_t byte = spokeByte(buttons);
            clickEdit([this, smd, byte](Board &board, const std::vector<ObjectId> &ids) {
                // The smd flag, fixed when the grid is built, decides whether the byte goes to SMD
                // pads or to through-hole pads.
                if (smd) {
                    SmdProperties e;
                    e.spokes = byte;
                    ApplySmds(board, ids, e, state_);
                } else {
                    PadProperties e;
                    e.spokes = byte;
                    ApplyPads(board, ids, e, state_);
                }
            });
        });
    }
    picture = new QLabel(frame);
    picture->setObjectName(QString::fromLatin1(image));
    picture->setPixmap(padPicture(smd));
    // The filter routes the picture's events through this panel's eventFilter.
    picture->installEventFilter(this);
    grid->addWidget(picture, 1, 1, Qt::AlignCenter);
    return frame;
}

QWidget *TEigenschaftenDlg::buildPadPage()
{
    QVBoxLayout *v;
    // Each build function stores its controls in members, so the fill functions and the control
    // slots can reach them later.
    QWidget *w = page("P_Pad", v);
    // Position fields allow −500 to 500 with three decimals. The SMD page uses the same limits,
    // while the ring page uses two decimals.
    padX_ = lengthField("SE_LA_X", -500, 500, 3, w);
    padY_ = lengthField("SE_LA_Y", -500, 500, 3, w);
    coordinates(v, w, padX_, padY_);
    // Each slot fills in a single member of an otherwise default PadProperties. Only the
    // coordinate being edited is sent to the category.
    onValue(padX_, [this](double mm) {
        applyToCategory([this, mm](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.xMm = mm;
            ApplyPads(b, ids, e, state_);
        });
    });
    onValue(padY_, [this](double mm) {
        applyToCategory([this, mm](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.yMm = mm;
            ApplyPads(b, ids, e, state_);
        });
    });

    padForm_ = new QToolButton(w);
    padForm_->setObjectName(QStringLiteral("SB_LAForm"));
    padForm_->setPopupMode(QToolButton::InstantPopup);
    padForm_->setIconSize(QSize(20, 20));
    auto *forms = new QMenu(padForm_);
    forms->setObjectName(QStringLiteral("LAForm_Popup"));
    // Shapes are numbered 1 to 9. Each menu entry carries its number both as its text and as its
    // action data. Choosing an entry is a single click edit that applies that shape number.
    for (int f = 1; f <= 9; ++f) {
        QAction *a = forms->addAction(PadFormIcon(f, false), QString::number(f));
        a->setData(f);
        connect(a, &QAction::triggered, this, [this, f] {
            clickEdit([this, f](Board &b, const std::vector<ObjectId> &ids) {
                PadProperties e;
                e.form = f;
                ApplyPads(b, ids, e, state_);
            });
        });
    }
    padForm_->setMenu(forms);
    auto *formRow = new QHBoxLayout;
    formRow->addWidget(caption(kPropForm, w));
    formRow->addWidget(padForm_);
    formRow->addStretch(1);
    v->addLayout(formRow);

    padFavourites_ = new QToolButton(w);
    padFavourites_->setObjectName(QStringLiteral("SB_LoetaugenContainer"));
    padFavourites_->setToolTip(kPropFavourites.str());
    padFavourites_->setArrowType(Qt::DownArrow);
    padFavourites_->setAutoRaise(true);
    padFavourites_->setPopupMode(QToolButton::InstantPopup);
    // The menu starts empty. It is filled again each time it is about to open, so it always lists
    // the current pad favourites.
    padFavourites_->setMenu(new QMenu(padFavourites_));
    connect(padFavourites_->menu(), &QMenu::aboutToShow, this,
            [this] { fillFavouriteMenu(padFavourites_, FavouriteKind::Pad); });
    auto *outerRow = new QHBoxLayout;
    outerRow->addWidget(caption(kPropOuter, w), 1);
    outerRow->addWidget(padFavourites_);
    v->addLayout(outerRow);
    padOuter_ = lengthField("SE_Aussen", 0.05, 99.99, 2, w);
    v->addWidget(padOuter_);
    v->addWidget(caption(kPropDrill, w));
    padDrill_ = lengthField("SE_Innen", 0, 99.99, 2, w);
    v->addWidget(padDrill_);
    // Both sizes are sent together in one PadProperties, so the outer diameter and the drill can
    // be weighed against each other. A blank field leaves its member unset, so a field that shows
    // no common value does not overwrite it.
    const auto sizes = [this] {
        // A diameter below the drill becomes the drill (both fields filled).
        PadProperties e;
        if (!padOuter_->text().isEmpty()) e.outerMm = padOuter_->value();
        if (!padDrill_->text().isEmpty()) e.drillMm = padDrill_->value();
        applyToCategory([this, e](Board &b, const std::vector<ObjectId> &ids) { ApplyPads(b, ids, e, state_); });
    };
    // The value passed in is ignored. sizes() reads both fields again, so the other field's
    // current text is taken into account too.
    onValue(padOuter_, [sizes](double) { sizes(); });
    onValue(padDrill_, [sizes](double) { sizes(); });

    padVia_ = box("CB_Via", kPropVia, w);
    v->addWidget(padVia_);
    onBox(padVia_, [this](bool on) {
        applyToCategory([this, on](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.via = on;
            ApplyPads(b, ids, e, state_);
        });
    });
    padThermal_ = box("CB_ThermalPad", kPropThermal, w);
    v->addWidget(padThermal_);
    onBox(padThermal_, [this](bool on) {
        applyToCategory([this, on](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.thermal = on;
            ApplyPads(b, ids, e, state_);
        });
    });

    // The spoke width, the spoke positions and the layer choice sit together in this panel.
    padThermalPanel_ = new QWidget(w);
    padThermalPanel_->setObjectName(QStringLiteral("Panel_TH"));
    auto *th = new QVBoxLayout(padThermalPanel_);
    th->setContentsMargins(0, 0, 0, 0);
    th->setSpacing(2);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(caption(kPropSpokeWidth, padThermalPanel_));
    padSpokeLabel_ = new QLabel(padThermalPanel_);
    padSpokeLabel_->setObjectName(QStringLiteral("L_THWidth"));
    widthRow->addWidget(padSpokeLabel_, 1, Qt::AlignRight);
    th->addLayout(widthRow);
    padSpokeWidth_ = new QSlider(Qt::Horizontal, padThermalPanel_);
    padSpokeWidth_->setObjectName(QStringLiteral("TB_ThermalWidth"));
    // The slider gives the spoke width in percent, from 50 to 300. Arrow keys move it by 10 and
    // page keys by 50.
    padSpokeWidth_->setRange(50, 300);
    padSpokeWidth_->setSingleStep(10);
    padSpokeWidth_->setPageStep(50);
    th->addWidget(padSpokeWidth_);
    th->addWidget(caption(kPropPositions, padThermalPanel_));
    padSpokeFrame_ = static_cast<QFrame *>(spokeGrid("SB_TH", "Image2", padSpokes_, padPicture_, padThermalPanel_, false));
    padSpokeFrame_->setObjectName(QStringLiteral("Shape1"));
    th->addWidget(padSpokeFrame_, 0, Qt::AlignLeft);
    padEqual_ = radio("RB_LA_LayerEqual", kPropLayerEqual, padThermalPanel_);
    padIndividual_ = radio("RB_LA_LayerIndividual", kPropLayerIndividual, padThermalPanel_);
    padLayers_ = new QButtonGroup(this);
    padLayers_->addButton(padEqual_, 0);
    padLayers_->addButton(padIndividual_, 1);
    th->addWidget(padEqual_);
    th->addWidget(padIndividual_);
    v->addWidget(padThermalPanel_);
    // Pressing the slider opens a session and releasing it closes the session, so every value
    // passed through during one drag ends up in that single session.
    connect(padSpokeWidth_, &QSlider::sliderPressed, this, &TEigenschaftenDlg::begin);
    connect(padSpokeWidth_, &QSlider::sliderReleased, this, &TEigenschaftenDlg::finish);
    // Changes made without a drag, such as keys, the wheel or a click on the groove, are wrapped
    // in their own begin and finish. The updating_ guard stops the slider from applying anything
    // while the fill code sets its value.
    connect(padSpokeWidth_, &QSlider::valueChanged, this, [this](int percent) {
        if (updating_) return;
        const bool drag = padSpokeWidth_->isSliderDown();
        if (!drag) begin();
        applyToCategory([this, percent](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.spokeWidth = percent;
            ApplyPads(b, ids, e, state_);
        });
        if (!drag) finish();
    });
    connect(padEqual_, &QRadioButton::clicked, this, [this] {
        if (updating_) return;
        // The switch to equal layers is confirmed first. If the prompt is cancelled, "individual"
        // is checked again, and nothing is applied.
        if (message(QMessageBox::Question, QStringLiteral("Tracora"), kPropAssignAll.str(),
                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
            padIndividual_->setChecked(true);
            return;
        }
        // The spoke byte currently shown in the grid is sent together with individual = false.
        // This edit therefore also sets the spoke positions in the same step.
        const uint8_t byte = spokeByte(padSpokes_);
        clickEdit([this, byte](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.individual = false;
            e.spokes = byte;
            ApplyPads(b, ids, e, state_);
        });
    });
    connect(padIndividual_, &QRadioButton::clicked, this, [this] {
        // This edit sets only the individual flag and leaves the spoke byte as it is.
        clickEdit([this](Board &b, const std::vector<ObjectId> &ids) {
            PadProperties e;
            e.individual = true;
            ApplyPads(b, ids, e, state_);
        });
    });
    return w;
}

QWidget *TEigenschaftenDlg::buildSmdPage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_SMD", v);
    smdX_ = lengthField("SE_SMD_X", -500, 500, 3, w);
    smdY_ = lengthField("SE_SMD_Y", -500, 500, 3, w);
    coordinates(v, w, smdX_, smdY_);
    // This helper takes a setter for one SmdProperties member and returns a slot for a number
    // field. The slot sends a properties set in which only that member is filled in, through
    // ApplySmds.
    const auto apply = [this](auto set) {
        return [this, set](double mm) {
            applyToCategory([this, set, mm](Board &b, const std::vector<ObjectId> &ids) {
                SmdProperties e;
                set(e, mm);
                ApplySmds(b, ids, e, state_);
            });
        };
    };
    onValue(smdX_, apply([](SmdProperties &e, double mm) { e.xMm = mm; }));
    onValue(smdY_, apply([](SmdProperties &e, double mm) { e.yMm = mm; }));
    // The button is set up like the pad page's favourites button. Its menu is filled on opening
    // with the SMD favourites instead.
    smdFavourites_ = new QToolButton(w);
    smdFavourites_->setObjectName(QStringLiteral("SB_SMDContainer"));
    smdFavourites_->setToolTip(kPropFavourites.str());
    smdFavourites_->setArrowType(Qt::DownArrow);
    smdFavourites_->setAutoRaise(true);
    smdFavourites_->setPopupMode(QToolButton::InstantPopup);
    smdFavourites_->setMenu(new QMenu(smdFavourites_));
    connect(smdFavourites_->menu(), &QMenu::aboutToShow, this,
            [this] { fillFavouriteMenu(smdFavourites_, FavouriteKind::Smd); });
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(caption(kPropSmdSize, w), 1);
    sizeRow->addWidget(smdFavourites_);
    v->addLayout(sizeRow);
    // Pad sizes range from 0.05 to 99.99 mm, the same limits as the outer diameter of a
    // through-hole pad.
    smdSizeX_ = lengthField("SE_SMDPad_X", 0.05, 99.99, 2, w);
    smdSizeY_ = lengthField("SE_SMDPad_Y", 0.05, 99.99, 2, w);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("X"), w), 0, 0);
    grid->addWidget(smdSizeX_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), w), 1, 0);
    grid->addWidget(smdSizeY_, 1, 1);
    v->addLayout(grid);
    onValue(smdSizeX_, apply([](SmdProperties &e, double mm) { e.sizeXMm = mm; }));
    onValue(smdSizeY_, apply([](SmdProperties &e, double mm) { e.sizeYMm = mm; }));
    smdThermal_ = box("CB_SMD_ThermalPad", kPropThermal, w);
    v->addWidget(smdThermal_);
    onBox(smdThermal_, [this](bool on) {
        applyToCategory([this, on](Board &b, const std::vector<ObjectId> &ids) {
            SmdProperties e;
            e.thermal = on;
            ApplySmds(b, ids, e, state_);
        });
    });
    smdThermalPanel_ = new QWidget(w);
    smdThermalPanel_->setObjectName(QStringLiteral("Panel_SMD_TH"));
    auto *th = new QVBoxLayout(smdThermalPanel_);
    th->setContentsMargins(0, 0, 0, 0);
    th->setSpacing(2);
    auto *widthRow = new QHBoxLayout;
    widthRow->addWidget(caption(kPropSpokeWidth, smdThermalPanel_));
    smdSpokeLabel_ = new QLabel(smdThermalPanel_);
    smdSpokeLabel_->setObjectName(QStringLiteral("L_SMD_THWidth"));
    widthRow->addWidget(smdSpokeLabel_, 1, Qt::AlignRight);
    th->addLayout(widthRow);
    smdSpokeWidth_ = new QSlider(Qt::Horizontal, smdThermalPanel_);
    smdSpokeWidth_->setObjectName(QStringLiteral("TB_SMD_ThermalWidth"));
    // The slider works like the pad slider, with 50 to 300 percent and the drag held in one
    // session. Here the value goes to ApplySmds.
    smdSpokeWidth_->setRange(50, 300);
    smdSpokeWidth_->setSingleStep(10);
    smdSpokeWidth_->setPageStep(50);
    th->addWidget(smdSpokeWidth_);
    th->addWidget(caption(kPropPositions, smdThermalPanel_));
    // smd = true makes clicks on these spoke buttons apply to SMD pads. The grid also draws the
    // square pad picture in the middle.
    th->addWidget(spokeGrid("SB_SMD_TH", "Image3", smdSpokes_, smdPicture_, smdThermalPanel_, true), 0, Qt::AlignLeft);
    v->addWidget(smdThermalPanel_);
    connect(smdSpokeWidth_, &QSlider::sliderPressed, this, &TEigenschaftenDlg::begin);
    connect(smdSpokeWidth_, &QSlider::sliderReleased, this, &TEigenschaftenDlg::finish);
    connect(smdSpokeWidth_, &QSlider::valueChanged, this, [this](int percent) {
        if (updating_) return;
        const bool drag = smdSpokeWidth_->isSliderDown();
        if (!drag) begin();
        applyToCategory([this, percent](Board &b, const std::vector<ObjectId> &ids) {
            SmdProperties e;
            e.spokeWidth = percent;
            ApplySmds(b, ids, e, state_);
        });
        if (!drag) finish();
    });
    return w;
}

QWidget *TEigenschaftenDlg::buildTextPage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_Text", v);
    // The value type is left generic, so the same helper serves text, numbers, booleans and radio
    // ids. The height limit is passed as false when no limit function has been set.
    const auto apply = [this](auto set) {
        return [this, set](auto value) {
            applyToCategory([this, set, value](Board &b, const std::vector<ObjectId> &ids) {
                TextProperties e;
                set(e, value);
                ApplyTexts(b, ids, e, limitHeight_ && limitHeight_());
            });
        };
    };
    text_ = new QLineEdit(w);
    text_->setObjectName(QStringLiteral("E_Text"));
    text_->setMaxLength(kTextMaxLength);
    text_->installEventFilter(this);
    v->addWidget(text_);
    // textEdited fires only for the user's typing, not for setText in the fill code. An empty text
    // is never applied, so deleting every character leaves the stored text unchanged.
    connect(text_, &QLineEdit::textEdited, this, [this, apply](const QString &t) {
        if (!t.isEmpty()) apply([](TextProperties &e, const QString &s) { e.text = s; })(t);
    });
    v->addWidget(caption(kPropTextHeight, w));
    textHeight_ = lengthField("SE_Hoehe", 0.1, 99.99, 2, w);
    v->addWidget(textHeight_);
    onValue(textHeight_, apply([](TextProperties &e, double mm) { e.heightMm = mm; }));
    v->addWidget(caption(kPropTextStroke, w));
    textStroke_ = new QLabel(w);
    textStroke_->setObjectName(QStringLiteral("L_Textstaerke"));
    v->addWidget(textStroke_);
    v->addWidget(caption(kPropAngle, w));
    // The angle field allows whole degrees from 0 to 359. It passes false for the length flag,
    // since the value is in degrees.
    textAngle_ = lengthField("SE_Winkel", 0, 359, 0, w, false);
    v->addWidget(textAngle_);
    const auto angle = apply([](TextProperties &e, int deg) { e.angle = deg; });
    connect(textAngle_, &ValueSpinEdit::editEnter, this, &TEigenschaftenDlg::begin);
    // The field's value is rounded to whole degrees before it is applied. For example, 44.6
    // becomes 45.
    onValue(textAngle_, [angle](double deg) { angle(int(std::lround(deg))); });
    auto *angles = new QHBoxLayout;
    angles->setSpacing(1);
    // Each quick button sets one fixed angle in a session of its own, so every click is a single
    // undoable step.
    for (int deg : {0, 90, 180, 270}) {
        auto *b = new QToolButton(w);
        b->setObjectName(QStringLiteral("B_W%1").arg(deg));
        b->setText(QString::number(deg));
        angles->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, angle, deg] {
            begin();
            angle(deg);
            finish();
        });
    }
    v->addLayout(angles);
    v->addWidget(caption(kPropMirror, w));
    textMirrorH_ = box("CB_Horz", kTextDlgHorizontal, w);
    textMirrorV_ = box("CB_Vert", kTextDlgVertical, w);
    v->addWidget(textMirrorH_);
    v->addWidget(textMirrorV_);
    onBox(textMirrorH_, apply([](TextProperties &e, bool on) { e.mirrorH = on; }));
    onBox(textMirrorV_, apply([](TextProperties &e, bool on) { e.mirrorV = on; }));
    // This helper builds one captioned group of three radio buttons with ids 0 to 2. It links the
    // clicked id to the given setter, and each click is a session of its own.
    const auto group = [&](const Text3 &title, std::array<std::pair<const char *, const Text3 *>, 3> buttons,
                           QButtonGroup *&g, auto set) {
        v->addWidget(caption(title, w));
        g = new QButtonGroup(this);
        for (int i = 0; i < 3; ++i) {
            QRadioButton *r = radio(buttons[size_t(i)].first, *buttons[size_t(i)].second, w);
            g->addButton(r, i);
            v->addWidget(r);
        }
        connect(g, &QButtonGroup::idClicked, this, [this, set](int id) {
            begin();
            set(id);
            finish();
        });
    };
    // For style, id 0 is narrow, 1 is normal and 2 is wide. For the stroke group below, 0 is thin,
    // 1 is normal and 2 is bold.
    group(kPropStyle, {{{"RB_Stil_Eng", &kTextDlgNarrow}, {"RB_Stil_Normal", &kTextDlgNormal}, {"RB_Stil_Weit", &kTextDlgWide}}},
          textStyle_, apply([](TextProperties &e, int id) { e.style = id; }));
    group(kPropStroke, {{{"RB_Duenn", &kTextDlgThin}, {"RB_Normal", &kTextDlgNormal}, {"RB_Dick", &kTextDlgBold}}},
          textClass_, apply([](TextProperties &e, int id) { e.strokeClass = id; }));
    // Removing '&' drops the mnemonic markers from the stroke captions. This group shares
    // kTextDlgNormal with the style group, so the two do not end up with the same shortcut letter.
    for (QAbstractButton *b : textClass_->buttons()) b->setText(b->text().remove(u'&'));
    textCutout_ = box("CB_TextSperrflaeche", kPropCutout, w);
    v->addWidget(textCutout_);
    onBox(textCutout_, apply([](TextProperties &e, bool on) { e.cutout = on; }));
    return w;
}

QWidget *TEigenschaftenDlg::buildRingPage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_Ring", v);
    // The ring setters all take a double. The two check boxes below pass their state through this
    // helper as 1.0 or 0.0.
    const auto apply = [this](auto set) {
        return [this, set](double value) {
            applyToCategory([this, set, value](Board &b, const std::vector<ObjectId> &ids) {
                RingProperties e;
                set(e, value);
                ApplyRings(b, ids, e, state_);
            });
        };
    };
    ringX_ = lengthField("SE_Ring_X", -500, 500, 2, w);
    ringY_ = lengthField("SE_Ring_Y", -500, 500, 2, w);
    coordinates(v, w, ringX_, ringY_);
    onValue(ringX_, apply([](RingProperties &e, double mm) { e.xMm = mm; }));
    onValue(ringY_, apply([](RingProperties &e, double mm) { e.yMm = mm; }));
    v->addWidget(caption(kPropRingWidth, w));
    ringWidth_ = lengthField("SE_Breite3", 0, 99.99, 2, w);
    v->addWidget(ringWidth_);
    onValue(ringWidth_, apply([](RingProperties &e, double mm) { e.widthMm = mm; }));
    v->addWidget(caption(kPropStart, w));
    // Start and stop angles allow −1 to 360 with two decimals. Like the text angle, they are not
    // length fields.
    ringStart_ = lengthField("SE_StartWinkel", -1, 360, 2, w, false);
    v->addWidget(ringStart_);
    v->addWidget(caption(kPropStop, w));
    ringStop_ = lengthField("SE_StopWinkel", -1, 360, 2, w, false);
    v->addWidget(ringStop_);
    onValue(ringStart_, apply([](RingProperties &e, double deg) { e.startDeg = deg; }));
    onValue(ringStop_, apply([](RingProperties &e, double deg) { e.stopDeg = deg; }));
    v->addWidget(caption(kPropDiameter, w));
    // The diameter has a lower bound of 0.01 mm, while the ring width may go down to 0.
    ringDiameter_ = lengthField("SE_Durchmesser", 0.01, 500, 2, w);
    v->addWidget(ringDiameter_);
    onValue(ringDiameter_, apply([](RingProperties &e, double mm) { e.diameterMm = mm; }));
    ringFilled_ = box("CB_Fuellung", kPropFilled, w);
    ringCutout_ = box("CB_RingSperrflaeche", kPropCutout, w);
    v->addWidget(ringFilled_);
    v->addWidget(ringCutout_);
    // The boolean becomes a double and is compared with 0 again, so on gives filled = true and off
    // gives filled = false.
    onBox(ringFilled_, [apply](bool on) { apply([](RingProperties &e, double x) { e.filled = x != 0; })(on); });
    onBox(ringCutout_, [apply](bool on) { apply([](RingProperties &e, double x) { e.cutout = x != 0; })(on); });
    auto *note = caption(kPropRingNote, w);
    note->setObjectName(QStringLiteral("L_RingHinweis"));
    note->setWordWrap(true);
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // wraps to the panel's width
    QFont small = note->font();
    // The note is drawn at 85 % of the normal font size. For example, a 9-point font becomes 7.65
    // points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);
    v->addWidget(note);
    return w;
}

QWidget *TEigenschaftenDlg::buildTrackPage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_Track", v);
    // Unlike the other pages, the inner change does not capture this. ApplyTracks, and ApplyZones
    // on the zone page, are called without the editing state.
    const auto apply = [this](auto set) {
        return [this, set](auto value) {
            applyToCategory([set, value](Board &b, const std::vector<ObjectId> &ids) {
                TrackProperties e;
                set(e, value);
                ApplyTracks(b, ids, e);
            });
        };
    };
    v->addWidget(caption(kPropTrackWidth, w));
    trackWidth_ = lengthField("SE_Breite1", 0, 99.99, 2, w);
    v->addWidget(trackWidth_);
    onValue(trackWidth_, apply([](TrackProperties &e, double mm) { e.widthMm = mm; }));
    // The length, node count and Imax labels share one container widget, so they can be shown or
    // hidden as a single block.
    trackSingle_ = new QWidget(w);
    auto *grid = new QGridLayout(trackSingle_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(3);
    grid->addWidget(caption(kPropLength, trackSingle_), 0, 0);
    trackLength_ = new QLabel(trackSingle_);
    trackLength_->setObjectName(QStringLiteral("L_Laenge"));
    grid->addWidget(trackLength_, 0, 1);
    grid->addWidget(caption(kPropNodes, trackSingle_), 1, 0);
    trackNodes_ = new QLabel(trackSingle_);
    trackNodes_->setObjectName(QStringLiteral("L_KnotenAnz"));
    grid->addWidget(trackNodes_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Imax*:"), trackSingle_), 2, 0);
    trackImax_ = new QLabel(trackSingle_);
    trackImax_->setObjectName(QStringLiteral("L_IMax"));
    grid->addWidget(trackImax_, 2, 1);
    trackImaxButton_ = new QToolButton(trackSingle_);
    trackImaxButton_->setObjectName(QStringLiteral("SB_Imax"));
    trackImaxButton_->setAutoRaise(true);
    trackImaxButton_->setToolTip(kPropImaxHint.str());
    // The fixed caption shows 35 µm and 20 °C, the same numbers that imaxCu_ and imaxDt_ start
    // with.
    trackImaxButton_->setText(QStringLiteral(" * (35µ / 20°)"));
    // The click is only passed on as a signal. The panel does not open any settings itself.
    connect(trackImaxButton_, &QToolButton::clicked, this, &TEigenschaftenDlg::imaxSettingsRequested);
    grid->addWidget(trackImaxButton_, 3, 0, 1, 2);
    v->addWidget(trackSingle_);
    const auto flat = [&](const char *name, bool atStart, const Text3 &tip) {
        auto *b = new QToolButton(w);
        b->setObjectName(QString::fromLatin1(name));
        b->setCheckable(true);
        b->setIcon(endIcon(false, atStart));
        b->setIconSize(QSize(28, 14));
        b->setToolTip(tip.str());
        // toggled fires for programmatic setChecked as well. The icon therefore follows the state
        // even when the fill code changes it, switching between the flat and the round picture.
        connect(b, &QToolButton::toggled, b, [b, atStart](bool on) { b->setIcon(endIcon(on, atStart)); });
        return b;
    };
    trackFlatStart_ = flat("SB_StartFlat", true, kPropFlatStart);
    trackFlatEnd_ = flat("SB_EndFlat", false, kPropFlatEnd);
    auto *ends = new QHBoxLayout;
    ends->addWidget(trackFlatStart_);
    ends->addWidget(trackFlatEnd_);
    ends->addStretch(1);
    v->addLayout(ends);
    // The first member of the pair chooses which end is meant and the second gives the new state.
    // For example, {false, true} sets flatEnd to true and leaves flatStart unset.
    const auto flatSet = apply([](TrackProperties &e, std::pair<bool, bool> v) { (v.first ? e.flatStart : e.flatEnd) = v.second; });
    // clicked passes the state after the toggle. Each click on an end button is a single step of
    // its own.
    connect(trackFlatStart_, &QToolButton::clicked, this, [this, flatSet](bool on) {
        begin();
        flatSet(std::pair{true, on});
        finish();
    });
    connect(trackFlatEnd_, &QToolButton::clicked, this, [this, flatSet](bool on) {
        begin();
        flatSet(std::pair{false, on});
        finish();
    });
    trackCutout_ = box("CB_TrackSperrflaeche", kPropCutout, w);
    v->addWidget(trackCutout_);
    onBox(trackCutout_, apply([](TrackProperties &e, bool on) { e.cutout = on; }));
    return w;
}

QWidget *TEigenschaftenDlg::buildZonePage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_Zone", v);
    const auto apply = [this](auto set) {
        return [this, set](auto value) {
            applyToCategory([set, value](Board &b, const std::vector<ObjectId> &ids) {
                ZoneProperties e;
                set(e, value);
                ApplyZones(b, ids, e);
            });
        };
    };
    v->addWidget(caption(kPropOutline, w));
    zoneWidth_ = lengthField("SE_Breite2", 0, 99.99, 2, w);
    v->addWidget(zoneWidth_);
    onValue(zoneWidth_, apply([](ZoneProperties &e, double mm) { e.widthMm = mm; }));
    zoneHatch_ = box("CB_Hatch", kPropHatched, w);
    v->addWidget(zoneHatch_);
    onBox(zoneHatch_, apply([](ZoneProperties &e, bool on) { e.hatched = on; }));
    zoneAuto_ = radio("RB_Aussenlinie", kPropAutoSpacing, w);
    zoneOwn_ = radio("RB_HatchRaster", kPropOwnSpacing, w);
    zoneSpacingGroup_ = new QButtonGroup(this);
    zoneSpacingGroup_->addButton(zoneAuto_, 0);
    zoneSpacingGroup_->addButton(zoneOwn_, 1);
    v->addWidget(zoneAuto_);
    v->addWidget(zoneOwn_);
    // Id 0 is the automatic spacing button, so clicking it sends autoSpacing = true. Id 1 sends
    // false.
    connect(zoneSpacingGroup_, &QButtonGroup::idClicked, this, [this, apply](int id) {
        begin();
        apply([](ZoneProperties &e, bool automatic) { e.autoSpacing = automatic; })(id == 0);
        finish();
    });
    v->addWidget(caption(kPropSpacing, w));
    // The hatch spacing cannot go below 0.5 mm.
    zoneSpacing_ = lengthField("SE_HatchRaster", 0.5, 99.99, 2, w);
    v->addWidget(zoneSpacing_);
    onValue(zoneSpacing_, apply([](ZoneProperties &e, double mm) { e.spacingMm = mm; }));
    zoneNodes_ = new QLabel(w);
    zoneNodes_->setObjectName(QStringLiteral("L_KnotenAnz2"));
    v->addWidget(zoneNodes_);
    zoneCutout_ = box("CB_Sperrflaeche", kPropCutout, w);
    zoneMaskCutout_ = box("CB_NurLoetstopp", kPropMaskCutout, w);
    v->addWidget(zoneCutout_);
    v->addWidget(zoneMaskCutout_);
    onBox(zoneCutout_, apply([](ZoneProperties &e, bool on) { e.cutout = on; }));
    onBox(zoneMaskCutout_, apply([](ZoneProperties &e, bool on) { e.maskCutout = on; }));
    return w;
}

QWidget *TEigenschaftenDlg::buildBoardPage()
{
    QVBoxLayout *v;
    QWidget *w = page("P_Board", v);
    v->addWidget(caption(kPropBoardWidth, w));
    // Board width and height allow 1 to 500 mm. They are edited through applyBoard on the active
    // board rather than on a category of objects.
    boardX_ = lengthField("SE_BoardX", 1, 500, 2, w);
    v->addWidget(boardX_);
    v->addWidget(caption(kPropBoardHeight, w));
    boardY_ = lengthField("SE_BoardY", 1, 500, 2, w);
    v->addWidget(boardY_);
    onValue(boardX_, [this](double mm) { applyBoard([mm](BoardProperties &e) { e.widthMm = mm; }); });
    onValue(boardY_, [this](double mm) { applyBoard([mm](BoardProperties &e) { e.heightMm = mm; }); });
    v->addWidget(caption(kPropArea, w));
    boardArea_ = new QLabel(w);
    boardArea_->setObjectName(QStringLiteral("L_CM2"));
    v->addWidget(boardArea_);
    v->addWidget(caption(kPropName, w));
    boardName_ = new QLineEdit(w);
    boardName_->setObjectName(QStringLiteral("E_Board"));
    boardName_->setMaxLength(kMaxBoardName);
    v->addWidget(boardName_);
    // editingFinished also fires when focus leaves the field. Comparing the text with the stored
    // name means that leaving an unchanged field, or adding only spaces around the name, creates
    // no edit.
    connect(boardName_, &QLineEdit::editingFinished, this, [this] {
        if (updating_ || !project_.active() || boardName_->text().trimmed() == project_.active()->name) return;
        begin();
        const QString name = boardName_->text();
        applyBoard([name](BoardProperties &e) { e.name = name; });
        finish();
    });
    boardInner_ = box("CB_InnerLayer", kPropMultilayer, w);
    v->addWidget(boardInner_);
    connect(boardInner_, &QCheckBox::clicked, this, [this](bool on) {
        if (updating_ || !project_.active()) return;
        // The warning is only shown when inner layers are switched off and the board still has
        // objects on them. If it is cancelled, the box is checked again and nothing is applied.
        if (!on && HasInnerLayerObjects(*project_.active()) &&
            message(QMessageBox::Warning, QStringLiteral("Tracora"), BoxText(kPropInnerDelete.str()),
                    QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
            // The blocker stops the box from sending its change signals while it is set back to
            // checked.
            const QSignalBlocker quiet(boardInner_);
            boardInner_->setChecked(true);
            return;
        }
        begin();
        // The change is applied in a session of its own, just like the name edit above.
        applyBoard([on](BoardProperties &e) { e.innerLayers = on; });
        finish();
    });
    return w;
}

}  // namespace tracora
