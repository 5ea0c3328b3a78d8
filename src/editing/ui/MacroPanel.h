#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "model/MacroPreview.h"
#include "view/ColorTable.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tracora {

class BoardView;
class EditActions;
class MacroPreviewView;
struct MacroTreeNode;

// The macro panel ("P_Makro") beside the drawing area: the library tree of the macro root
// folder, the preview of the chosen macro, its side, rotation, through-pad switch, "als
// Bauteil" and description lines, saving, deleting and renaming macros, and dragging the
// macro from the preview or the tree onto the board.
class MacroPanel : public QWidget {
    Q_OBJECT
public:
    MacroPanel(EditActions &edit, BoardView &view, Project &project, EditingState &state, const MessageFn &message,
               QWidget *parent = nullptr);
    ~MacroPanel() override;

    void setColours(const ColorTable &c);
    // "BezWertFlip": labels turned upside down by a rotation turn back.
    void setLabelsReadable(std::function<bool()> on) { labelsReadable_ = std::move(on); }
    // "BezSichtbarDefault" and "WertSichtbarDefault": visibility of new ID and value texts.
    void setLabelDefaults(std::function<bool()> id, std::function<bool()> value)
    {
        idVisible_ = std::move(id);
        valueVisible_ = std::move(value);
    }
    // The save dialog (tests answer it): a path, or empty on Cancel.
    void setAskSavePath(std::function<QString(const QString &folder)> ask) { askSavePath_ = std::move(ask); }

    // LoadMacroTree: fills the tree from the folder (the help line says so meanwhile).
    void loadTree(const QString &root);
    // Selects the node whose path, lower case and without extension, is `key` ("MakroOrdner").
    void reselect(const QString &key);
    // The path of the selected node, lower case and without extension.
    QString selectedKey() const;
    bool asComponent() const;
    void setAsComponent(bool on);
    // Height of the library tree ("MakroHoehe").
    int treeHeight() const;
    void setTreeHeight(int h);

    // "als &Makro speichern..." (also the panel's save button).
    QAction *saveAction() const { return saveAction_; }
    void saveAsMacro();
    // Writes a changed macro back (before the program ends).
    void finish();

    const MacroPreview &preview() const { return preview_; }
    QTreeWidget *tree() const { return tree_; }

    // The component dialog for the macro's ID and value texts and placement data (double click
    // on the preview or on a macro in the tree); OK writes the macro file.
    void editComponentData();

    // The drop onto the board at the board point `at` (already snapped); public for tests.
    bool dropAt(DPoint at);
    // What dragging over the board shows at the board point (snapped here).
    void dragOver(DPoint pointer);
    void dragLeft();

signals:
    void helpText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void fillItem(QTreeWidgetItem *item, const MacroTreeNode &node);
    void selectionChanged();
    void loadMacro(const QString &path);
    void itemRenamed(QTreeWidgetItem *item);
    void deleteMacro();
    void toggleSide();
    void rotate();
    void refreshPreview();
    void showSide();
    QString folderOfSelection() const;
    QTreeWidgetItem *findItem(const QString &path) const;
    GridSnap gridSnap() const;
    void warn(const QString &text);

    EditActions &edit_;
    BoardView &view_;
    Project &project_;
    EditingState &state_;
    const MessageFn &message_;
    MacroPreview preview_;
    QString root_;
    QTreeWidget *tree_ = nullptr;
    QSplitter *split_ = nullptr;
    MacroPreviewView *previewView_ = nullptr;
    QToolButton *save_ = nullptr, *delete_ = nullptr, *side_ = nullptr, *rotate_ = nullptr, *via_ = nullptr;
    QCheckBox *asComponent_ = nullptr;
    QLineEdit *line1_ = nullptr, *line2_ = nullptr;
    QAction *saveAction_ = nullptr;
    std::function<bool()> labelsReadable_;
    std::function<bool()> idVisible_, valueVisible_;
    std::function<QString(const QString &)> askSavePath_;
    bool filling_ = false;
    std::optional<DPoint> lastDrag_;
    QObject *viewport_ = nullptr;
};

}  // namespace tracora
