#pragma once
// Helpers for the widget tests.
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace tracora::test {

// The named control; a missing one ends the test program at once.
template <class T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// Types into a length field and leaves it, as a user does ("," and "." both decimal points).
inline void typeInto(ValueSpinEdit *f, const char *text)
{
    auto *edit = f->findChild<QLineEdit *>();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &in);
    edit->setText(QString::fromLatin1(text));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

}  // namespace tracora::test
