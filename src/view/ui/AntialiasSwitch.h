#pragma once
#include <QCheckBox>

namespace tracora {

// The "Antialias" check box (CB_Antialias) choosing the drawing back end; toggled(bool)
// tells the owner to repaint with or without anti-aliasing.
class AntialiasSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit AntialiasSwitch(QWidget *parent = nullptr);
    void retranslate();
};

}  // namespace tracora
