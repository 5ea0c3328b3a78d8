#pragma once
#include "automation/AutoRouter.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tracora {

class ValueSpinEdit;

class IniFile;

// The autorouter's settings panel ("Autorouter"): track width, minimum distance, grid
// orientation, the resulting routing grid, the status line and the progress of a running
// search with its Cancel button. While a search runs it is the router's observer: it shows
// each step, keeps the window painting and stops the search on Cancel or Escape.
class TAutoRouter : public QWidget, public RouteObserver {
    Q_OBJECT
public:
    explicit TAutoRouter(QWidget *parent = nullptr);
    ~TAutoRouter() override;

    // Section "AutoRouter": "Width", "Abstand" (board units), "Raster".
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    AutoRouteSettings settings() const;
    void setSettings(const AutoRouteSettings &s);
    // The main window's grid (board units) and unit.
    void setMainGrid(double units);
    void setMil(bool mil);
    // Status line: one blank, then the text.
    void setStatus(const QString &text);
    QString status() const;

    bool step(int percent, const DRect &searchRect) override;
    bool cancelRequested() override;
    void started() override;
    void finished() override;

signals:
    // The search rectangle to show (board units); an empty rectangle hides it.
    void searchRectChanged(const QRectF &board);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void refreshPitch();
    void pump();

    ValueSpinEdit *width_, *distance_;
    QCheckBox *raster_;
    QLabel *pitchLabel_, *status_;
    QProgressBar *progress_;
    QPushButton *cancel_;
    AutoRouteSettings current_;  // board units; the fields show them in mm or mil
    double mainGrid_ = 12700;
    bool mil_ = false;
    bool running_ = false, cancel_requested_ = false;
    qint64 lastPump_ = 0;
};

}  // namespace tracora
