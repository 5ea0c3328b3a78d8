#include "editing/ui/EditActions.h"

#include "editing/ClearanceCommands.h"
#include "editing/OriginCommands.h"
#include "editing/SolderMaskCommands.h"
#include "model/Undo.h"
#include "editing/Texts.h"
#include "editing/ui/ModePanel.h"
#include "editing/ui/ToolFields.h"
#include "editing/ui/UndoActions.h"
#include "editing/ui/ViewToolHost.h"
#include "view/ui/BoardRenderer.h"
#include "view/ui/BoardView.h"
#include "view/ui/GroundPlanePanel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace tracora {

EditActions::EditActions(QWidget *window, BoardView &view, BoardRenderer &renderer, Project &project,
                         EditingState &state, const MessageFn &message)
    : QObject(window), view_(view), renderer_(renderer), message_(message), project_(project), state_(state)
{
    const auto tell = [this](MessageKind kind, const QString &title, const QString &text) {
        const auto icon = kind == MessageKind::Information ? QMessageBox::Information
                          : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                           : QMessageBox::Critical;
        message_(icon, title.isEmpty() ? QStringLiteral("Tracora") : title, text, QMessageBox::Ok);
    };
    const auto confirm = [this](const QString &q) {
        return message_(QMessageBox::Question, QStringLiteral("Tracora"), q, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    host_ = new ViewToolHost(view, renderer, state, tell, confirm, this);
    controller_ = std::make_unique<EditController>(project, state, *host_);
    host_->attach(*controller_);
    undo_ = new UndoActions(project, state, &view, this);
    // Undo waits while a tool is in the middle of an operation; before it replaces the
    // objects, the field session is committed and the pointer decorations are dropped.
    undo_->setBlocked([this] { return controller_->busy(); });
    undo_->setBeforeRestore([this] { controller_->finishFieldSession(); });
    connect(undo_, &UndoActions::restored, this, [this] {
        emit boardChanged();
        emit historyChanged();
    });
    connect(host_, &ViewToolHost::boardChangedSignal, this, &EditActions::boardChanged);
    connect(host_, &ViewToolHost::historyChangedSignal, this, [this] {
        undo_->refresh();
        emit historyChanged();
    });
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
    auto *m = new QMenu(kMenuEdit.str(), parent);
    m->setObjectName(QStringLiteral("Bearbeiten1"));
    m->addAction(undo_->undoAction());
    m->addAction(undo_->redoAction());
    m->addSeparator();
    QAction *mask = m->addAction(kResetMaskMenu.str(), this, &EditActions::resetSolderMask);
    mask->setObjectName(QStringLiteral("Loetstoppmaskezuruecksetzen1"));
    return m;
}

QMenu *EditActions::createOriginMenu(QWidget *parent)
{
    auto *m = new QMenu(kOriginMenu.str(), parent);
    m->setObjectName(QStringLiteral("Koordinatenursprung"));
    m->addAction(kOriginTopLeft.str(), this, [this] { originMoved(OriginTopLeftCommand(project_, state_)); });
    m->addAction(kOriginBottomLeft.str(), this, [this] { originMoved(OriginBottomLeftCommand(project_, state_)); });
    // Key 0 does the same at the pointer.
    m->addAction(kOriginAtClick.str() + QStringLiteral("\t0"), this, [this] {
        originAtPointer(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    });
    return m;
}

void EditActions::originAtPointer(bool ctrl)
{
    originMoved(OriginAtPointCommand(project_, state_, view_.pointerBoard(), view_.effectiveGrid(), ctrl));
}

void EditActions::originMoved(bool moved)
{
    if (!moved) return;
    view_.refresh();
    view_.showCoordinates(view_.pointerBoard());
    undo_->refresh();
    emit boardChanged();
    emit historyChanged();
}

ModePanel *EditActions::createModePanel(QWidget *parent, std::function<QChar(EditMode)> keyOf)
{
    modePanel_ = new ModePanel(std::move(keyOf), parent);
    modePanel_->setRectangleZone(state_.rectangleZone);
    connect(modePanel_, &ModePanel::modeChosen, this, &EditActions::setMode);
    connect(modePanel_, &ModePanel::rectangleKindChosen, this, [this](bool zone) {
        state_.rectangleZone = zone;
        setMode(EditMode::Rectangle);
    });
    return modePanel_;
}

ToolFields *EditActions::createToolFields(QWidget *parent)
{
    toolFields_ = new ToolFields(state_, parent);
    connect(toolFields_, &ToolFields::changed, this, [this] {
        if (modePanel_) modePanel_->setPadPlated(state_.throughPad);
    });
    return toolFields_;
}

void EditActions::refreshFields()
{
    if (toolFields_) toolFields_->refresh(controller_->mode());
}

void EditActions::setMode(EditMode m)
{
    if (m == EditMode::TextPlacement || m == EditMode::SpecialShape) {
        // These modes open a dialog: the button shows down first, and the mode follows a
        // moment later if the button is still down.
        QTimer::singleShot(10, this, [this, m] {
            if (!modePanel_ || modePanel_->isDown(m)) controller_->setMode(m);
            modeShown(controller_->mode());
        });
        return;
    }
    controller_->setMode(m);
    // A mode without a tool in this version leaves the buttons as they were.
    modeShown(controller_->mode());
}

// What shows the mode follows it: the buttons, the key help, the cutout buttons (down only
// while their mode lasts) and the help line.
void EditActions::modeShown(EditMode m)
{
    if (modePanel_) modePanel_->showMode(m);
    // Some modes draw the board their own way (the solder mask, the autorouter's tracks).
    renderer_.invalidate();
    view_.refresh();
    refreshFields();
    if (planePanel_ && !state_.cutoutPolygon && !state_.cutoutRect) planePanel_->releaseCutoutButtons();
    showKeys();
    emit helpText(controller_->tool().helpText());
}

void EditActions::resetSolderMask()
{
    if (!project_.active()) return;
    if (message_(QMessageBox::Question, QStringLiteral("Tracora"), kResetMaskQuestion.str(),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    controller_->abandon();
    Transaction t(project_, state_);
    ResetSolderMask(*project_.active());
    project_.active()->touch();
    if (t.commit()) undo_->refresh();
    emit boardChanged();
    emit historyChanged();
    view_.refresh();
    message_(QMessageBox::Information, QStringLiteral("Tracora"), kResetMaskDone.str(), QMessageBox::Ok);
}

void EditActions::showKeys()
{
    if (modePanel_)
        modePanel_->showKeys(controller_->mode(), controller_->tool().moving(), state_.bendMode,
                             controller_->tool().bending());
}

void EditActions::attachPlanePanel(GroundPlanePanel &panel)
{
    planePanel_ = &panel;
    connect(&panel, &GroundPlanePanel::cutoutToolChosen, this, [this](bool polygon) {
        state_.cutoutPolygon = polygon;
        state_.cutoutRect = !polygon;
        setMode(polygon ? EditMode::Zone : EditMode::Rectangle);
    });
    connect(&panel, &GroundPlanePanel::cutoutToolReleased, this, [this] {
        state_.cutoutPolygon = state_.cutoutRect = false;
    });
    connect(&panel, &GroundPlanePanel::clearanceAboutToChange, this, [this] { controller_->beginFieldSession(); });
    connect(&panel, &GroundPlanePanel::clearanceChanged, this, [this](int32_t c, bool) {
        state_.defaultClearance = c;
        controller_->applyFieldChange([c](Board &b) { SetClearanceOfSelection(b, c); });
    });
}

bool EditActions::handleKey(QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    if (e->key() == Qt::Key_0 && !(m & (Qt::AltModifier | Qt::MetaModifier))) {
        controller_->finishFieldSession();
        originAtPointer(m & Qt::ControlModifier);
        return true;
    }
    const bool press = e->type() == QEvent::KeyPress;
    if (press && modeOfKey_ && !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !e->isAutoRepeat() &&
        e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        if (const std::optional<EditMode> mode = modeOfKey_(QChar(u'A' + (e->key() - Qt::Key_A)))) {
            setMode(*mode);
            return true;
        }
    }
    KeyEvent k;
    k.type = e->type() == QEvent::KeyRelease ? KeyEvent::Type::Release : KeyEvent::Type::Press;
    k.key = e->key();
    k.text = e->text();
    k.modifiers = {bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    k.autoRepeat = e->isAutoRepeat();
    return controller_->key(k);
}

void EditActions::abandonGesture() { controller_->abandon(); }

}  // namespace tracora
