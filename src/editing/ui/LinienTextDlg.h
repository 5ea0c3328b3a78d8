#pragma once
#include "editing/TextEditing.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tracora {

class TMySpinEdit;

// The text dialog: string, height, stroke class, style, angle, mirroring and the running
// number of a TEXT. It edits a TextDialogValues; the text tool and the double-click edit
// decide what the values do.
class TLinienText_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TLinienText_Dlg(QWidget *parent = nullptr);

    void setValues(const TextDialogValues &v);
    TextDialogValues values() const;
    // The option "SchrifthoeheBegrenzen": leaving the height field (and OK) raises the
    // height to the least one that keeps the strokes 0.15 mm wide.
    void setHeightLimit(bool on) { limit_ = on; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void limitHeight();

    QLineEdit *text_;
    TMySpinEdit *height_;
    QRadioButton *thin_, *normal_, *bold_;
    QRadioButton *narrow_, *styleNormal_, *wide_;
    QSpinBox *angle_;
    QCheckBox *horz_, *vert_, *addNumber_;
    QSpinBox *start_;
    bool limit_ = false;
};

}  // namespace tracora
