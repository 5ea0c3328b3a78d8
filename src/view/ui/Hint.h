#pragma once
#include "base/Language.h"

#include <QWidget>

namespace tracora {

// Hint texts carry "short|long": the tool tip shows the short part, the status tip the long one.
inline void setHint(QWidget *w, const Text3 &t)
{
    const QString s = t.str();
    w->setToolTip(s.section(u'|', 0, 0));
    w->setStatusTip(s.section(u'|', 1));
}

}  // namespace tracora
