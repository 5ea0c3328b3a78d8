#pragma once
#include "editing/Selector.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QTreeWidget;

namespace tracora {

class IniFile;
struct EditingState;
struct Project;

// The selector panel: the objects of one kind ("CB_Typ") on some layers ("CB_Layer"),
// grouped by a size ("CB_Sort") in a tree with one node per value and one child per object.
// Choosing nodes selects exactly their objects on the active board (a value node all of
// them). The list follows the board through refresh(); while the panel's choice is the
// board's selection it asks for blinking.
class TSelector : public QWidget {
    Q_OBJECT
public:
    TSelector(Project &project, const EditingState &state, QWidget *parent = nullptr);

    // The choices of the three lists, section "Selector" ("Typ", "Sortierung", "Layer").
    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

    const SelectorList &list() const { return list_; }

public slots:
    // The board, the unit or the selection may have changed: the tree is built afresh when
    // its contents differ, once the events of the change are through (refreshNow: at once).
    // A hidden panel waits until it is shown.
    void refresh();
    void refreshNow();

signals:
    // The panel changed the board's selection (the board is touched; repaint what shows it).
    void selectionChanged();
    // The panel's choice is (true) or stops being (false) the selection: blink it.
    void blinkingWanted(bool on);

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void fillSortList();
    void rebuild();
    void treeSelectionChanged();
    void setBlinking(bool on);
    bool choiceIsSelection() const;

    Project &project_;
    const EditingState &state_;
    QComboBox *kind_ = nullptr;
    QComboBox *sort_ = nullptr;
    QComboBox *layers_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QLabel *count_ = nullptr;
    SelectorList list_;
    std::vector<ObjectId> chosen_;  // what the panel selected on the board, sorted
    bool pending_ = false, dirty_ = true, blinking_ = false;
};

}  // namespace tracora
