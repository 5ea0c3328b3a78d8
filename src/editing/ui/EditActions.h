#pragma once
#include "base/ui/WindowPrompts.h"
#include "editing/EditController.h"
#include "editing/Tiling.h"
#include "editing/ui/ToolFields.h"

#include <QMap>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QToolBar;
class QWidget;

namespace tracora {

class BoardView;
class BoardRenderer;
class GroundPlanePanel;
class ModePanel;
class UndoActions;
class TBezWertDlg;
class TBTWizardDlg;
class ViewToolHost;

// The edit side of the main window: the pointer state machine with its tools, undo and redo,
// the origin commands and the value fields that edit the selection. The drawing area's events
// reach the tools through here.
class EditActions : public QObject {
    Q_OBJECT
public:
    EditActions(QWidget *window, BoardView &view, BoardRenderer &renderer, Project &project, EditingState &state,
                const MessageFn &message);
    ~EditActions() override;

    EditController &controller() { return *controller_; }
    UndoActions &undo() { return *undo_; }
    ViewToolHost &host() { return *host_; }

    // "&Bearbeiten": Undo and Redo.
    QMenu *createEditMenu(QWidget *parent);
    // "Koordinatenursprung": top left, bottom left, at the pointer.
    QMenu *createOriginMenu(QWidget *parent);
    // The ground-plane panel's clearance field edits the selection in sessions; its cutout
    // buttons choose the Zone or Rectangle mode for cutouts.
    void attachPlanePanel(GroundPlanePanel &panel);
    // The mode buttons and key help of the tool panel; `keyOf` gives a mode's hotkey.
    ModePanel *createModePanel(QWidget *parent, std::function<QChar(EditMode)> keyOf);
    // The letter keys of the modes (not with CTRL or ALT).
    void setHotkeys(std::function<std::optional<EditMode>(QChar)> modeOfKey) { modeOfKey_ = std::move(modeOfKey); }
    void setMode(EditMode m);
    // The value fields of the tool panel (sizes of new objects).
    ToolFields *createToolFields(QWidget *parent);
    // Shows the current values (after a change of unit or of the values elsewhere).
    void refreshFields();

    // The key table's view of the edit side (the window adds focus, photo view and hotkeys).
    KeySituation keySituation() const;
    // Carries out the edit side of a decided key (origin, tool keys, arrows, DELETE, layers,
    // F12, ESC, mode letters); false when the command is not the edit side's.
    bool runKey(const KeyDecision &d, const KeyEvent &e);
    // The CTRL and SHIFT labels of the key help follow the keys held.
    void showModifiers(bool shift, bool ctrl);
    // The tool sees the pointer where it is, so its preview follows a change made by a key.
    void feedPointer();
    // The tool panel's fields show the values of the selection (and return to the mode
    // defaults when nothing of their kind is selected).
    void showSelectionValues();
    // Whether component labels turned upside down by Rotate turn back ("BezWertFlip").
    void setLabelsReadable(std::function<bool()> on) { labelsReadable_ = std::move(on); }
    // Whether the Test mode's net blinks ("BlinkTest").
    void setBlinkTest(std::function<bool()> on) { blinkTest_ = std::move(on); }
    // Asks for the user's rotation angle (tests answer it); nothing on Cancel.
    void setAskAngle(std::function<std::optional<double>(double current)> ask) { askAngle_ = std::move(ask); }
    // Asks for the name of the selection (tests answer it); false on Cancel.
    void setAskName(std::function<bool(QString &)> ask) { askName_ = std::move(ask); }
    // "BezSichtbarDefault" and "WertSichtbarDefault": the component dialog stores its
    // visibility boxes there on OK.
    void setStoreLabelDefaults(std::function<void(bool id, bool value)> store) { storeLabelDefaults_ = std::move(store); }
    // The component dialog (tests answer its questions and drive it before it is shown).
    TBezWertDlg &componentDialog();
    // "Bauteil...": the component of `under` (or of the selection), created after a question
    // when there is none; the whole run is one undo step, and nothing stays unless it ends
    // with OK or by dissolving.
    void editComponent(ObjectId under);
    // The component dialog after a macro was dropped as a component: the drop is the undo
    // step; Cancel leaves the component as dropped. The boxes start at the given visibility.
    void editDroppedComponent(bool idVisible, bool valueVisible);
    // "Bauteil-Assistent...": the footprint wizard; on OK its pads replace the clipboard and
    // Paste placement drops them.
    QAction *wizardAction();
    TBTWizardDlg &wizardDialog();
    void runFootprintWizard();
    // The context menu of the drawing area, as it shows for the object `under` the pointer.
    QMenu *contextMenu() const { return context_; }
    void prepareContextMenu(ObjectId under);
    // "&Funktionen": "Remove connections" (before the tool bar buttons).
    QMenu *createFunctionsMenu(QWidget *parent);
    // The selection's buttons of the main tool bar (after the Edit menu exists).
    void addToolButtons(QToolBar *bar);
    // Enables the commands as the selection, the mode and the clipboard allow.
    void refreshCommands();
    // Ends what a tool is doing before something else changes the board (another board,
    // loading, undo).
    void abandonGesture();
    // A command from outside the Edit menu (a macro dropped on the board) as one undo step;
    // when it answers false everything it changed is put back.
    bool runOrRevert(const std::function<bool(Board &)> &command);

signals:
    // The board changed (edit, undo, redo): refresh what shows it.
    void boardChanged();
    // The undo or redo list changed.
    void historyChanged();
    void helpText(const QString &text);

private:
    void originAtPointer(bool ctrl);
    void originMoved(bool moved);
    void modeShown(EditMode m);
    void showKeys();

    void resetSolderMask();
    void toggleVia();
    void applyToolField(ToolFields::Field f);
    void applyToSelectedPads(const std::function<bool(Board &)> &change);
    void runCommand(const std::function<bool(Board &)> &command);
    void paste();
    void addTransformItems(QMenu *m);
    QMenu *createAngleMenu(QWidget *parent);
    std::optional<double> askAngleDialog(double current);
    void createContextMenu();
    void nameSelection();
    void removeConnections();
    // "Tile / Arrange circular": the dialog, then the copies and the group as one undo step.
    void tileSelection();
    bool askNameDialog(QString &text);

    BoardView &view_;
    BoardRenderer &renderer_;
    TileValues tileValues_;  // the tiling dialog's values, kept between uses
    const MessageFn &message_;  // the window's, so tests can answer
    Project &project_;
    EditingState &state_;
    ViewToolHost *host_ = nullptr;
    UndoActions *undo_ = nullptr;
    std::unique_ptr<EditController> controller_;
    ModePanel *modePanel_ = nullptr;
    ToolFields *toolFields_ = nullptr;
    GroundPlanePanel *planePanel_ = nullptr;
    std::function<std::optional<EditMode>(QChar)> modeOfKey_;
    int32_t userClearance_ = kDefaultClearance;  // the clearance last shown as the user's own
    std::function<bool()> labelsReadable_;
    std::function<bool()> blinkTest_;
    EditMode shownMode_ = EditMode::Standard;
    std::function<std::optional<double>(double)> askAngle_;
    std::function<bool(QString &)> askName_;
    std::function<void(bool, bool)> storeLabelDefaults_;
    TBezWertDlg *componentDialog_ = nullptr;
    TBTWizardDlg *wizardDialog_ = nullptr;
    QAction *wizardAction_ = nullptr;
    ObjectId menuUnder_ = ObjectId::None;
    QMap<QString, QAction *> commands_;  // by object name
    QMenu *context_ = nullptr;
    QMenu *angleMenu_ = nullptr;
    QAction *selectByName_ = nullptr;
};

}  // namespace tracora
