#pragma once
#include "editing/FootprintWizard.h"
#include "view/ColorTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;
class QToolButton;

namespace tracora {

class ObjectPreview;
class ValueSpinEdit;

// The footprint wizard: an arrangement of pads (single or dual row, square, single or dual
// ring), round or SMD pads, their sizes, counts and distances, the total, a sketch of the
// arrangement and a preview of the pads it makes. The values stay between uses.
class TBTWizardDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBTWizardDlg(QWidget *parent = nullptr);

    void setValues(const WizardValues &v);
    WizardValues values() const;

    // What the pads are made for: the active layer, the preview's colours, the unit (mil or mm).
    struct Setting {
        int layer = 1;
        ColorTable colours;
        bool mil = false;
    };
    void setSetting(const Setting &s);

    // The pads of the values shown, on the setting's layer.
    ObjectList pads() const;

private:
    void refresh();
    void applyDefaults();

    Setting setting_;
    bool filling_ = false;
    QComboBox *arrangement_ = nullptr;
    QToolButton *round_ = nullptr, *smd_ = nullptr;
    ValueSpinEdit *padDiameter_, *drill_, *smdWidth_, *smdHeight_, *pitch_, *rowDistance_, *columnDistance_;
    QSpinBox *count_, *columnCount_;
    QLabel *countLabel_, *pitchLabel_, *rowDistanceLabel_, *total_, *sketch_;
    ObjectPreview *preview_ = nullptr;
};

// The sketch of an arrangement: its pads with the distances d, X and Y marked.
QPixmap WizardSketch(int arrangement, QSize size);

}  // namespace tracora
