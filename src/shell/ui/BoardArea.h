#pragma once
#include "model/EditingState.h"

#include <QWidget>

namespace tracora {

// Stand-in drawing area until the board view lands: the work area on the background.
class BoardArea : public QWidget {
    Q_OBJECT
public:
    BoardArea(EditingState &state, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    EditingState &state_;
};

}  // namespace tracora
