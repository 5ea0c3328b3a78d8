/*
 * Builds the antialias check box under a fixed object name, checked by default, with its
 * translated label.
 */
#include "view/ui/AntialiasSwitch.h"

#include "view/Texts.h"

namespace tracora {

AntialiasSwitch::AntialiasSwitch(QWidget *parent) : QCheckBox(parent)
{
    setObjectName(QStringLiteral("CB_Antialias"));
    setChecked(true);
    retranslate();
}

void AntialiasSwitch::retranslate() { setText(kAntialias.str()); }

}  // namespace tracora
