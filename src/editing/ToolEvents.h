#pragma once
#include "base/DPoint.h"

#include <QPointF>
#include <QString>

namespace tracora {

// Keys held with an event.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Modifiers &) const = default;
};

enum class PointerButton { None, Left, Right, Middle };

// A pointer event of the drawing area, free of any widget: where it happened on the board
// (unsnapped) and in view pixels, which button changed and which are held.
struct PointerEvent {
    enum class Type { Press, Move, Release, DoubleClick };
    Type type = Type::Move;
    DPoint board;
    QPointF pixel;
    PointerButton button = PointerButton::None;  // the button pressed or released
    bool leftHeld = false, rightHeld = false;     // buttons held after the event
    Modifiers modifiers;

    bool isPress(PointerButton b) const { return type == Type::Press && button == b; }
    bool isRelease(PointerButton b) const { return type == Type::Release && button == b; }
};

// A key of the keyboard; `key` takes the values of Qt::Key.
struct KeyEvent {
    enum class Type { Press, Release };
    Type type = Type::Press;
    int key = 0;
    QString text;
    Modifiers modifiers;
    bool autoRepeat = false;
};

}  // namespace tracora
