#pragma once
// Helpers for the widget tests.
#include "view/ui/ValueSpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <tuple>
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

// A left click at the centre of the drawing area, after a move there (what places a paste).
inline void clickCentre(QWidget *area)
{
    const QPointF at = area->rect().center();
    for (auto [type, button, held] : {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::NoButton},
                                      std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton},
                                      std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton}}) {
        QMouseEvent e(type, at, area->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(area, &e);
    }
}

}  // namespace tracora::test
