/*
 * A small framed row of two tool buttons. One forwards its click as removeRequested. The other is
 * a checkable switch, and its checked state is the only record of the hairline mode. Both icons
 * are painted in code at 24×24. On each toggle the switch's icon is repainted from its state
 * before hairlineChanged carries that state on. setHairline goes through the button, so a change
 * made in code repaints and signals just as a click does, whenever the state really changes.
 */
#include "automation/ui/OutlinePanel.h"

#include "automation/Texts.h"
#include "base/ui/ActionHelpers.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tracora {

namespace {

// A closed outline round a pad: thick for the cutter's width, thin for the hairline.
QIcon outlineIcon(bool thin)
{
    // Both outline icons draw the same centre disc of radius 4.5; only the ring's pen width
    // differs, 1.0 for the hairline and 3.5 for the cutter's width.
    return DrawnIcon([&](QPainter &p) {
        p.setBrush(QColor(0xb8, 0x73, 0x33));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(12, 12), 4.5, 4.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 60, 60), thin ? 1.0 : 3.5));
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    });
}

QIcon crossIcon()
{
    return DrawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

}  // namespace

OutlinePanel::OutlinePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("P_Umriss"));
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    remove_ = new QToolButton;
    remove_->setObjectName(QStringLiteral("SB_UmrisseEntfernen"));
    remove_->setIcon(crossIcon());
    remove_->setIconSize(QSize(24, 24));
    remove_->setToolTip(kMillingDeleteOutlines.str());
    remove_->setStatusTip(kMillingDeleteOutlines.str());
    hairline_ = new QToolButton;
    hairline_->setObjectName(QStringLiteral("SB_UmrissHaarlinie"));
    hairline_->setCheckable(true);
    hairline_->setIconSize(QSize(24, 24));
    hairline_->setToolTip(kMillingHairline.str());
    hairline_->setStatusTip(kMillingHairline.str());
    // Called before the toggled connection exists, so the first icon matches the unchecked start
    // without emitting hairlineChanged.
    drawHairlineIcon();
    row->addWidget(remove_);
    row->addWidget(hairline_);
    connect(remove_, &QToolButton::clicked, this, &OutlinePanel::removeRequested);
    connect(hairline_, &QToolButton::toggled, this, [this](bool on) {
        drawHairlineIcon();
        emit hairlineChanged(on);
    });
}

bool OutlinePanel::hairline() const { return hairline_->isChecked(); }

void OutlinePanel::setHairline(bool on) { hairline_->setChecked(on); }

void OutlinePanel::drawHairlineIcon()
{
    // The picture shows how the outlines are drawn now.
    hairline_->setIcon(outlineIcon(hairline_->isChecked()));
}

}  // namespace tracora
