/*
 * Wires the editor's menus, context menu, toolbar, tool panels, key commands and dialogs to an
 * EditController, which drives the tools through a ViewToolHost. Most commands pass through
 * runCommand: the current gesture is abandoned, a Transaction wraps the board change, and the
 * commit gives an undo step only when something changed. Then the view refreshes and boardChanged
 * and historyChanged fire, which in turn run refreshCommands to enable actions and push the
 * selection's values to the tool fields and ground plane panel. Actions are kept by object name in
 * commands_, and the context menu, toolbar and enabling all look them up there. Field and
 * clearance edits use the controller's field sessions instead, so one typing session or drag is
 * one undo step.
 */
#include "editing/ui/EditActions.h"

#include "automation/Connections.h"
#include "automation/NetTrace.h"
#include "editing/ClearanceCommands.h"
#include "editing/KeyCommands.h"
#include "editing/ToolValues.h"
#include "view/LayerRules.h"
#include "view/ui/ValueSpinEdit.h"
#include "editing/OriginCommands.h"
#include "base/ui/ActionHelpers.h"
#include "editing/Clipboard.h"
#include "editing/Selection.h"
#include "editing/SelectionCommands.h"
#include "editing/SolderMaskCommands.h"
#include "editing/TransformCommands.h"
#include "model/Undo.h"
#include "editing/Texts.h"
#include "editing/ui/BezWertDlg.h"
#include "editing/ui/BTWizardDlg.h"
#include "editing/ui/Kachel2Dlg.h"
#include "model/Component.h"
#include "editing/ui/ModePanel.h"
#include "editing/ui/SelectionIcons.h"
#include "editing/ui/ToolFields.h"
#include "editing/ui/UndoActions.h"
#include "editing/ui/ViewToolHost.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GroundPlanePanel.h"

#include <QActionGroup>
#include <cmath>
#include <QGuiApplication>
#include <QCursor>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace tracora {

EditActions::EditActions(QWidget *window, BoardView &view, BoardRenderer &renderer, Project &project,
                         EditingState &state, const MessageFn &message)
    : QObject(window), view_(view), renderer_(renderer), message_(message), project_(project), state_(state)
{
    // Maps the host's message kinds onto message box icons; an empty title becomes the program
    // name. The lambda reads the stored message_ member, which is initialised before the
    // constructor body runs.
    const auto tell = [this](MessageKind kind, const QString &title, const QString &text) {
        const auto icon = kind == MessageKind::Information ? QMessageBox::Information
                          : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                           : QMessageBox::Critical;
        message_(icon, title.isEmpty() ? QStringLiteral("Tracora") : title, text, QMessageBox::Ok);
    };
    // A confirmation answers true only for OK; Cancel or closing the box counts as no.
    const auto confirm = [this](const QString &q) {
        return message_(QMessageBox::Question, QStringLiteral("Tracora"), q, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    // The host comes first because the controller takes it by reference. attach then links the
    // host back to the finished controller, so the three steps must stay in this order.
    host_ = new ViewToolHost(view, renderer, state, tell, confirm, this);
    controller_ = std::make_unique<EditController>(project, state, *host_);
    host_->attach(*controller_);
    undo_ = new UndoActions(project, state, &view, this);
    // Undo waits while a tool is in the middle of an operation; before it replaces the
    // objects, the field session is committed and the pointer decorations are dropped.
    undo_->setBlocked([this] { return controller_->busy(); });
    // Committing the open field session before a restore keeps a half-typed value from landing on
    // top of the restored objects.
    undo_->setBeforeRestore([this] { controller_->finishFieldSession(); });
    // A restored state changes both the board and the history, so both signals fire; each one
    // re-runs refreshCommands.
    connect(undo_, &UndoActions::restored, this, [this] {
        emit boardChanged();
        emit historyChanged();
    });
    connect(host_, &ViewToolHost::boardChangedSignal, this, &EditActions::boardChanged);
    // The undo and redo actions are refreshed before the signal goes out, so listeners already see
    // their new enabled state.
    connect(host_, &ViewToolHost::historyChangedSignal, this, [this] {
        undo_->refresh();
        emit historyChanged();
    });
    // The key help is redrawn together with the help line, because showKeys reads the tool's
    // moving and bending state, which has just changed.
    connect(host_, &ViewToolHost::helpTextChanged, this, [this](const QString &t) {
        showKeys();
        emit helpText(t);
    });
    connect(host_, &ViewToolHost::modeChangedSignal, this, &EditActions::modeShown);
    // The half grid is offered in every mode but Standard (Standard offers it while moving,
    // which comes with the move).
    view_.setHalfGridOffered([this] { return controller_->mode() != EditMode::Standard; });
}

EditActions::~EditActions() = default;

QMenu *EditActions::createEditMenu(QWidget *parent)
{
    // The Edit menu: undo and redo, the clipboard commands, selection and grouping, the transform
    // items and the solder mask reset. Every registered action gets its enabled state from
    // refreshCommands.
    auto *m = new QMenu(kMenuEdit.str(), parent);
    m->setObjectName(QStringLiteral("Bearbeiten1"));
    m->addAction(undo_->undoAction());
    m->addAction(undo_->redoAction());
    m->addSeparator();
    // Makes an action, connects its slot, adds it to the menu and records it in commands_ under
    // its object name. That name is how the context menu, toolbar, icons and enabling find it
    // later.
    const auto add = [this, m](const char *name, const Text3 &text, const QKeySequence &key, auto slot) {
        QAction *a = MakeAction(this, name, text.str(), {}, key);
        connect(a, &QAction::triggered, this, slot);
        m->addAction(a);
        commands_[QString::fromLatin1(name)] = a;
        return a;
    };
    // The selection is deleted only when copying it succeeded, so a failed copy never loses
    // objects. The delete is one undo step through runCommand.
    add("Ausschneiden1", kMenuCut, QKeySequence::Cut, [this] {
        if (project_.active() && CopySelection(*project_.active(), controller_->clipboard()))
            runCommand(DeleteSelection);
    });
    add("Kopieren1", kMenuCopy, QKeySequence::Copy, [this] {
        if (project_.active()) CopySelection(*project_.active(), controller_->clipboard());
        refreshCommands();  // Paste now has something to place
    });
    add("Einfuegen1", kMenuPaste, QKeySequence::Paste, [this] { paste(); });
    // Duplicate overwrites the clipboard with the selection and then enters paste placement, like
    // Copy followed by Paste.
    add("Duplizieren1", kMenuDuplicate, QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        if (project_.active() && CopySelection(*project_.active(), controller_->clipboard())) paste();
    });
    // DELETE itself goes to the tools (while a track is drawn it takes the last node back).
    add("Loeschen1", kMenuDelete, {}, [this] { runCommand(DeleteSelection); })
        ->setText(kMenuDelete.str() + u'\t' + QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText));
    m->addSeparator();
    // SelectAll's answer decides whether the board is touched; the transaction then decides
    // whether an undo step is recorded.
    add("Allesmarkieren1", kMenuSelectAll, QKeySequence::SelectAll, [this] {
        runCommand([this](Board &b) { return SelectAll(b, state_); });
    });
    add("Gruppieren1", kMenuGroup, {}, [this] {
        runCommand([](Board &b) {
            // The command always answers true, so the board is always touched. Whether an undo
            // step is made is left to the transaction's commit.
            GroupSelected(b);  // fewer than two units: nothing, and no undo step
            return true;
        });
    });
    add("GruppeAufloesen1", kMenuUngroup, {}, [this] {
        runCommand([](Board &b) {
            // Dissolving groups is followed by a renumbering of the groups and components.
            UngroupSelected(b);
            RenumberGroupsAndComponents(b);
            return true;
        });
    });
    m->addSeparator();
    addTransformItems(m);
    m->addSeparator();
    // Added straight to the menu and not recorded in commands_, so refreshCommands never disables
    // it; resetSolderMask checks for a board itself.
    QAction *mask = m->addAction(kResetMaskMenu.str(), this, &EditActions::resetSolderMask);
    mask->setObjectName(QStringLiteral("Loetstoppmaskezuruecksetzen1"));
    // The states follow every change of the board, its selection, the history and the mode.
    connect(m, &QMenu::aboutToShow, this, &EditActions::refreshCommands);
    connect(this, &EditActions::boardChanged, this, &EditActions::refreshCommands);
    connect(this, &EditActions::historyChanged, this, &EditActions::refreshCommands);
    // Built here, after the clipboard and transform actions exist, because the context menu picks
    // them out of commands_ by name.
    createContextMenu();
    const std::pair<const char *, QIcon> icons[] = {
        {"Kopieren1", IconCopy()},         {"Ausschneiden1", IconCut()},       {"Einfuegen1", IconPaste()},
        {"Duplizieren1", IconDuplicate()}, {"Loeschen1", IconDelete()},        {"Gruppieren1", IconGroup()},
        {"GruppeAufloesen1", IconUngroup()}, {"Rotieren1", IconRotate()}, {"AmRasterausrichten1", IconAlignToGrid()}};
    // Every name in the table must already be registered: "Rotieren1" and "AmRasterausrichten1"
    // come from addTransformItems above. A missing one would give a null action here.
    for (const auto &[name, icon] : icons) {
        QAction *a = commands_.value(QString::fromLatin1(name));
        a->setIcon(icon);
        ShowKeyInTip(a);
    }
    // Gives the new actions their first enabled state before the menu is ever shown.
    refreshCommands();
    return m;
}

void EditActions::refreshCommands()
{
    const Board *b = project_.active();
    const EditMode mode = controller_->mode();
    // The Connection and Autoroute modes offer no selection commands, so a selection in them
    // counts as none.
    const bool modeAllows = mode != EditMode::Connection && mode != EditMode::Autoroute;
    const bool any = b && !b->objects.empty();
    const bool selection = b && modeAllows && SelectedCount(*b) > 0;
    // Grouping and aligning need more than one selection unit.
    const bool severalUnits = selection && SelectionUnitCount(*b) > 1;
    bool grouped = false;
    // Ungrouping is offered as soon as any selected object belongs to at least one group.
    if (b)
        for (const auto &o : b->objects) grouped = grouped || (o->Selected && !o->Groups.empty());
    // Names not registered yet are skipped. refreshCommands already runs while the edit menu is
    // built, before the functions menu and the context menu actions exist.
    const auto set = [this](const char *name, bool on) {
        if (QAction *a = commands_.value(QString::fromLatin1(name))) a->setEnabled(on);
    };
    for (const char *name : {"Ausschneiden1", "Kopieren1", "Loeschen1", "Duplizieren1", "Rotieren1", "Horizontalspiegeln1",
                             "Vertikalspiegeln1", "AndereSeite1", "SetzeaufLayer1", "AmRasterausrichten1", "Benennen1",
                             "Kacheln1", "Kacheln2"})
        set(name, selection);
    set("Bauteil1", selection);
    set("Einfuegen1", !controller_->clipboard().empty() && b);
    set("Gruppieren1", severalUnits);
    set("Ausrichten1", severalUnits);
    set("GruppeAufloesen1", grouped && modeAllows);
    set("Allesmarkieren1", any && modeAllows);
    set("LoescheAusserhalb1", any);
    set("Luftlinienentfernen1", b && AnyConnections(*b));
    // The tool fields and clearance field follow every refresh of the command states.
    showSelectionValues();
}

// The context menu of the drawing area: the commands on the selection, naming and selecting
// by name.
void EditActions::createContextMenu()
{
    // Parented to the view and built once. prepareContextMenu adjusts it before each popup.
    context_ = new QMenu(&view_);
    context_->setObjectName(QStringLiteral("PopupMenu"));
    // Adds the named actions that exist, skipping unregistered names, and closes each group with a
    // separator.
    const auto put = [this](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (QAction *a = commands_.value(QString::fromLatin1(n))) context_->addAction(a);
        context_->addSeparator();
    };
    put({"Ausschneiden1", "Kopieren1", "Einfuegen1", "Duplizieren1", "Loeschen1"});
    put({"Rotieren1", "Horizontalspiegeln1", "Vertikalspiegeln1", "AndereSeite1", "SetzeaufLayer1", "Ausrichten1"});
    put({"Gruppieren1", "GruppeAufloesen1"});
    // The tiling command has its own entry for this menu, but it shares tileSelection with
    // "Kacheln2" in the functions menu.
    QAction *tile = MakeAction(this, "Kacheln1", kTileContextMenu.str());
    connect(tile, &QAction::triggered, this, &EditActions::tileSelection);
    commands_[QStringLiteral("Kacheln1")] = tile;
    context_->addAction(tile);
    context_->addSeparator();
    QAction *component = MakeAction(this, "Bauteil1", kComponentMenu.str());
    commands_[QStringLiteral("Bauteil1")] = component;
    // Acts on the object that was under the pointer when the menu opened, as recorded by
    // prepareContextMenu.
    connect(component, &QAction::triggered, this, [this] { editComponent(menuUnder_); });
    context_->addAction(component);
    // The host can also ask for the component dialog directly, for example from a gesture on a
    // component member, passing that object's id.
    connect(host_, &ViewToolHost::componentRequested, this, [this](quint64 member) { editComponent(ObjectId(member)); });
    QAction *name = MakeAction(this, "Benennen1", kMenuName.str());
    commands_[QStringLiteral("Benennen1")] = name;
    connect(name, &QAction::triggered, this, &EditActions::nameSelection);
    context_->addAction(name);
    // Kept as a member because each popup gives it a new text and a new name in its data.
    selectByName_ = MakeAction(this, "Markiere1", kMenuSelectByName.str());
    connect(selectByName_, &QAction::triggered, this, [this] {
        const QString n = selectByName_->data().toString();
        // The name travels in the action's data and is captured by value, so it stays the one
        // shown when the menu opened.
        runCommand([n](Board &b) { return SelectByName(b, n); });
    });
    context_->addAction(selectByName_);
    // Each request updates the menu for the object under the pointer and then pops it up at the
    // cursor.
    connect(host_, &ViewToolHost::contextMenuRequested, this, [this](quint64 under) {
        prepareContextMenu(ObjectId(under));
        context_->popup(QCursor::pos());
    });
}

void EditActions::prepareContextMenu(ObjectId under)
{
    // Stored for the "Bauteil1" action, which is triggered only after the menu has closed.
    menuUnder_ = under;
    // The enabled states are brought up to date right before the popup.
    refreshCommands();
    const Board *b = project_.active();
    const QString n = b ? NameToSelect(*b, under) : QString();
    selectByName_->setData(n);
    // Ampersands in the name are doubled so Qt shows them instead of taking them as a mnemonic;
    // for example "R&C" becomes "R&&C". The copy is needed because replace changes its string in
    // place.
    selectByName_->setText(kMenuSelectByName.str() + QString(n).replace(u'&', QStringLiteral("&&")));
    // With no name found for the object, the entry shows only its label and stays disabled.
    selectByName_->setEnabled(!n.isEmpty());
}

TBezWertDlg &EditActions::componentDialog()
{
    // Created once on first use, parented to the main window, and reused for every later edit.
    if (!componentDialog_) {
        componentDialog_ = new TBezWertDlg(view_.window());
        // The dialog changes the list live while it is open, so each change touches the board and
        // repaints the view at once.
        connect(componentDialog_, &TBezWertDlg::objectsChanged, this, [this] {
            if (Board *b = project_.active()) b->touch();
            view_.refresh();
        });
    }
    return *componentDialog_;
}

void EditActions::editComponent(ObjectId under)
{
    Board *b = project_.active();
    // Like the menu's enabling, the dialog needs a selection and is refused in the Connection and
    // Autoroute modes.
    if (!b || SelectedCount(*b) == 0) return;
    const EditMode mode = controller_->mode();
    if (mode == EditMode::Connection || mode == EditMode::Autoroute) return;
    // A gesture in progress is dropped and the Standard mode is set before the dialog takes over.
    controller_->abandon();
    controller_->setMode(EditMode::Standard);
    const TObjekt *o = b->find(under);
    // The component number of the object under the pointer, or 0 when no object with that id is
    // found.
    const uint16_t h = o ? o->ComponentNo : 0;
    TBezWertDlg &dialog = componentDialog();
    // One transaction spans the whole dialog, so all its live changes become a single undo step or
    // are reverted together.
    Transaction t(project_, state_);
    // No component found in the selection: after confirmation, the selection is made into a new
    // component and the dialog is filled again.
    if (!dialog.fill(b->objects, true, h, renderer_.colours())) {
        if (message_(QMessageBox::Question, QStringLiteral("Tracora"), kComponentCreateQuestion.str(),
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return;
        // A result of 0 means no component was made, which the warning reports as too many
        // components.
        if (MakeComponent(b->objects) == 0) {
            message_(QMessageBox::Warning, QStringLiteral("Tracora"), kComponentTooMany.str(), QMessageBox::Ok);
            return;
        }
        dialog.fill(b->objects, true, 0, renderer_.colours());
        dialog.applyTexts();  // both texts, empty and hidden, aligned at once
    }
    // The new or current component is shown before the modal dialog starts.
    b->touch();
    view_.refresh();
    const int outcome = dialog.run();
    // Cancel takes back everything the dialog changed, including a component just created.
    if (outcome == TBezWertDlg::Cancelled) {
        t.revert();
    } else {
        // Only a plain OK stores the text visibilities as new defaults; Dissolved does not.
        if (outcome == TBezWertDlg::Accepted && storeLabelDefaults_)
            storeLabelDefaults_(dialog.idVisible(), dialog.valueVisible());
        b->touch();
        // Only a commit that records a step refreshes the undo actions.
        if (t.commit()) undo_->refresh();
    }
    view_.refresh();
    emit boardChanged();
    emit historyChanged();
}

QAction *EditActions::wizardAction()
{
    // Created once on first use and connected to the wizard.
    if (!wizardAction_) {
        wizardAction_ = MakeAction(this, "BauteilAssistent1", kWizardMenu.str());
        connect(wizardAction_, &QAction::triggered, this, &EditActions::runFootprintWizard);
    }
    return wizardAction_;
}

TBTWizardDlg &EditActions::wizardDialog()
{
    if (!wizardDialog_) wizardDialog_ = new TBTWizardDlg(view_.window());
    return *wizardDialog_;
}

void EditActions::runFootprintWizard()
{
    if (!project_.active()) return;
    // The wizard starts from the Standard mode so no tool gesture stays open behind it.
    setMode(EditMode::Standard);
    TBTWizardDlg &dialog = wizardDialog();
    dialog.setSetting({state_.board.ActiveLayer, renderer_.colours(), state_.unitMil});
    const bool ok = dialog.exec() == QDialog::Accepted;
    view_.refresh();
    if (!ok) return;
    Clipboard &clip = controller_->clipboard();
    // The wizard's pads replace the clipboard's contents, and clearing the reference point makes
    // them placed like pasted objects.
    clip.objects = dialog.pads();
    clip.reference.reset();  // placed like pasted objects: by the upper left pad
    // Paste becomes enabled before paste placement starts with the new pads.
    refreshCommands();
    setMode(EditMode::PastePlacement);
}

// Opens the component dialog right after a component has been dropped. It uses the dialog's own
// backup instead of a transaction, and it marks the project modified by hand.
void EditActions::editDroppedComponent(bool idVisible, bool valueVisible)
{
    Board *b = project_.active();
    if (!b) return;
    TBezWertDlg &dialog = componentDialog();
    // Nothing happens when the list holds no component to edit.
    if (!dialog.fill(b->objects, true, 0, renderer_.colours())) return;
    // The visibilities given by the caller override what fill read from the objects.
    dialog.setVisibility(idVisible, valueVisible);
    const int outcome = dialog.run();
    if (outcome == TBezWertDlg::Cancelled) {
        dialog.restoreBackup();
    } else {
        if (outcome == TBezWertDlg::Accepted && storeLabelDefaults_)
            storeLabelDefaults_(dialog.idVisible(), dialog.valueVisible());
        project_.modified = true;
    }
    b->touch();
    view_.refresh();
    emit boardChanged();
    emit historyChanged();
}

void EditActions::nameSelection()
{
    Board *b = project_.active();
    if (!b || SelectedCount(*b) == 0) return;
    // The prompt starts with the first selected name; askName_, when set, replaces the input
    // dialog.
    QString text = FirstSelectedName(*b);
    if (!(askName_ ? askName_(text) : askNameDialog(text))) return;
    // The text is captured by value into a named selection command, which is one undo step.
    runCommand([text](Board &board) { return NameSelection(board, text); });
}

bool EditActions::askNameDialog(QString &text)
{
    bool ok = false;
    // Cancel leaves the text as it was and answers false.
    const QString v = QInputDialog::getText(view_.window(), kNameTitle.str(), kNameTitle.str(), QLineEdit::Normal, text, &ok);
    if (ok) text = v;
    return ok;
}

QMenu *EditActions::createOriginMenu(QWidget *parent)
{
    auto *m = new QMenu(kOriginMenu.str(), parent);
    m->setObjectName(QStringLiteral("Koordinatenursprung"));
    // Each origin command answers whether the origin moved, and originMoved acts only then.
    m->addAction(kOriginTopLeft.str(), this, [this] { originMoved(OriginTopLeftCommand(project_, state_)); });
    m->addAction(kOriginBottomLeft.str(), this, [this] { originMoved(OriginBottomLeftCommand(project_, state_)); });
    // Key 0 does the same at the pointer.
    m->addAction(kOriginAtClick.str() + QStringLiteral("\t0"), this, [this] {
        // Holding Ctrl while choosing the item is passed on like Ctrl with the 0 key.
        originAtPointer(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    });
    return m;
}

void EditActions::originAtPointer(bool ctrl)
{
    // Uses the pointer's board position and the grid in effect at that moment.
    originMoved(OriginAtPointCommand(project_, state_, view_.pointerBoard(), view_.effectiveGrid(), ctrl));
}

void EditActions::originMoved(bool moved)
{
    // When the origin did not move, nothing is redrawn and no history signal goes out.
    if (!moved) return;
    view_.refresh();
    // The coordinate readout is redrawn because the same pointer position now reads differently.
    view_.showCoordinates(view_.pointerBoard());
    undo_->refresh();
    emit boardChanged();
    emit historyChanged();
}

ModePanel *EditActions::createModePanel(QWidget *parent, std::function<QChar(EditMode)> keyOf)
{
    modePanel_ = new ModePanel(std::move(keyOf), parent);
    // The panel starts with the rectangle kind already stored in the state.
    modePanel_->setRectangleZone(state_.rectangleZone);
    connect(modePanel_, &ModePanel::modeChosen, this, &EditActions::setMode);
    // Choosing a rectangle kind stores it and then always enters the Rectangle mode.
    connect(modePanel_, &ModePanel::rectangleKindChosen, this, [this](bool zone) {
        state_.rectangleZone = zone;
        setMode(EditMode::Rectangle);
    });
    return modePanel_;
}

ToolFields *EditActions::createToolFields(QWidget *parent)
{
    // The tool panel: its edits change the state, and they reach the board only for fields that
    // show the selection's values.
    toolFields_ = new ToolFields(state_, parent);
    // A synthetic pointer move makes the tool redraw its preview with the new values.
    connect(toolFields_, &ToolFields::changed, this, [this] {
        if (modePanel_) modePanel_->setPadPlated(state_.throughPad);
        feedPointer();  // the preview shows the new size
    });
    // One undo step per typing session, drag or click, only for a field that shows the
    // selection's values.
    connect(toolFields_, &ToolFields::aboutToEdit, this, [this](ToolFields::Field f) {
        // A field showing tool values opens no session, so editing it never makes an undo step.
        if (toolFields_->showsSelection(f)) controller_->beginFieldSession();
    });
    connect(toolFields_, &ToolFields::edited, this, &EditActions::applyToolField);
    // Pad forms are applied only while the diameter field shows the selection's pads.
    const auto padsShown = [this] { return toolFields_->showsSelection(ToolFields::Field::Diameter); };
    connect(toolFields_, &ToolFields::formChosen, this, [this, padsShown](int form) {
        if (!padsShown()) return;
        const LayerState layers = LayerState::of(state_.board);
        applyToSelectedPads([form, layers](Board &b) { return ApplyPadFormToSelection(b, layers, form); });
    });
    // There is no field check here; applyToSelectedPads still requires a selection.
    connect(toolFields_, &ToolFields::viaChosen, this, [this](bool on) {
        applyToSelectedPads([on](Board &b) { return SetViaOfSelectedPads(b, on); });
    });
    // A favourite goes to the selected objects of its kind like an edit of the fields.
    connect(toolFields_, &ToolFields::favouriteChosen, this, [this](FavouriteKind kind) {
        // Picks the field whose display decides whether the favourite reaches the selection: Width
        // for tracks, Diameter for pads, and SmdX for anything else.
        const ToolFields::Field shown = kind == FavouriteKind::Track ? ToolFields::Field::Width
                                        : kind == FavouriteKind::Pad ? ToolFields::Field::Diameter
                                                                     : ToolFields::Field::SmdX;
        if (!toolFields_->showsSelection(shown)) return;
        const LayerState layers = LayerState::of(state_.board);
        // The state is copied so the command works with the values in force when the favourite was
        // chosen.
        const EditingState s = state_;
        runCommand([kind, layers, s](Board &b) -> bool {
            switch (kind) {
            case FavouriteKind::Track: return ApplyWidthToSelection(b, layers, s.trackWidth);
            case FavouriteKind::Pad:
                // The bitwise OR runs both calls even when the first one reports a change, which
                // || would skip, and it answers whether either changed anything.
                return ApplyPadDiameterToSelection(b, layers, s.padDiameter) | ApplyPadDrillToSelection(b, layers, s.padDrill);
            case FavouriteKind::Smd: return ApplySmdSizeToSelection(b, layers, s.smdX, s.smdY);
            }
            // Reached only for a kind outside the three cases; it reports no change.
            return false;
        });
    });
    connect(toolFields_, &ToolFields::smdFlipped, this, [this] {
        // Swapping the SMD sides works only while the SMD size fields show the selection.
        if (!toolFields_->showsSelection(ToolFields::Field::SmdX)) return;
        const LayerState layers = LayerState::of(state_.board);
        runCommand([layers](Board &b) { return SwapSmdSidesOfSelection(b, layers); });
    });
    return toolFields_;
}

void EditActions::refreshFields()
{
    // Without a tool panel there is nothing to refresh.
    if (toolFields_) toolFields_->refresh(controller_->mode());
}

void EditActions::setMode(EditMode m)
{
    if (m == EditMode::TextPlacement || m == EditMode::SpecialShape) {
        // These modes open a dialog: the button shows down first, and the mode follows a
        // moment later if the button is still down.
        QTimer::singleShot(10, this, [this, m] {
            // Without a mode panel the mode is set in any case. With one, a button released within
            // the delay cancels the change.
            if (!modePanel_ || modePanel_->isDown(m)) controller_->setMode(m);
            // Runs in both cases, so the buttons show the mode that is actually in force, whether
            // or not it changed.
            modeShown(controller_->mode());
        });
        return;
    }
    // Every other mode takes effect at once.
    controller_->setMode(m);
    // A mode without a tool in this version leaves the buttons as they were.
    modeShown(controller_->mode());
}

// What shows the mode follows it: the buttons, the key help, the cutout buttons (down only
// while their mode lasts) and the help line.
void EditActions::modeShown(EditMode m)
{
    // The buttons are updated first, then the renderer and the fields follow.
    if (modePanel_) modePanel_->showMode(m);
    // The Test mode's net blinks ("BlinkTest"); leaving the mode stops it.
    if (m == EditMode::Test) renderer_.setBlinking(!blinkTest_ || blinkTest_());
    else if (shownMode_ == EditMode::Test) renderer_.setBlinking(false);
    shownMode_ = m;
    // Every mode starts with the default clearance (the user's own until a selection shows).
    userClearance_ = state_.defaultClearance;
    // Some modes draw the board their own way (the solder mask, the autorouter's tracks).
    renderer_.invalidate();
    view_.refresh();
    refreshFields();
    // The cutout buttons stay down only while a cutout flag is set in the state.
    if (planePanel_ && !state_.cutoutPolygon && !state_.cutoutRect) planePanel_->releaseCutoutButtons();
    showKeys();
    refreshCommands();
    // The help line shows the tool of the mode now in force.
    emit helpText(controller_->tool().helpText());
}

// A command on the selection: what a tool is doing ends first, the change is one undo step
// (none when nothing changed), and what shows the board follows.
void EditActions::runCommand(const std::function<bool(Board &)> &command)
{
    Board *b = project_.active();
    if (!b) return;
    // The tool's unfinished gesture ends before the transaction opens, so it is not mixed into the
    // command's undo step.
    controller_->abandon();
    Transaction t(project_, state_);
    // The command answers whether it changed the board; only then is the board touched.
    if (command(*b)) b->touch();
    // commit answers whether a step was recorded; only then are the undo actions refreshed.
    if (t.commit()) undo_->refresh();
    view_.refresh();
    emit boardChanged();
    emit historyChanged();
}

// Like runCommand, but a command that answers false has all its changes reverted instead of
// committed. The answer is passed back to the caller.
bool EditActions::runOrRevert(const std::function<bool(Board &)> &command)
{
    Board *b = project_.active();
    if (!b) return false;
    controller_->abandon();
    Transaction t(project_, state_);
    const bool ok = command(*b);
    if (ok) {
        if (t.commit()) undo_->refresh();
    } else {
        t.revert();
    }
    view_.refresh();
    emit boardChanged();
    emit historyChanged();
    return ok;
}

void EditActions::addTransformItems(QMenu *m)
{
    // Ctrl+R turns the selection by the current angle.
    QAction *rotate = MakeAction(this, "Rotieren1", kMenuRotate.str(), {}, QKeySequence(Qt::CTRL | Qt::Key_R));
    commands_[QStringLiteral("Rotieren1")] = rotate;
    connect(rotate, &QAction::triggered, this, [this] {
        // SHIFT turns the other way.
        const bool back = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        const double angle = back ? -state_.rotAngle : state_.rotAngle;
        // With no labelsReadable_ hook, labels are kept readable.
        const bool readable = labelsReadable_ ? labelsReadable_() : true;
        runCommand([this, angle, readable](Board &b) {
            return RotateSelection(b, state_, angle, readable, host_->rubberBandLevel());
        });
    });
    // Both key sequences trigger the same action; the handler tells them apart by the Shift state.
    rotate->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    m->addAction(rotate);
    m->addMenu(createAngleMenu(m));

    // Wraps a command so that it needs a selection and, when the selection touches a component,
    // asks first. Cancel leaves the board as it was.
    const auto ifAgreed = [this](const std::function<bool(Board &)> &command) {
        return [this, command] {
            Board *b = project_.active();
            if (!b || SelectedCount(*b) == 0) return;
            if (SelectionTouchesComponent(*b) &&
                message_(QMessageBox::Question, QStringLiteral("Tracora"), BoxText(kMirrorQuestion.str()),
                         QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
            runCommand(command);
        };
    };
    const auto item = [this](QMenu *menu, const char *name, const Text3 &text, auto slot) {
        QAction *a = MakeAction(this, name, text.str());
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        commands_[QString::fromLatin1(name)] = a;
        return a;
    };
    item(m, "Horizontalspiegeln1", kMenuMirrorH,
         ifAgreed([this](Board &b) { return MirrorSelection(b, state_, true, host_->rubberBandLevel()); }));
    item(m, "Vertikalspiegeln1", kMenuMirrorV,
         ifAgreed([this](Board &b) { return MirrorSelection(b, state_, false, host_->rubberBandLevel()); }));
    // The other-side command is passed as a plain function; it fits the same signature as the
    // lambdas.
    item(m, "AndereSeite1", kMenuOtherSide, ifAgreed(SelectionToOtherSide));

    QMenu *layers = m->addMenu(kMenuToLayer.str());
    layers->menuAction()->setObjectName(QStringLiteral("SetzeaufLayer1"));
    // The submenu's own action is registered, so refreshCommands can disable the whole layer
    // submenu.
    commands_[QStringLiteral("SetzeaufLayer1")] = layers->menuAction();
    const Text3 *names[] = {&kMenuLayerC1, &kMenuLayerS1, &kMenuLayerC2, &kMenuLayerS2,
                            &kMenuLayerI1, &kMenuLayerI2, &kMenuLayerO};
    // The texts are indexed by layer - 1. This requires the layer constants to run one after
    // another from C1 = 1 through O, matching the seven texts.
    for (int layer = C1; layer <= O; ++layer) {
        // Each layer item is named "Layer" followed by its number, for example "Layer1" for C1.
        const QByteArray name = "Layer" + QByteArray::number(layer);
        QAction *a = item(layers, name.constData(), *names[layer - 1],
                          [this, layer] { runCommand([layer](Board &b) { return SelectionToLayer(b, layer); }); });
        // The inner layer items are checked each time the submenu opens, and they are enabled only
        // when the board has inner layers.
        if (layer == I1 || layer == I2)
            connect(layers, &QMenu::aboutToShow, a, [this, a] {
                a->setEnabled(project_.active() && project_.active()->record.InnerLayers);
            });
    }

    QMenu *align = m->addMenu(kMenuAlign.str());
    align->menuAction()->setObjectName(QStringLiteral("Ausrichten1"));
    commands_[QStringLiteral("Ausrichten1")] = align->menuAction();
    const std::pair<const Text3 *, Alignment> ways[] = {
        {&kAlignTop, Alignment::Top},     {&kAlignBottom, Alignment::Bottom},
        {&kAlignLeft, Alignment::Left},   {&kAlignRight, Alignment::Right},
        {&kAlignHCentre, Alignment::HorizontalCentre}, {&kAlignVCentre, Alignment::VerticalCentre}};
    for (const auto &[text, how] : ways) {
        // Each alignment item is named after its enum value, for example "AusrichtenTag" followed
        // by the value of Top.
        const QByteArray name = "AusrichtenTag" + QByteArray::number(int(how));
        item(align, name.constData(), *text,
             [this, how] { runCommand([this, how](Board &b) { return AlignSelection(b, state_, how); }); });
    }
    align->addSeparator();
    item(align, "AmRasterausrichten1", kMenuAlignToGrid,
         [this] { runCommand([this](Board &b) { return AlignSelectionToGrid(b, state_, host_->rubberBandLevel()); }); });
    // Sits in the main menu, not in the alignment submenu; refreshCommands enables it whenever the
    // board has objects.
    item(m, "LoescheAusserhalb1", kMenuDeleteOutside, [this] { runCommand(DeleteOutsideBoard); });
}

// "90°", "45°", "15°", "5°" and the user's own angle. The item equal to the current angle
// carries the check mark, else the last one, which then shows the user angle.
QMenu *EditActions::createAngleMenu(QWidget *parent)
{
    auto *menu = new QMenu(kMenuRotationAngle.str(), parent);
    // Kept so addToolButtons can hang this menu on the turn button.
    angleMenu_ = menu;
    menu->menuAction()->setObjectName(QStringLiteral("Drehwinkel1"));
    auto *group = new QActionGroup(menu);
    // Angles are compared in tenths of a degree, so 45.04 rounds to 450 and counts as 45°.
    const auto tenths = [](double deg) { return std::lround(deg * 10); };
    for (int deg : {90, 45, 15, 5}) {
        QAction *a = menu->addAction(QStringLiteral("&%1°").arg(deg));
        a->setObjectName(QStringLiteral("Winkel%1").arg(deg));
        a->setCheckable(true);
        group->addAction(a);
        // A preset sets only the angle in use; the user's own angle keeps its value.
        connect(a, &QAction::triggered, this, [this, deg] { state_.rotAngle = deg; });
    }
    QAction *user = menu->addAction(QStringLiteral("&..."));
    user->setObjectName(QStringLiteral("WinkelUser"));
    user->setCheckable(true);
    group->addAction(user);
    connect(user, &QAction::triggered, this, [this] {
        // askAngle_, when set, replaces the input dialog; no value means cancelled.
        const std::optional<double> v = askAngle_ ? askAngle_(state_.userRotAngle) : askAngleDialog(state_.userRotAngle);
        // An accepted value becomes both the user angle and the angle in use.
        if (v) state_.userRotAngle = state_.rotAngle = *v;
    });
    connect(menu, &QMenu::aboutToShow, menu, [this, menu, user, tenths] {
        QAction *checked = user;
        for (QAction *a : menu->actions())
            if (a != user && tenths(a->text().remove(u'&').chopped(1).toDouble()) == tenths(state_.rotAngle)) checked = a;
        checked->setChecked(true);
        // When the user angle is in use, its item shows the value, for example "30° &...".
        user->setText(checked == user ? QString::number(state_.userRotAngle) + QStringLiteral("° &...")
                                      : QStringLiteral("&..."));
    });
    return menu;
}

std::optional<double> EditActions::askAngleDialog(double current)
{
    bool ok = false;
    // Accepts -360 to 360 degrees with three decimals; Cancel gives no value.
    const double v = QInputDialog::getDouble(view_.window(), kRotationAngleTitle.str(), kRotationAngleTitle.str(), current,
                                             -360, 360, 3, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// "&Funktionen": the commands that work on the board's nets.
QMenu *EditActions::createFunctionsMenu(QWidget *parent)
{
    auto *m = new QMenu(kMenuFunctions.str(), parent);
    m->setObjectName(QStringLiteral("Funktionen1"));
    QAction *remove = MakeAction(this, "Luftlinienentfernen1", kMenuRemoveConnections.str(), kHintRemoveConnections.str(),
                                 {}, IconRemoveConnections());
    connect(remove, &QAction::triggered, this, &EditActions::removeConnections);
    commands_[QStringLiteral("Luftlinienentfernen1")] = remove;
    m->addAction(remove);
    QAction *tile = MakeAction(this, "Kacheln2", kTileMenu.str());
    connect(tile, &QAction::triggered, this, &EditActions::tileSelection);
    commands_[QStringLiteral("Kacheln2")] = tile;
    m->addAction(tile);
    // The two new actions get their enabled state at once.
    refreshCommands();
    return m;
}

void EditActions::tileSelection()
{
    Board *b = project_.active();
    // Tiling needs a selection; any gesture is dropped and the Standard mode is set first.
    if (!b || SelectedCount(*b) == 0) return;
    controller_->abandon();
    controller_->setMode(EditMode::Standard);
    TKachel2Dlg dialog(view_.window());
    // The dialog opens with the values of the last tiling, and accepted values are kept for the
    // next one.
    dialog.open(*b, tileValues_, renderer_.colours(), state_.unitMil);
    if (dialog.exec() != QDialog::Accepted) return;
    tileValues_ = dialog.values();
    // Tiling can take a while, so the wait cursor is shown until the transaction has ended.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool tooMany = false;
    {
        Transaction t(project_, state_);
        if (TileSelection(*b, tileValues_)) {
            if (t.commit()) undo_->refresh();
        } else {
            t.revert();  // nothing of a run that would overflow the component numbers stays
            tooMany = true;
        }
    }
    QGuiApplication::restoreOverrideCursor();
    view_.refresh();
    emit boardChanged();
    emit historyChanged();
    // The warning comes after the view has been refreshed to the reverted state.
    if (tooMany) message_(QMessageBox::Warning, QStringLiteral("Tracora"), kPasteTooManyComponents.str(), QMessageBox::Ok);
}

void EditActions::removeConnections()
{
    Board *b = project_.active();
    if (!b) return;
    RemoveConnectionsResult counts;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // runCommand calls the command at once, so the counts captured by reference are filled before
    // the message is built. Only a removal marks the board changed.
    runCommand([this, &counts](Board &board) {
        counts = RemoveConnections(board, &state_.board);
        return counts.removed > 0;
    });
    QGuiApplication::restoreOverrideCursor();
    // The result message is shown even when nothing was removed.
    message_(QMessageBox::Information, QStringLiteral("Tracora"), RemoveConnectionsMessage(counts), QMessageBox::Ok);
}

void EditActions::addToolButtons(QToolBar *bar)
{
    // Pairs of action name and button object name; a pair of nulls marks a separator. The actions
    // come from both the edit and the functions menu, so both must have been created first.
    const std::pair<const char *, const char *> buttons[] = {
        {"Kopieren1", "TB_Copy"},        {"Ausschneiden1", "TB_Cut"},     {"Einfuegen1", "TB_Paste"},
        {"Duplizieren1", "TB_Duplizieren"}, {"Loeschen1", "TB_Delete"},  {nullptr, nullptr},
        {"Gruppieren1", "TB_Gruppieren"}, {"GruppeAufloesen1", "TB_GruppeAufloesen"}, {"Rotieren1", "TB_Rotieren"},
        {"AmRasterausrichten1", "TB_AmRasterAusrichten"}, {nullptr, nullptr},
        {"Luftlinienentfernen1", "TB_ClearConnections"}};
    for (const auto &[action, button] : buttons) {
        if (!action) {
            bar->addSeparator();
            continue;
        }
        QAction *a = commands_.value(QString::fromLatin1(action));
        bar->addAction(a);
        QWidget *w = bar->widgetForAction(a);
        // The toolbar button gets an object name of its own.
        w->setObjectName(QString::fromLatin1(button));
        // The turn button drops down the angle menu ("WinkelPopup").
        if (auto *tb = qobject_cast<QToolButton *>(w); tb && a == commands_.value(QStringLiteral("Rotieren1"))) {
            tb->setMenu(angleMenu_);
            tb->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

void EditActions::paste()
{
    // Paste only enters placement mode, and only with a board and something in the clipboard; the
    // placement itself belongs to the tool.
    if (controller_->clipboard().empty() || !project_.active()) return;
    setMode(EditMode::PastePlacement);
}

void EditActions::resetSolderMask()
{
    if (!project_.active()) return;
    // The reset needs confirmation, and the done message is shown whether or not anything changed.
    if (message_(QMessageBox::Question, QStringLiteral("Tracora"), kResetMaskQuestion.str(),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    runCommand(ResetSolderMask);
    message_(QMessageBox::Information, QStringLiteral("Tracora"), kResetMaskDone.str(), QMessageBox::Ok);
}

void EditActions::showKeys()
{
    // The key help depends on the mode, on whether the tool is moving or bending, and on the bend
    // mode.
    if (modePanel_)
        modePanel_->showKeys(controller_->mode(), controller_->tool().moving(), state_.bendMode,
                             controller_->tool().bending());
}

void EditActions::attachPlanePanel(GroundPlanePanel &panel)
{
    planePanel_ = &panel;
    connect(&panel, &GroundPlanePanel::cutoutToolChosen, this, [this](bool polygon) {
        // Exactly one of the two cutout flags is set; the polygon tool runs in the Zone mode and
        // the rectangle tool in the Rectangle mode.
        state_.cutoutPolygon = polygon;
        state_.cutoutRect = !polygon;
        setMode(polygon ? EditMode::Zone : EditMode::Rectangle);
    });
    connect(&panel, &GroundPlanePanel::cutoutToolReleased, this, [this] {
        // Releasing clears both flags, so modeShown then lets the cutout buttons go.
        state_.cutoutPolygon = state_.cutoutRect = false;
    });
    connect(&panel, &GroundPlanePanel::clearanceAboutToChange, this, [this] {
        // A clearance edit opens a session only while the field shows the selection's clearance.
        if (planePanel_->clearanceOfSelection()) controller_->beginFieldSession();
    });
    // A value typed for the tool becomes the default and the user's own clearance without touching
    // the board. Otherwise it goes to the selection inside the field session.
    connect(&panel, &GroundPlanePanel::clearanceChanged, this, [this](int32_t c, bool userValue) {
        state_.defaultClearance = c;
        if (userValue) {
            userClearance_ = c;
            return;
        }
        controller_->applyFieldChange([c](Board &b) { SetClearanceOfSelection(b, c); });
    });
}

KeySituation EditActions::keySituation() const
{
    // Adds to the controller's key situation the facts it does not know itself: whether the via
    // key applies to the board, and the mode hotkeys.
    KeySituation k = controller_->keySituation();
    if (const Board *b = project_.active()) k.viaKeyApplies = ViaKeyApplies(*b);
    k.hotkey = modeOfKey_;
    return k;
}

bool EditActions::runKey(const KeyDecision &d, const KeyEvent &e)
{
    switch (d.command) {
    case KeyCommand::Origin:
        // A field session is committed before the origin moves.
        controller_->finishFieldSession();
        originAtPointer(e.modifiers.ctrl);
        return true;
    case KeyCommand::ToggleVia: toggleVia(); return true;
    case KeyCommand::ModeHotkey:
        // As a press on the mode's button: it shows down before the mode follows.
        if (modePanel_) modePanel_->showMode(d.mode);
        setMode(d.mode);
        // The new tool gets the pointer position at once, without waiting for the mouse to move.
        feedPointer();
        return true;
    case KeyCommand::StepToolValues:
        controller_->runKey(d, e);
        refreshFields();
        feedPointer();
        return true;
    case KeyCommand::ToolKey:
        controller_->runKey(d, e);
        // Refreshing the fields after a tool key lets them show values the key changed.
        refreshFields();  // the width of a track under construction
        return true;
    case KeyCommand::PreviousLayer:
    case KeyCommand::NextLayer:
    case KeyCommand::OtherCopperSide:
    case KeyCommand::SilkscreenCycle:
        // As a click on the layer's button: the cutout tools let go.
        controller_->runKey(d, e);
        if (planePanel_) planePanel_->releaseCutoutButtons();
        return true;
    // Every other command goes to the controller, whose answer says whether the key was used.
    default: return controller_->runKey(d, e);
    }
}

void EditActions::showModifiers(bool shift, bool ctrl)
{
    // The third flag is set while a value spin drag runs in its coarse step.
    if (modePanel_) modePanel_->showModifiers(shift, ctrl, SpinDragState::instance().running() && SpinDragState::instance().coarse());
}

void EditActions::feedPointer()
{
    const std::optional<QPointF> px = host_->pointerPixel();
    // Nothing is sent while the host has no pointer position.
    if (!px) return;
    PointerEvent e;
    // Builds a move event from the current pointer position, buttons and modifiers, as if the
    // mouse had just moved.
    e.type = PointerEvent::Type::Move;
    e.pixel = *px;
    e.board = host_->toBoard(*px);
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    e.leftHeld = buttons & Qt::LeftButton;
    e.rightHeld = buttons & Qt::RightButton;
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    e.modifiers = {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    controller_->pointer(e);
}

// F12: the via switch flips; the selected pads on copper layers take it as one undo step.
void EditActions::toggleVia()
{
    // The switch flips even without a selection; only the selected pads' change is one undo step.
    state_.throughPad = !state_.throughPad;
    if (modePanel_) modePanel_->setPadPlated(state_.throughPad);
    // The lambda reads the state when it runs, which is after the flip.
    applyToSelectedPads([this](Board &b) { return SetViaOfSelectedPads(b, state_.throughPad); });
    refreshFields();
    feedPointer();
}

void EditActions::applyToSelectedPads(const std::function<bool(Board &)> &change)
{
    Board *b = project_.active();
    // Without a selection nothing runs, so no transaction opens and no undo step appears.
    if (!b || SelectedCount(*b) == 0) return;
    runCommand(change);
}

void EditActions::showSelectionValues()
{
    const Board *b = project_.active();
    // With no board, empty values are shown.
    const SelectionValues v = b ? ReadSelectionValues(*b, LayerState::of(state_.board)) : SelectionValues{};
    const EditMode mode = controller_->mode();
    // The fields show their selection colours except in the Connection and Autoroute modes.
    const bool colours = mode != EditMode::Connection && mode != EditMode::Autoroute;
    if (toolFields_) toolFields_->showSelection(v, colours);
    if (!planePanel_) return;
    // userClearance_ keeps the user's own clearance while a selection's clearance is on show. For
    // example, with a user value of 10 and a selected object of 20, userClearance_ becomes 10 and
    // the default becomes 20. When the selection goes, the default returns to 10.
    switch (v.clearance.source) {
    case FieldSource::Common:
        // The user's value is saved only when the panel switches from the tool value to the
        // selection, so a second selection does not overwrite it.
        if (!planePanel_->clearanceOfSelection()) userClearance_ = state_.defaultClearance;
        state_.defaultClearance = v.clearance.value;
        planePanel_->setClearance(v.clearance.value, true, colours);
        break;
    case FieldSource::Differing:
        if (!planePanel_->clearanceOfSelection()) userClearance_ = state_.defaultClearance;
        planePanel_->markClearanceDiffering(colours);
        break;
    case FieldSource::Tool:
        // The user's own clearance comes back only when the panel last showed a selection.
        if (planePanel_->clearanceOfSelection()) state_.defaultClearance = userClearance_;
        planePanel_->setClearance(state_.defaultClearance, false, colours);
        break;
    }
}

// An edit of a tool panel field that shows the selection's values goes to the selected drawn
// objects, in the field session its backup opened.
void EditActions::applyToolField(ToolFields::Field f)
{
    // Edits of fields that show tool values never reach the board.
    if (!toolFields_ || !toolFields_->showsSelection(f)) return;
    const LayerState layers = LayerState::of(state_.board);
    const EditingState &s = state_;
    // The state is captured by reference, so the change reads the field's value as it stands when
    // the controller applies it.
    controller_->applyFieldChange([f, layers, &s](Board &b) {
        switch (f) {
        case ToolFields::Field::Width: ApplyWidthToSelection(b, layers, s.trackWidth); break;
        case ToolFields::Field::Diameter: ApplyPadDiameterToSelection(b, layers, s.padDiameter); break;
        case ToolFields::Field::Drill: ApplyPadDrillToSelection(b, layers, s.padDrill); break;
        // SmdX and SmdY each pass -1 for the dimension that was not edited.
        case ToolFields::Field::SmdX: ApplySmdSizeToSelection(b, layers, s.smdX, -1); break;
        case ToolFields::Field::SmdY: ApplySmdSizeToSelection(b, layers, -1, s.smdY); break;
        }
    });
    // Only the view is refreshed here; the field session takes care of the undo step.
    view_.refresh();
}

// Drops whatever gesture the current tool has in progress.
void EditActions::abandonGesture() { controller_->abandon(); }

}  // namespace tracora
