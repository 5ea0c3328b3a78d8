#pragma once
#include "automation/Milling.h"

#include <QDialog>
#include <QElapsedTimer>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tracora {

// The progress window "Isolation outlines": the six steps, the active one marked by a
// blinking arrow, a bar that moves in steps of at least 1 % and a Cancel button. The
// computation runs on the window's thread and reports through report(), which keeps the
// window answering (the button, the blinking) and tells the computation whether to go on.
class MillingProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit MillingProgressWindow(QWidget *parent = nullptr);

    // Step `step` of pass `pass` (from 0) of `passes`, `done` of the whole run (0 … 1).
    // False once Cancel was pressed.
    bool report(MillingStep step, int pass, int passes, double done);
    bool cancelled() const { return cancelled_; }
    int percent() const { return percent_; }

private:
    void blink();

    std::array<QLabel *, 6> markers_{};
    std::array<QLabel *, 6> steps_{};
    QProgressBar *bar_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer *blinkTimer_ = nullptr;
    int active_ = -1;
    int percent_ = -1;
    bool markerOn_ = true;
    bool cancelled_ = false;
};

}  // namespace tracora
