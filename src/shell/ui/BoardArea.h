#pragma once
#include "model/EditingState.h"
#include "view/ColorTable.h"

#include <QWidget>

namespace tracora {

// Stand-in drawing area until the board view lands: the work area on the background.
class BoardArea : public QWidget {
    Q_OBJECT
public:
    BoardArea(EditingState &state, const ColorTable &colors, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    EditingState &state_;
    const ColorTable &colors_;
};

}  // namespace tracora
