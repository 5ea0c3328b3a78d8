#pragma once
#include "automation/Drc.h"
#include "base/IniFile.h"
#include "view/DrawContext.h"

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <atomic>
#include <functional>
#include <future>
#include <memory>

class QCheckBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace tracora {

class ValueSpinEdit;

// The glyph of TB_DRC.
QIcon IconDrc();

// The design rule check panel: the rules, "Complete..." and "Window...", the progress and the
// list of findings. The check runs on a worker thread over a copy of the active board, so the
// window stays live and the board cannot change under it; Escape or Cancel stops it and keeps
// what was found so far. Entries hold rectangles and outlines only.
class TDRC_Dlg : public QWidget {
    Q_OBJECT
public:
    TDRC_Dlg(Project &project, const IniFile &ini, QWidget *parent = nullptr);
    ~TDRC_Dlg() override;

    DrcSettings settings() const;
    void writeSettings(IniFile &ini) const;
    // Follows the main unit: the length fields show mm or mil.
    void setMil(bool mil);

    // Another board became active, or the panel was toggled: a running check stops, the list
    // is cleared.
    void retarget();

    // Set by the main window: the visible part of the work area (board units) for "Window...",
    // and the layer colours of the list squares.
    std::function<DRect()> visibleArea;
    std::function<QColor(int layer)> layerColour;
    std::function<QColor()> backgroundColour;

    void runComplete();
    void runWindow();
    void cancel();
    bool running() const { return future_.valid(); }
    // Blocks until a running check has ended (tests, shut-down).
    void waitForRun();

    const std::vector<DrcEntry> &entries() const { return entries_; }
    // The markers of the selected entries, for the board drawing; nullptr when none.
    std::shared_ptr<const std::vector<HatchMarker>> selectedMarkers() const;

signals:
    void markersChanged();
    void zoomRequested(const DRect &marker);
    void closeRequested();
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(const DRect &area);
    void poll();
    void finish();
    void showEntries();
    void clearList();
    void refreshButtons();

    Project &project_;
    struct RuleRow {
        QCheckBox *box = nullptr;
        ValueSpinEdit *edit = nullptr;
        DrcRule DrcSettings::*rule = nullptr;
    };
    std::vector<RuleRow> rules_;
    struct SwitchRow {
        QCheckBox *box = nullptr;
        bool DrcSettings::*flag = nullptr;
    };
    std::vector<SwitchRow> switches_;
    QPushButton *complete_ = nullptr, *window_ = nullptr, *selectAll_ = nullptr, *cancel_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QListWidget *list_ = nullptr;
    QTimer *poll_ = nullptr;

    std::vector<DrcEntry> entries_;
    std::future<DrcResult> future_;
    std::atomic<bool> abort_{false};
    std::atomic<size_t> index_{0}, count_{0};
};

}  // namespace tracora
