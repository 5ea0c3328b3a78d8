#pragma once
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/GridCode.h"

#include <QDialog>
#include <QObject>
#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace tracora {

class BoardView;

// The grid menu (RasterPopup) with its button SB_Raster and the grid keys 1 … 9. Hotkeys and
// user grids live in the view options. The owner adds the menu and the button and passes its
// key presses to handleKey().
class GridMenu : public QObject {
    Q_OBJECT
public:
    GridMenu(BoardView &view, Project &project, EditingState &state, QWidget *dialogParent);

    QMenu *menu() const { return menu_; }
    QToolButton *createButton(QWidget *parent);  // SB_Raster, opens the grid menu

    // SetGrid: stores the grid of the active board and shows it on the button.
    void setGrid(double units);
    // Keys 1 … 9 select the hotkey grids. Returns true when the key was taken.
    bool handleKey(int key, Qt::KeyboardModifiers m);

    // The hotkey grids and user grids live in the view options.
    const std::array<int, 9> &hotkeys() const;
    // User grids in menu order (ascending value); codes that do not decode are dropped.
    const std::vector<int> &userGrids() const;
    void setUserGrids(const std::vector<int> &codes);
    // Adds a user grid (or finds the same value) and selects it.
    void addUserGrid(int code);
    void removeUserGrid(int index);

    // Captions follow the unit; call after SetUnit.
    void refreshCaptions();

signals:
    void gridChanged(double units);  // also for the autorouter dialog
    void viewOptionsChanged();  // grid type, marking or visibility

private:
    void rebuild();
    QAction *gridAction(QMenu *m, int code, int index);

    BoardView &view_;
    Project &project_;
    EditingState &state_;
    QWidget *dialogParent_;
    QMenu *menu_ = nullptr;
    QList<QToolButton *> buttons_;
};

// "Eigenes Raster definieren...": a value with mm, µm or mil; refuses values outside
// 0.001 … 10 mm and stays open.
class GridDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridDialog(QWidget *parent = nullptr);
    void setCode(int code);
    std::optional<int> code() const;
    // Why the value is refused, or an empty text when it is accepted.
    QString problem() const;
    void accept() override;

private:
    QLineEdit *value_ = nullptr;
    QComboBox *unit_ = nullptr;
};

// Nine rows "1" … "9" with the assigned grid and a button "Ändern...".
class GridHotkeyDialog : public QDialog {
    Q_OBJECT
public:
    GridHotkeyDialog(const std::array<int, 9> &codes, bool mil, QWidget *parent = nullptr);
    const std::array<int, 9> &codes() const { return codes_; }

private:
    void showRow(int row);
    std::array<int, 9> codes_;
    std::array<QLabel *, 9> labels_{};
    bool mil_;
};

}  // namespace tracora
