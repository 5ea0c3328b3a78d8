/*
 * Builds a column of exclusive, checkable tool buttons from `kButtons`, one per edit mode, each
 * with a painted icon, and a key help panel below them. Clicking a button checks it and emits
 * `modeChosen`, while `showMode` shows a mode chosen elsewhere. The rectangle button has a menu
 * whose two checkable actions emit `rectangleKindChosen`. The key panel holds Ctrl, Shift and
 * Space labels with their meanings; `showModifiers` and `showKeys` update their colours, texts and
 * visibility from the caller's key and mode state.
 */
#include "editing/ui/ModePanel.h"

#include "base/ui/ActionHelpers.h"
#include "editing/Texts.h"
#include "editing/TrackEditing.h"
#include "editing/ui/ToolFields.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>
#include <utility>

namespace tracora {

namespace {

// One table row: the mode, the button's object name, the caption and status-hint texts, and the
// function that paints the icon.
struct ModeButton {
    EditMode mode;
    const char *name;
    const Text3 *caption;
    const Text3 *hint;
    // A plain function pointer, so only captureless lambdas fit, as in `kButtons`.
    void (*draw)(QPainter &);
};

// Default width 2 with round caps and joins; the icons below use it for outlines.
void pen(QPainter &p, qreal w = 2) { p.setPen(QPen(QColor(30, 30, 30), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
void copper(QPainter &p) { p.setPen(QPen(QColor(180, 90, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }

// Table order is the top-to-bottom order of the buttons. Each mode appears once, and `buttons_` is
// keyed by mode, so a second row for a mode would replace the map entry but still add a button.
const ModeButton kButtons[] = {
    {EditMode::Standard, "SB_Standard", &kButtonStandard, &kHelpStandard,
     [](QPainter &p) {
         QPainterPath a;
         a.moveTo(6, 3);
         a.lineTo(6, 19);
         a.lineTo(10, 15);
         a.lineTo(13, 21);
         a.lineTo(15, 20);
         a.lineTo(12, 14);
         a.lineTo(17, 14);
         a.closeSubpath();
         pen(p, 1.2);
         p.setBrush(Qt::white);
         p.drawPath(a);
     }},
    {EditMode::Zoom, "SB_Zoom", &kButtonZoom, &kHelpZoom,
     [](QPainter &p) {
         pen(p);
         p.drawEllipse(QRectF(3, 3, 12, 12));
         // A thicker pen for the magnifier's handle than for its lens.
         p.setPen(QPen(QColor(30, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(14, 14), QPointF(21, 21));
     }},
    {EditMode::Track, "SB_Line", &kButtonTrack, &kHelpTrack,
     [](QPainter &p) {
         copper(p);
         p.drawPolyline(QPolygonF({QPointF(3, 20), QPointF(10, 13), QPointF(21, 13)}));
     }},
    {EditMode::Zone, "SB_Polygon", &kButtonZone, &kHelpZone,
     [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(180, 90, 20));
         p.drawPolygon(QPolygonF({QPointF(3, 18), QPointF(8, 4), QPointF(21, 7), QPointF(18, 20)}));
     }},
    {EditMode::Pad, "SB_Circle", &kButtonPad, &kHelpPad,
     [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(180, 90, 20));
         p.drawEllipse(QRectF(3, 3, 18, 18));
         p.setBrush(Qt::white);
         p.drawEllipse(QRectF(9, 9, 6, 6));
     }},
    {EditMode::SmdPad, "SB_SMDPad", &kButtonSmd, &kHelpSmd,
     [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(180, 90, 20));
         p.drawRect(QRectF(7, 3, 10, 18));
     }},
    {EditMode::Ring, "SB_Ring", &kButtonRing, &kHelpRing,
     [](QPainter &p) {
         copper(p);
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(4, 4, 16, 16));
     }},
    {EditMode::Rectangle, "SB_Rechteck", &kButtonRectangle, &kHelpRectangle,
     [](QPainter &p) {
         copper(p);
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(4, 6, 16, 12));
     }},
    {EditMode::TextPlacement, "SB_LineText", &kButtonText, &kHelpText,
     [](QPainter &p) {
         // Fixed family and an 18-pixel bold letter, centred in a 24 by 24 box.
         QFont f(QStringLiteral("DejaVu Sans"));
         f.setPixelSize(18);
         f.setBold(true);
         p.setFont(f);
         p.setPen(QColor(30, 30, 30));
         p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
     }},
    {EditMode::SpecialShape, "SB_Vieleck", &kButtonSpecialShape, &kShapeCaption,
     [](QPainter &p) {
         copper(p);
         QPolygonF hexagon;
         for (int i = 0; i < 6; ++i)
             hexagon << QPointF(12 + 8 * std::cos(i * M_PI / 3), 12 - 8 * std::sin(i * M_PI / 3));
         p.drawPolygon(hexagon);
     }},
    {EditMode::SolderMask, "SB_Loetstopp", &kButtonSolderMask, &kHelpSolderMask,
     [](QPainter &p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(40, 140, 60));
         p.drawRect(QRectF(2, 2, 20, 20));
         p.setBrush(QColor(200, 170, 60));
         p.drawEllipse(QRectF(7, 7, 10, 10));
     }},
    // A small green board with a gold pad and a white print, as the photo view shows it.
    {EditMode::PhotoView, "SB_RealAnsicht", &kButtonPhotoView, &kHelpZoom,
     [](QPainter &p) {
         p.setPen(QPen(QColor(10, 10, 10), 1));
         p.setBrush(QColor(22, 117, 22));
         p.drawRect(QRectF(2.5, 4.5, 19, 15));
         p.setPen(QPen(QColor(0, 190, 0), 2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(6, 15), QPointF(16, 15));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(220, 170, 20));
         p.drawEllipse(QRectF(14, 7, 6, 6));
         p.setBrush(Qt::white);
         p.drawEllipse(QRectF(16, 9, 2, 2));
         p.setPen(QPen(QColor(230, 230, 230), 1));
         p.drawRect(QRectF(5.5, 7.5, 6, 4));
     }},
    {EditMode::Measure, "SB_Messen", &kButtonMeasure, &kHelpMeasure,
     [](QPainter &p) {
         pen(p, 1.5);
         p.drawLine(QPointF(3, 12), QPointF(21, 12));
         p.drawLine(QPointF(3, 7), QPointF(3, 17));
         p.drawLine(QPointF(21, 7), QPointF(21, 17));
         // Tick marks at x = 7, 11, 15 and 19.
         for (int x = 7; x < 21; x += 4) p.drawLine(QPointF(x, 12), QPointF(x, 9));
     }},
    {EditMode::Test, "SB_Test", &kButtonTest, &kHelpTest,
     [](QPainter &p) {
         p.setPen(QPen(QColor(30, 30, 30), 1.4));
         p.setBrush(QColor(255, 170, 255));
         p.drawEllipse(QPointF(7, 16), 4, 4);
         p.drawEllipse(QPointF(17, 16), 4, 4);
         p.setPen(QPen(QColor(255, 120, 255), 2.5, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(7, 16), QPointF(17, 16));
         p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(12, 3), QPointF(12, 10));
         p.drawLine(QPointF(9, 7), QPointF(12, 10));
         p.drawLine(QPointF(15, 7), QPointF(12, 10));
     }},
    {EditMode::Connection, "SB_Connect", &kButtonConnect, &kHelpConnection,
     [](QPainter &p) {
         p.setPen(QPen(QColor(90, 90, 90), 1.2, Qt::DashLine));
         p.drawLine(QPointF(6, 17), QPointF(18, 7));
         p.setPen(QPen(QColor(30, 30, 30), 1.2));
         p.setBrush(QColor(200, 150, 40));
         p.drawEllipse(QPointF(5, 18), 3.5, 3.5);
         p.drawEllipse(QPointF(19, 6), 3.5, 3.5);
     }},
    {EditMode::Autoroute, "SB_AutoRoute", &kButtonAutoroute, &kHelpAutoroute,
     [](QPainter &p) {
         copper(p);
         p.drawPolyline(QPolygonF({QPointF(5, 18), QPointF(5, 11), QPointF(12, 11), QPointF(12, 6), QPointF(19, 6)}));
         p.setPen(QPen(QColor(30, 30, 30), 1.2));
         p.setBrush(QColor(200, 150, 40));
         p.drawEllipse(QPointF(5, 18), 3.5, 3.5);
         p.drawEllipse(QPointF(19, 6), 3.5, 3.5);
     }},
};

// Modes whose work the key help explains.
bool keysShown(EditMode m)
{
    switch (m) {
    case EditMode::Track:
    case EditMode::Pad:
    case EditMode::Zone:
    case EditMode::Ring:
    case EditMode::TextPlacement:
    case EditMode::SpecialShape:
    // `PastePlacement` has no button in `kButtons`, but it still shows the key help.
    case EditMode::PastePlacement:
    case EditMode::Measure:
    case EditMode::SmdPad:
    case EditMode::Rectangle: return true;
    default: return false;
    }
}

// A key label: green with white text while the key is held, white with red text otherwise;
// its meaning bold while held.
void showKey(QLabel *name, QLabel *meaning, bool held, const QString &text)
{
    QPalette p = name->palette();
    // The Window colour shows only because `entry` turns on `setAutoFillBackground` for the key
    // labels.
    p.setColor(QPalette::Window, held ? QColor(0, 160, 0) : QColor(Qt::white));
    p.setColor(QPalette::WindowText, held ? QColor(Qt::white) : QColor(Qt::red));
    name->setPalette(p);
    QFont f = meaning->font();
    f.setBold(held);
    meaning->setFont(f);
    meaning->setText(text.trimmed());
}

}  // namespace

// `keyOf_` supplies the shortcut letter shown in each tooltip by `refreshTips`.
ModePanel::ModePanel(std::function<QChar(EditMode)> keyOf, QWidget *parent) : QWidget(parent), keyOf_(std::move(keyOf))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto *group = new QButtonGroup(this);
    // Exclusive: checking one button unchecks the others, which is why `showMode` switches this
    // off to leave none checked.
    group->setExclusive(true);
    for (const ModeButton &b : kButtons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(b.caption->str());
        button->setIcon(DrawnIcon(b.draw));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(button);
        v->addWidget(button);
        // `buttons_` maps each mode to its button; `showMode`, `isDown`, `refreshTips` and
        // `setPadPlated` look buttons up through it.
        buttons_[b.mode] = button;
        const EditMode mode = b.mode;
        connect(button, &QToolButton::clicked, this, [this, mode] { emit modeChosen(mode); });
    }
    buttons_[EditMode::Standard]->setChecked(true);

    // The rectangle button's menu chooses what a rectangle becomes.
    auto *rectMenu = new QMenu(this);
    rectMenu->setObjectName(QStringLiteral("Popup_Rechteck"));
    // A `QActionGroup` is exclusive by default, so exactly one rectangle kind is checked.
    auto *kinds = new QActionGroup(rectMenu);
    rectTrack_ = rectMenu->addAction(kButtonTrack.str());
    rectZone_ = rectMenu->addAction(kButtonZone.str());
    for (QAction *a : {rectTrack_, rectZone_}) {
        a->setCheckable(true);
        kinds->addAction(a);
    }
    // Zone is the starting kind.
    rectZone_->setChecked(true);
    connect(rectTrack_, &QAction::triggered, this, [this] { emit rectangleKindChosen(false); });
    connect(rectZone_, &QAction::triggered, this, [this] { emit rectangleKindChosen(true); });
    QToolButton *rect = buttons_[EditMode::Rectangle];
    rect->setMenu(rectMenu);
    // With `MenuButtonPopup`, the main part of the button picks the mode and its arrow opens the
    // menu.
    rect->setPopupMode(QToolButton::MenuButtonPopup);

    keyPanel_ = new QWidget(this);
    keyPanel_->setObjectName(QStringLiteral("KeyPanel"));
    auto *keys = new QVBoxLayout(keyPanel_);
    keys->setContentsMargins(2, 6, 2, 2);
    keys->setSpacing(1);
    QFont small = font();
    // 85 percent of the panel's font, so 10 pt becomes 8.5 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    keyPanel_->setFont(small);
    // Each key on a line of its own with its meaning below it: the panel is narrow.
    const auto entry = [this, keys](const char *name, const QString &key, const char *meaningName) {
        auto *label = new QLabel(key, keyPanel_);
        label->setObjectName(QString::fromLatin1(name));
        label->setAutoFillBackground(true);
        keys->addWidget(label, 0, Qt::AlignLeft);
        auto *text = new QLabel(keyPanel_);
        text->setObjectName(QString::fromLatin1(meaningName));
        text->setWordWrap(true);
        keys->addWidget(text);
        // Both labels are returned and unpacked into the member pairs by `std::tie`.
        return std::pair{label, text};
    };
    std::tie(ctrlName_, ctrlText_) = entry("L_Key_Strg", kKeyCtrlName.str(), "L_Key_Strg2");
    std::tie(shiftName_, shiftText_) = entry("L_Key_Shift", QStringLiteral(" SHIFT "), "L_Key_Shift2");
    std::tie(spaceName_, spaceText_) = entry("L_Key_Leer", kKeySpaceName.str(), "L_Key_Leer2");
    // The space text is set only here; `showKeys` just shows or hides that row.
    showKey(spaceName_, spaceText_, false, kKeySpace.str());
    // Draws Ctrl and Shift in their released state.
    showModifiers(false, false, false);
    bendLabel_ = new QLabel(keyPanel_);
    bendLabel_->setObjectName(QStringLiteral("L_Key_Leer3"));
    keys->addWidget(bendLabel_);
    v->addWidget(keyPanel_);
    // Hidden until `showKeys` is called with a mode that needs it.
    keyPanel_->hide();
    // Must run after `keyOf_` is set, because the tooltips ask it for letters.
    refreshTips();
}

void ModePanel::refreshTips()
{
    for (const ModeButton &b : kButtons) {
        QToolButton *button = buttons_[b.mode];
        QString tip = b.caption->str();
        // Standard never asks `keyOf_` and shows "(Esc)". A null letter adds nothing; for example,
        // 'L' for a mode gives "caption (L)".
        const QChar k = b.mode == EditMode::Standard ? QChar() : keyOf_(b.mode);
        if (b.mode == EditMode::Standard) tip += QStringLiteral(" (Esc)");
        else if (!k.isNull()) tip += QStringLiteral(" (%1)").arg(k);
        button->setToolTip(tip);
        button->setStatusTip(b.hint->str());
    }
}

void ModePanel::showMode(EditMode m)
{
    const auto it = buttons_.find(m);
    // A mode with a button: checking it unchecks the others through the exclusive group.
    if (it != buttons_.end()) {
        it->second->setChecked(true);
        return;
    }
    // A mode without a button of its own: none is down.
    for (auto &[mode, b] : buttons_) {
        if (!b->group()) continue;
        // An exclusive group does not let its checked button be unchecked, so exclusivity is off
        // for the moment of unchecking. All buttons share one group, so this repeats for each.
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
    }
}

bool ModePanel::isDown(EditMode m) const
{
    const auto it = buttons_.find(m);
    // False for modes without a button, such as `PastePlacement`.
    return it != buttons_.end() && it->second->isChecked();
}

void ModePanel::showKeys(EditMode m, bool moving, int bendMode, bool bending)
{
    // Shown for the modes in `keysShown`, and for Standard only while moving. The space row and
    // the bend label appear only while bending, but the bend text is updated in every case.
    keyPanel_->setVisible(keysShown(m) || (m == EditMode::Standard && moving));
    spaceName_->setVisible(bending);
    spaceText_->setVisible(bending);
    bendLabel_->setVisible(bending);
    bendLabel_->setText(BendLabel(bendMode));
}

void ModePanel::showModifiers(bool shift, bool ctrl, bool fineDrag)
{
    // The Ctrl meaning depends on `fineDrag`; the Shift meaning changes when Ctrl is held too.
    showKey(ctrlName_, ctrlText_, ctrl, (fineDrag ? kKeyCtrlFine : kKeyCtrl).str());
    showKey(shiftName_, shiftText_, shift, (ctrl ? kKeyShiftCtrl : kKeyShift).str());
}

void ModePanel::setPadPlated(bool plated) { buttons_[EditMode::Pad]->setIcon(PadFormIcon(1, plated)); }

// Checking an action in the group unchecks the other. `setChecked` does not emit `triggered`, so
// `rectangleKindChosen` is not sent again.
void ModePanel::setRectangleZone(bool zone) { (zone ? rectZone_ : rectTrack_)->setChecked(true); }

}  // namespace tracora
