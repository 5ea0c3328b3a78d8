#pragma once
#include "automation/MillingSettings.h"

#include <QDialog>
#include <QTreeWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace tracora {

// The job list LB_Jobs: one line per job (Pen, Job, Side), reordered by dragging a line onto
// another. The pen of a line is its identity (column 0).
class MillingJobList : public QTreeWidget {
    Q_OBJECT
public:
    explicit MillingJobList(QWidget *parent = nullptr);
    void setLines(const std::vector<MillingJobLine> &lines);
    std::vector<int> pens() const;
    // Moves line `from` to position `to` (both rows), as a drop does.
    void moveLine(int from, int to);
    // The current line dropped at a point of the viewport: it takes the place of the line
    // there. Public so that a test can drop without a drag of the platform.
    void dropEvent(QDropEvent *e) override;

signals:
    void reordered();

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
};

// "Isolation milling (HPGL, *.plt)": collects the milling settings and orders the jobs. Every
// change rebuilds the enabling and the job list; OK needs at least one job. The dialog knows
// the board only through the two functions given in prepare().
class TUmrissDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUmrissDlg(QWidget *parent = nullptr);

    // Section "Fraesen".
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    // Before each showing: what the board allows, the job list it gives, and the board's tab
    // name for the title when the project has more than one board (else empty).
    void prepare(std::function<MillingAvailability(const MillingSettings &)> availability, MillingJobPlanner planner,
                 const QString &boardName);

    // After the dialog closed: the functions of prepare() are dropped, so that nothing can
    // reach a board that may go away.
    void release();

    // The settings as the controls show them, the job order included.
    MillingSettings settings() const;
    MillingJobList *jobList() const { return jobs_; }

private:
    void build();
    void applySettings(const MillingSettings &s);
    void refresh();

    MillingSettings stored_;  // the kept part between runs
    std::vector<int> order_;
    std::function<MillingAvailability(const MillingSettings &)> availability_;
    MillingJobPlanner planner_;
    bool refreshing_ = false;

    std::array<QCheckBox *, 2> layer_{}, punch_{};
    std::array<QComboBox *, 2> mirror_{};
    QDoubleSpinBox *width_ = nullptr, *holeWidth_ = nullptr, *distance_ = nullptr;
    QSpinBox *passes_ = nullptr, *overlap_ = nullptr;
    QComboBox *texts_ = nullptr, *selectedTexts_ = nullptr;
    QCheckBox *onlySelected_ = nullptr;
    QStackedWidget *drillStack_ = nullptr, *outlineStack_ = nullptr;
    QComboBox *drillSide_ = nullptr, *outlineSide_ = nullptr, *scale_ = nullptr;
    std::array<QRadioButton *, 3> drillMode_{};
    QCheckBox *minimumFeed_ = nullptr, *jobListFile_ = nullptr, *separate_ = nullptr, *everyFile_ = nullptr;
    std::array<QCheckBox *, 8> reference_{};
    MillingJobList *jobs_ = nullptr;
    QPushButton *ok_ = nullptr;
};

}  // namespace tracora
