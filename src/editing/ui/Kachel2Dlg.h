#pragma once
#include "editing/Tiling.h"
#include "view/ColorTable.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace tracora {

class ObjectPreview;
class TMySpinEdit;
class ValueSpinEdit;

// "Tile / Arrange circular": the settings of the copies of the selection, the limits, the
// start point of the circle and a live preview. It reads the board, never changes it.
class TKachel2Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TKachel2Dlg(QWidget *parent = nullptr);

    // Opens on the selection of `board`: the limit, the pad list and the start point follow
    // it; values over the limit fall back to 1. The board must outlive the dialog's showing.
    void open(const Board &board, const TileValues &values, const ColorTable &colours, bool mil);
    TileValues values() const;
    int limit() const { return limit_; }

private:
    void enable();
    void countsChanged(QSpinBox *changed);
    void choosePad(int step);
    void refresh();

    const Board *board_ = nullptr;
    ColorTable colours_;
    int limit_ = 3000;
    std::vector<ObjectId> pads_;
    int padIndex_ = 0;
    bool filling_ = false;

    QRadioButton *tile_, *circle_;
    QGroupBox *tileBox_, *circleBox_;
    QWidget *tilePicture_, *circlePicture_;
    QSpinBox *columns_, *rows_, *count_;
    ValueSpinEdit *dx_, *dy_;
    TMySpinEdit *angle_, *radius_, *offsetX_, *offsetY_;
    QCheckBox *turn_;
    QLabel *maximum_, *range_, *padCount_, *startLabel_, *padLabel_, *xLabel_, *yLabel_;
    QPushButton *centre_;
    QToolButton *padMinus_, *padPlus_;
    ObjectPreview *preview_ = nullptr;
};

}  // namespace tracora
