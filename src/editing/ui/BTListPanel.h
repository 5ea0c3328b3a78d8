#pragma once
#include "model/ComponentList.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

namespace tracora {

class IniFile;
class TBT_ExportDlg;
struct EditingState;
struct Project;

// The component list: one row per component of the active board (number, ID, value, side,
// rotation, package, comment) in the list order of ComponentRowBefore. Choosing a row selects
// exactly that component on the board; the list follows the board when the selection is one
// whole component. ID, value and comment are edited in place, each edit one undo step; a
// double click asks for the component dialog; "Export..." opens the component data export.
class TBTList : public QWidget {
    Q_OBJECT
public:
    TBTList(Project &project, EditingState &state, QWidget *parent = nullptr);
    ~TBTList() override;

    // Column widths (section "BTList", W0 to W6; negative: hidden) and the export's section.
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    // Rebuilds the rows from the active board now (when they differ, the grid is filled
    // afresh) and shows the row of the component the selection is, if any.
    void RefreshComponentList();
    // Makes the row of component n current without touching the board (no row for 0).
    void ShowComponentRow(uint16_t n);
    const std::vector<ComponentRow> &rows() const { return rows_; }
    // The component of the current row, 0 for none.
    uint16_t currentComponent() const;
    // The width the shown columns need, with the grid's frame.
    int GetOptBreite() const;
    std::array<int, ComponentColumns> columnWidths() const { return widths_; }

    TBT_ExportDlg &exportDialog();
    // Runs a change of the board as one undo step (the main window's, so the history and the
    // view follow); answers whether it was kept. Without it the panel keeps the step itself.
    std::function<bool(const std::function<bool(Board &)> &)> runCommand;
    // Whether positions are measured from the user's origin ("CAM_Nullpunkt").
    std::function<bool()> useOrigin;
    // Shows the export dialog (tests replace it).
    std::function<void(TBT_ExportDlg &)> showExport;

public slots:
    // The board, another board or the selection changed: rebuilt once the events of the
    // change are through; a hidden panel waits until it is shown.
    void refresh();
    void openExport();

signals:
    // A row was chosen: the board's selection changed.
    void selectionChanged();
    // A row was double-clicked: open the component dialog for component n.
    void componentActivated(quint16 n);
    // SB_BreiteAnpassen: the panel wants this width.
    void fitWidthRequested(int width);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void fillGrid();
    void followSelection();
    void rowChosen(int row);
    void cellEdited(QTableWidgetItem *item);
    void applyColumnWidths();
    void columnBoxToggled(int column, bool on);
    void updateFitButton();
    bool runOnBoard(const std::function<bool(Board &)> &command);

    Project &project_;
    EditingState &state_;
    std::vector<ComponentRow> rows_;
    uint64_t builtSerial_ = 0, builtRevision_ = 0;
    std::array<int, ComponentColumns> widths_{24, 46, 46, 34, 40, 62, 70};
    bool filling_ = false, pending_ = false, dirty_ = true;
    bool gridEdited_ = false;  // a cell holds what the user typed, not what the rows say

    QTableWidget *grid_ = nullptr;
    QCheckBox *columnBoxes_[ComponentColumns] = {};
    QToolButton *fit_ = nullptr;
    QPushButton *export_ = nullptr;
    TBT_ExportDlg *exportDialog_ = nullptr;
};

}  // namespace tracora
