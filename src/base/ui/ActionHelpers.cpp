/*
 * Builds QActions and drawn icons. MakeAction sets the name, shortcut and icon first, then the
 * hint, and only then appends the key to the tip. The key must come last because ShowKeyInTip
 * reads the tool tip that ApplyHint has just set. DrawnIcon paints a callback's drawing onto a
 * transparent square pixmap.
 */
#include "base/ui/ActionHelpers.h"

#include <QPainter>
#include <QPixmap>

namespace tracora {

void ApplyHint(QAction *a, const QString &hint)
{
    if (hint.isEmpty()) return;
    // Only the first '|' splits: "Open|Open a file" gives the tip "Open" and the status text "Open
    // a file"; without '|' both get the whole hint.
    const qsizetype bar = hint.indexOf(u'|');
    a->setToolTip(bar < 0 ? hint : hint.left(bar));
    a->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void ShowKeyInTip(QAction *a)
{
    if (a->shortcut().isEmpty()) return;
    // Without a hint, toolTip() falls back to the action's text, so the key follows the caption.
    a->setToolTip(a->toolTip() + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + u')');
}

QAction *MakeAction(QObject *parent, const char *objectName, const QString &text, const QString &hint,
                    const QKeySequence &key, const QIcon &icon)
{
    auto *a = new QAction(text, parent);
    a->setObjectName(QString::fromLatin1(objectName));
    if (!key.isEmpty()) a->setShortcut(key);
    if (!icon.isNull()) a->setIcon(icon);
    ApplyHint(a, hint);
    ShowKeyInTip(a);
    return a;
}

QIcon DrawnIcon(const std::function<void(QPainter &)> &draw, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

}  // namespace tracora
