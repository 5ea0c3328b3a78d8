#pragma once
#include "view/ColorTable.h"

#include <QDialog>

namespace tracora {

// The layer information: which layers a through-hole and an SMD component use on either side,
// and the layer stack, drawn in the colours it is made with.
class TLayerInfo : public QDialog {
    Q_OBJECT
public:
    explicit TLayerInfo(const ColorTable &colours, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ColorTable colours_;
};

}  // namespace tracora
