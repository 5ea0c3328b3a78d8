/*
 * Shows a modal progress window for a milling run: one line per step in kMillingSteps with a
 * blinking marker on the current one, a percentage bar and a Cancel button. The milling code calls
 * report() with its step, pass and fraction done. report() moves the bold text and marker when the
 * step changes, puts the pass into the title, advances the bar and processes pending events so
 * Cancel can be clicked and the window repaints. Every report() after Cancel returns false; the
 * window itself does not end the run.
 */
#include "automation/ui/MillingProgress.h"

#include "automation/Texts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace tracora {

MillingProgressWindow::MillingProgressWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UmrissProgress"));
    setWindowTitle(kMillingProgressTitle.str());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    for (size_t k = 0; k < kMillingSteps.size(); ++k) {
        // The labels get no parent here; adding the grid to the dialog's layout hands them to the
        // dialog.
        markers_[k] = new QLabel;
        markers_[k]->setFixedWidth(16);
        steps_[k] = new QLabel(kMillingSteps[k].str());
        steps_[k]->setObjectName(QStringLiteral("L_Schritt%1").arg(k + 1));
        grid->addWidget(markers_[k], int(k), 0);
        grid->addWidget(steps_[k], int(k), 1);
    }
    layout->addLayout(grid);
    bar_ = new QProgressBar;
    bar_->setObjectName(QStringLiteral("PB_Fortschritt"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setMinimumWidth(280);
    layout->addWidget(bar_);
    cancel_ = new QPushButton(kMillingCancel.str());
    cancel_->setObjectName(QStringLiteral("B_Abbrechen"));
    layout->addWidget(cancel_, 0, Qt::AlignCenter);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        // Disabled after one click, since the flag is only read by the next report().
        cancel_->setEnabled(false);
    });
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setInterval(500);
    connect(blinkTimer_, &QTimer::timeout, this, &MillingProgressWindow::blink);
    blinkTimer_->start();
}

void MillingProgressWindow::blink()
{
    markerOn_ = !markerOn_;
    // Before the first report() no step is active, and the timer only flips markerOn_.
    if (active_ >= 0) markers_[size_t(active_)]->setText(markerOn_ ? QStringLiteral("▶") : QString());
}

bool MillingProgressWindow::report(MillingStep step, int pass, int passes, double done)
{
    const int s = int(step);
    // On a step change, the previous step loses its marker and bold text, and the new step gains
    // both with its marker starting visible.
    if (s != active_) {
        if (active_ >= 0) {
            markers_[size_t(active_)]->clear();
            QFont f = steps_[size_t(active_)]->font();
            f.setBold(false);
            steps_[size_t(active_)]->setFont(f);
        }
        active_ = s;
        markerOn_ = true;
        markers_[size_t(s)]->setText(QStringLiteral("▶"));
        QFont f = steps_[size_t(s)]->font();
        f.setBold(true);
        steps_[size_t(s)]->setFont(f);
    }
    // " (k/n)" with more than one pass; the sorting belongs to no pass.
    QString title = kMillingProgressTitle.str();
    if (passes > 1 && step != MillingStep::SortOutlines)
        title += QStringLiteral(" (%1/%2)").arg(pass + 1).arg(passes);
    // Sets the title only when it has changed, instead of on every report.
    if (windowTitle() != title) setWindowTitle(title);
    // done is a fraction: 0.456 gives floor(45.6) = 45, and values outside 0 … 1 are clamped.
    const int p = std::clamp(int(std::floor(done * 100)), 0, 100);
    // The bar only moves forward: once it shows 45, a later 0.40 leaves it at 45.
    if (p > percent_) {
        percent_ = p;
        bar_->setValue(p);
    }
    // Runs pending events here so the Cancel click, the blink timer and repaints are handled while
    // the caller's loop is busy.
    QCoreApplication::processEvents();
    return !cancelled_;
}

}  // namespace tracora
