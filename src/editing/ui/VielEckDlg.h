#pragma once
#include "editing/SpecialShapes.h"
#include "view/ColorTable.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tracora {

class ObjectPreview;
class TMySpinEdit;
class ValueSpinEdit;

// The special-shape dialog: polygon, spiral and frame pages with a live preview. OK refuses a
// shape larger than the work area and otherwise closes with a suggested zoom that fits the
// shape into the view.
class TVielEckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVielEckDlg(QWidget *parent = nullptr);

    void setValues(const ShapeValues &v);
    ShapeValues values() const;

    // What the shape is made for: the active layer, the clearance of new objects, the colours
    // of the preview, the work area W × H (board units), the view's client size, the unit.
    struct Setting {
        int layer = 1;
        int32_t clearance = 0;
        ColorTable colours;
        int32_t workWidth = 1600000, workHeight = 1000000;
        QSize client{800, 600};
        bool mil = false;
    };
    void setSetting(const Setting &s);

    // Pixels per board unit that fit the accepted shape into the view less 20 pixels.
    double suggestedZoom() const { return suggestedZoom_; }
    // How the size refusal is shown (a message box unless replaced).
    std::function<void(const QString &)> refuse;

public slots:
    void accept() override;

private:
    void refresh();
    void roundTurns();

    Setting setting_;
    double suggestedZoom_ = 0;
    bool filling_ = false;
    QTabWidget *pages_ = nullptr;
    ValueSpinEdit *radius_, *lineWidth_, *spiralStart_, *spiralDistance_, *spiralWidth_, *frameWidth_, *frameHeight_;
    QSpinBox *corners_, *columns_, *rows_;
    TMySpinEdit *angleOffset_, *turns_;
    QCheckBox *rays_, *filled_;
    QRadioButton *round_, *square_;
    QLabel *diameter_;
    QComboBox *columnChars_, *columnBands_, *rowChars_, *rowBands_;
    ObjectPreview *preview_ = nullptr;
};

}  // namespace tracora
