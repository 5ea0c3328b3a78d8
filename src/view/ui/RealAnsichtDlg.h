#pragma once
#include "view/PhotoView.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tracora {

class IniFile;

// The photo view bar: side, silkscreen, see-through, board colour and finish. The main window
// docks it in the tool column while the photo view is on. Every change of a control is
// reported with `changed`; `SB_Close` asks to leave the photo view.
class TRealAnsichtDlg : public QWidget {
    Q_OBJECT
public:
    explicit TRealAnsichtDlg(QWidget *parent = nullptr);

    // Section "RealAnsicht": "Best", "XRay", "PL_Color", "LS_Color". The side is not kept.
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    PhotoSettings settings() const;
    void setSettings(const PhotoSettings &s);
    // F7 / F8: the other side.
    void toggleSide();

signals:
    void changed();
    void closeRequested();

private:
    QRadioButton *top_, *bottom_;
    QCheckBox *silkscreen_, *xray_;
    QComboBox *board_, *finish_;
    bool loading_ = false;
};

}  // namespace tracora
