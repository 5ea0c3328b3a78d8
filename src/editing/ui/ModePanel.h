#pragma once
#include "editing/EditMode.h"

#include <QWidget>
#include <functional>
#include <map>

class QLabel;
class QToolButton;
class QAction;

namespace tracora {

// The mode buttons of the tool panel ("SB_Standard" … "SB_Rechteck"), one of them down at a
// time, and the key help below them ("KeyPanel"): what CTRL and SHIFT do, and while a track
// or zone is drawn what SPACE does with the bend mode "[n/5]".
class ModePanel : public QWidget {
    Q_OBJECT
public:
    // `keyOf` gives the hotkey letter of a mode (or a null QChar) for the tooltips.
    explicit ModePanel(std::function<QChar(EditMode)> keyOf, QWidget *parent = nullptr);

    // Shows the mode's button down (without signalling).
    void showMode(EditMode m);
    bool isDown(EditMode m) const;
    // The key help: shown in the drawing modes, with the bend label while drawing.
    void showKeys(EditMode m, bool moving, int bendMode, bool bending);
    // The CTRL and SHIFT labels: held keys green and their meaning bold; with CTRL held SHIFT
    // means "capture off", and during a coarse wheel drag CTRL means fine adjustment.
    void showModifiers(bool shift, bool ctrl, bool fineDrag);
    // The rectangle kind chosen in the rectangle button's menu.
    void setRectangleZone(bool zone);
    // The pad button shows a through-plated pad while new pads are vias.
    void setPadPlated(bool plated);
    void refreshTips();

signals:
    void modeChosen(EditMode m);
    void rectangleKindChosen(bool zone);

private:
    std::function<QChar(EditMode)> keyOf_;
    std::map<EditMode, QToolButton *> buttons_;
    QWidget *keyPanel_ = nullptr;
    QLabel *ctrlName_ = nullptr, *ctrlText_ = nullptr;
    QLabel *shiftName_ = nullptr, *shiftText_ = nullptr;
    QLabel *spaceName_ = nullptr;
    QLabel *spaceText_ = nullptr;
    QLabel *bendLabel_ = nullptr;
    QAction *rectTrack_ = nullptr;
    QAction *rectZone_ = nullptr;
};

}  // namespace tracora
