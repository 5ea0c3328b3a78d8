#pragma once
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <functional>

class QPainter;

namespace tracora {

// An action with its object name (tests find it by that), caption, hint, key and icon. A hint
// is "short|long": the tool tip and the status-bar text. The key shows in menus and tips.
QAction *MakeAction(QObject *parent, const char *objectName, const QString &text, const QString &hint = {},
                    const QKeySequence &key = {}, const QIcon &icon = {});
void ApplyHint(QAction *a, const QString &hint);
// Adds the action's key to its tool tip, as the platform names it ("Undo (Ctrl+Z)", "Strg+Z"
// in German).
void ShowKeyInTip(QAction *a);

// A 24 × 24 icon drawn by `draw` (anti-aliased, transparent background).
QIcon DrawnIcon(const std::function<void(QPainter &)> &draw, int size = 24);

}  // namespace tracora
