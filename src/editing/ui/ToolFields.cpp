#include "editing/ui/ToolFields.h"

#include "editing/Texts.h"
#include "model/EditingState.h"
#include "view/ui/ValueSpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tracora {

ToolFields::ToolFields(EditingState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("P_Werte"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(1);
    field("SE_Breite", kFieldWidth.str(), 0.01, 99.99, &state_.trackWidth);
    field("SE_LA_Aussen", kFieldPadOuter.str(), 0.05, 99.99, &state_.padDiameter);
    field("SE_LA_Innen", kFieldPadDrill.str(), 0, 99.99, &state_.padDrill);
    via_ = new QCheckBox(kFieldVia.str(), this);
    via_->setObjectName(QStringLiteral("Durchkontaktierung"));
    v->addWidget(via_);
    connect(via_, &QCheckBox::toggled, this, [this](bool on) {
        state_.throughPad = on;
        emit changed();
    });
    field("SE_SMD_X", kFieldSmdX.str(), 0.01, 99.99, &state_.smdX);
    field("SE_SMD_Y", kFieldSmdY.str(), 0.01, 99.99, &state_.smdY);
    flip_ = new QToolButton(this);
    flip_->setObjectName(QStringLiteral("SE_FlipSMD"));
    flip_->setText(QStringLiteral("X \u21c4 Y"));
    flip_->setToolTip(kFieldFlipSmd.str());
    v->addWidget(flip_);
    connect(flip_, &QToolButton::clicked, this, [this] {
        std::swap(state_.smdX, state_.smdY);
        refresh(mode_);
        emit changed();
    });
    refresh(EditMode::Standard);
}

ValueSpinEdit *ToolFields::field(const char *name, const QString &caption, double min, double max, int32_t *value)
{
    auto *label = new QLabel(caption, this);
    auto *edit = new ValueSpinEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMin(min);
    edit->setMax(max);
    edit->setStep(0.05);
    edit->setNachkommaStellen(2);
    edit->setMitEinheit(true);
    layout()->addWidget(label);
    layout()->addWidget(edit);
    fields_.push_back({edit, label, value});
    connect(edit, &ValueSpinEdit::editChange, this, [this, edit, value] {
        *value = int32_t(std::lround(edit->value() * 10000));
        emit changed();
    });
    return edit;
}

void ToolFields::refresh(EditMode mode)
{
    mode_ = mode;
    const bool width = mode == EditMode::Track || mode == EditMode::Zone || mode == EditMode::Ring ||
                       mode == EditMode::Rectangle;
    const bool pad = mode == EditMode::Pad;
    const bool smd = mode == EditMode::SmdPad;
    for (const Field &f : fields_) {
        const QString name = f.edit->objectName();
        const bool shown = name == QLatin1String("SE_Breite") ? width : name.startsWith(QLatin1String("SE_LA")) ? pad : smd;
        f.edit->setVisible(shown);
        f.caption->setVisible(shown);
        f.edit->setMil(state_.unitMil);
        const QSignalBlocker quiet(f.edit);
        f.edit->setValue(*f.value / 10000.0);
    }
    via_->setVisible(pad);
    {
        const QSignalBlocker quiet(via_);
        via_->setChecked(state_.throughPad);
    }
    flip_->setVisible(smd);
}

}  // namespace tracora
