#pragma once
#include "view/ColorTable.h"
#include "view/LayerRules.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QRadioButton;

namespace tracora {

class LayerVisibilityButton;

// Status-bar controls of the layers: one visibility button per layer (the label on the
// background colour, crossed out when hidden) and the active-layer buttons RB_K1 … RB_U.
// The bar only shows state and signals requests; the owner applies them with
// ToggleLayerVisible / SetActiveLayer and calls setLayerState again.
class LayerBar : public QWidget {
    Q_OBJECT
public:
    explicit LayerBar(QWidget *parent = nullptr);

    void setLayerState(const LayerState &s);
    void setColours(const ColorTable &c);
    // Re-reads the labels after a language change.
    void retranslate();

signals:
    // A visibility button of a layer other than the active one was clicked.
    void visibilityToggled(int layer, bool visible);
    // An active-layer button was chosen.
    void activeLayerChosen(int layer);

private:
    std::array<LayerVisibilityButton *, 7> visibility_{};
    std::array<QRadioButton *, 7> active_{};
    LayerState state_;
    ColorTable colours_;
    bool updating_ = false;
};

// Object name of the active-layer button of a layer ("RB_K1" … "RB_U") and of its
// visibility button ("SB_Sichtbar_K1" …).
QString activeLayerButtonName(int layer);
QString visibilityButtonName(int layer);

}  // namespace tracora
