/*
 * Shows a library tree of macro files scanned from a root folder, keeps the chosen macro in
 * `preview_`, and lets the user drag that macro onto the board view. Selecting a file item loads
 * it into `preview_`. `refreshPreview` then copies its objects into the preview widget, and it
 * runs again after each change of side, rotation, description lines or the component checkbox.
 * Saving, deleting and renaming work on the files and then rebuild or patch the tree, while
 * `filling_` mutes the tree's selection and rename signals during changes made by code. A drag
 * carries only a marker MIME type: the event filter on the board viewport reads `preview_`
 * directly, both to draw the outline and to place the macro.
 */
#include "editing/ui/MacroPanel.h"

#include "base/ui/ActionHelpers.h"
#include "editing/MacroDrop.h"
#include "editing/Texts.h"
#include "editing/ui/BezWertDlg.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/ViewToolHost.h"
#include "model/Component.h"
#include "model/MacroLibrary.h"
#include "model/Texts.h"
#include "editing/SpecialShapes.h"
#include "view/BoardDrawing.h"
#include "view/ui/ObjectPreview.h"
#include "view/Overlay.h"
#include "view/ui/BoardView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QTimer>
#include <set>

namespace tracora {

namespace {

// The payload is only a marker, so a drop takes its objects from `preview_`, never from the event
// data.
const QString kMacroMime = QStringLiteral("application/x-tracora-macro");
// `kPathRole` holds the item's file system path; `kFileRole` tells a macro file (true) from a
// folder (false).
constexpr int kPathRole = Qt::UserRole;
constexpr int kFileRole = Qt::UserRole + 1;

// Reduces a path to a comparison key: cleaned, a `.tmk` suffix of any case removed, and all lower
// case. For example "Lib/./Res.TMK" and "lib/res" both give "lib/res".
QString keyOf(const QString &path)
{
    QString p = QDir::cleanPath(path);
    const QFileInfo fi(p);
    // `completeBaseName` keeps inner dots, so "a.b.tmk" becomes "a.b"; any other suffix stays part
    // of the key.
    if (fi.suffix().compare(QLatin1String("tmk"), Qt::CaseInsensitive) == 0) p = fi.path() + QLatin1Char('/') + fi.completeBaseName();
    return p.toLower();
}

// `QDrag::exec` runs its own event loop until the drag ends; the drop itself is handled by
// `MacroPanel::eventFilter` on the board viewport.
void startMacroDrag(QWidget *source)
{
    auto *drag = new QDrag(source);
    auto *mime = new QMimeData;
    mime->setData(kMacroMime, QByteArray("macro"));
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// The side button's picture: a board edge with the part above (TOP) or below it (BOT).
QIcon sideIcon(bool top)
{
    return DrawnIcon([&](QPainter &p) {
        p.fillRect(1, 9, 18, 3, QColor(0, 128, 0));
        p.fillRect(6, top ? 3 : 13, 8, 5, QColor(40, 40, 40));
    }, 20);
}

QIcon viaIcon()
{
    return DrawnIcon([&](QPainter &p) {
        p.setBrush(QColor(200, 60, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(10, 10), 8, 8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(10, 10), 3, 3);
    }, 20);
}

QIcon rotateIcon()
{
    return DrawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.drawArc(QRectF(3, 3, 14, 14), 90 * 16, -270 * 16);
        p.setBrush(QColor(30, 30, 30));
        p.drawPolygon(QPolygonF({QPointF(10, 0), QPointF(15, 3), QPointF(10, 6)}));
    }, 20);
}

// The library tree; a leaf that is a macro file drags the macro.
class MacroTree : public QTreeWidget {
public:
    // Set by the panel. When it is unset or returns false, no drag starts at all, so the tree
    // never drags item data.
    std::function<bool()> canDrag;

protected:
    // Replaces `QTreeWidget`'s item drag. The offered actions are ignored and the drag always
    // proposes a copy.
    void startDrag(Qt::DropActions) override
    {
        if (canDrag && canDrag()) startMacroDrag(this);
    }
};

}  // namespace

// The preview "PB_Makro": the macro drawn by the board drawing, fitted into the widget; a
// drag from it drags the macro.
class MacroPreviewView : public ObjectPreview {
public:
    explicit MacroPreviewView(QWidget *parent) : ObjectPreview(parent)
    {
        // The `true` argument of `setEmptyBackground` keeps the view painting its background when
        // no objects are set, such as after a macro is deleted.
        setMinimumHeight(120);
        setEmptyBackground(true);
    }
    std::function<bool()> canDrag;
    std::function<void()> doubleClicked;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only the press point is recorded; the base class's press handling is not called.
        if (e->button() == Qt::LeftButton) pressAt_ = e->position().toPoint();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // Clearing the point keeps the mouse movement that follows a double click from starting a
        // drag out of the first press.
        pressAt_.reset();
        if (e->button() == Qt::LeftButton && doubleClicked) doubleClicked();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || !pressAt_) return;
        // Movement shorter than the platform's drag distance counts as jitter.
        if ((e->position().toPoint() - *pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
        // Cleared before dragging, so one press starts at most one drag.
        pressAt_.reset();
        if (canDrag && canDrag()) startMacroDrag(this);
    }

private:
    // Set by a left press and cleared by a double click or by a started drag; while it is empty,
    // moving the mouse starts nothing.
    std::optional<QPoint> pressAt_;
};

MacroPanel::MacroPanel(EditActions &edit, BoardView &view, Project &project, EditingState &state,
                       const MessageFn &message, QWidget *parent)
    : QWidget(parent), edit_(edit), view_(view), project_(project), state_(state), message_(message)
{
    setObjectName(QStringLiteral("P_Makro"));
    auto *tree = new MacroTree;
    tree_ = tree;
    tree_->setObjectName(QStringLiteral("TV_Makro"));
    tree_->setHeaderHidden(true);
    tree_->setDragEnabled(true);
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // A tree drag needs a current item that is a macro file and a preview that holds objects; the
    // preview is filled by `selectionChanged` when that item became current.
    tree->canDrag = [this] {
        const QTreeWidgetItem *it = tree_->currentItem();
        return it && it->data(0, kFileRole).toBool() && !preview_.objects().empty();
    };

    previewView_ = new MacroPreviewView(this);
    previewView_->setObjectName(QStringLiteral("PB_Makro"));
    // The preview itself only needs objects to drag.
    previewView_->canDrag = [this] { return !preview_.objects().empty(); };
    previewView_->doubleClicked = [this] { editComponentData(); };

    auto button = [this](const char *name, const Text3 &hint, const QIcon &icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint.str());
        b->setIcon(icon);
        b->setAutoRaise(true);
        return b;
    };
    save_ = button("SB_MakroSave", kHintMacroSave, style()->standardIcon(QStyle::SP_DialogSaveButton));
    delete_ = button("SB_MakroDelete", kHintMacroDelete, style()->standardIcon(QStyle::SP_TrashIcon));
    // Starts with the TOP picture; `showSide` at the end of the constructor sets text and icon to
    // `preview_`'s side.
    side_ = button("SB_MakroLayerChange", kHintMacroSide, sideIcon(true));
    side_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rotate_ = button("SB_MakroRotieren", kHintMacroRotate, rotateIcon());
    via_ = button("SB_MakroDurchkontaktieren", kHintMacroVia, viaIcon());
    // Has no click handler: `dragOver` and `dropAt` read its checked state when they run.
    via_->setCheckable(true);
    asComponent_ = new QCheckBox(kMacroAsComponent.str(), this);
    asComponent_->setObjectName(QStringLiteral("CB_Bauteil"));
    // Checked by default. Toggling it redraws, because `refreshPreview` hides ID and value texts
    // while it is unchecked.
    asComponent_->setChecked(true);
    line1_ = new QLineEdit(this);
    line1_->setObjectName(QStringLiteral("E_Makrotext1"));
    line2_ = new QLineEdit(this);
    line2_->setObjectName(QStringLiteral("E_Makrotext2"));
    for (QLineEdit *e : {line1_, line2_}) {
        e->setMaxLength(kMacroLineLength);
        e->setPlaceholderText(kMacroLines.str());
        // Connected to `textEdited`, not `textChanged`, so the `setText` calls in `loadMacro` do
        // not feed the loaded lines back into `preview_`.
        connect(e, &QLineEdit::textEdited, this, [this] { preview_.setLines(line1_->text(), line2_->text()); });
    }

    saveAction_ = new QAction(kMenuSaveMacro.str(), this);
    saveAction_->setObjectName(QStringLiteral("AlsMakroSpeichern1"));
    connect(saveAction_, &QAction::triggered, this, &MacroPanel::saveAsMacro);
    connect(save_, &QToolButton::clicked, this, &MacroPanel::saveAsMacro);
    connect(delete_, &QToolButton::clicked, this, &MacroPanel::deleteMacro);
    connect(side_, &QToolButton::clicked, this, &MacroPanel::toggleSide);
    connect(rotate_, &QToolButton::clicked, this, &MacroPanel::rotate);
    connect(asComponent_, &QCheckBox::toggled, this, &MacroPanel::refreshPreview);
    // `currentItemChanged` also fires while `loadTree` clears and refills the tree;
    // `selectionChanged` ignores those signals through `filling_`.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &MacroPanel::selectionChanged);
    // `itemChanged` fires for every data change, including those made by `fillItem`; `itemRenamed`
    // filters them through `filling_` and the name comparison.
    connect(tree_, &QTreeWidget::itemChanged, this, &MacroPanel::itemRenamed);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // The item must also be current, so the dialog edits the macro that `preview_` already
        // holds.
        if (item && item->data(0, kFileRole).toBool() && item == tree_->currentItem()) editComponentData();
    });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (QToolButton *b : {save_, delete_, side_, rotate_, via_}) buttons->addWidget(b);
    buttons->addStretch();
    auto *lower = new QWidget(this);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(buttons);
    lowerLayout->addWidget(asComponent_);
    lowerLayout->addWidget(previewView_, 1);
    lowerLayout->addWidget(line1_);
    lowerLayout->addWidget(line2_);
    auto *split = new QSplitter(Qt::Vertical, this);
    split_ = split;
    split->addWidget(tree_);
    split->addWidget(lower);
    // The tree gets three parts of any extra height, the buttons and preview two.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);

    preview_.setGridSnap(gridSnap());
    // Without `acceptDrops` on the viewport, Qt delivers no `DragEnter` to the filter.
    view_.viewport()->setAcceptDrops(true);
    view_.viewport()->installEventFilter(this);
    // Stored as a plain `QObject` pointer, because `eventFilter` compares addresses only.
    viewport_ = view_.viewport();
    showSide();
}

// Qt drops the event filter with the panel; the view may already be gone by then.
MacroPanel::~MacroPanel() = default;

GridSnap MacroPanel::gridSnap() const
{
    // The lambda captures `this` and asks the host for the grid on each call, so it follows later
    // grid changes; it must not be used after the panel is gone.
    return [this](DPoint p) { return edit_.host().snapToGrid(p, {}); };
}

void MacroPanel::setColours(const ColorTable &c)
{
    previewView_->setColours(c);
}

void MacroPanel::warn(const QString &text)
{
    message_(QMessageBox::Warning, QStringLiteral("Tracora"), BoxText(text), QMessageBox::Ok);
}

// Fills depth first. Every node becomes editable, so folders can be renamed as well as files.
void MacroPanel::fillItem(QTreeWidgetItem *item, const MacroTreeNode &node)
{
    item->setText(0, node.name);
    item->setData(0, kPathRole, node.path);
    item->setData(0, kFileRole, node.isFile);
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    item->setIcon(0, style()->standardIcon(node.isFile ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    // Each child item is created with `item` as its parent, which then owns it.
    for (const MacroTreeNode &c : node.children) fillItem(new QTreeWidgetItem(item), c);
}

void MacroPanel::loadTree(const QString &root)
{
    root_ = root;
    emit helpText(kMacroLoading.str().trimmed() + QLatin1Char(' ') + root.toLower());
    // The key is taken before `clear` deletes the items, so the same path can be selected again
    // once the tree is refilled.
    const QString key = selectedKey();
    // Raised around clearing and filling, so the signals these steps cause neither load macros nor
    // trigger renames.
    filling_ = true;
    tree_->clear();
    const MacroTreeNode top = ScanMacroTree(root);
    for (const MacroTreeNode &c : top.children) fillItem(new QTreeWidgetItem(tree_), c);
    filling_ = false;
    emit helpText(QString());
    // Runs after `filling_` is cleared, so making the item current loads its macro again through
    // `selectionChanged`.
    if (!key.isEmpty()) reselect(key);
}

// Walks every item depth first and returns the first whose key matches. A path or a key may be
// passed, since both go through `keyOf` before comparing.
QTreeWidgetItem *MacroPanel::findItem(const QString &path) const
{
    const QString key = keyOf(path);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (keyOf((*it)->data(0, kPathRole).toString()) == key) return *it;
    return nullptr;
}

void MacroPanel::reselect(const QString &key)
{
    // When nothing matches, the current item stays as it was.
    if (QTreeWidgetItem *it = findItem(key)) {
        tree_->setCurrentItem(it);
        tree_->scrollToItem(it);
    }
}

QString MacroPanel::selectedKey() const
{
    const QTreeWidgetItem *it = tree_->currentItem();
    // Empty when nothing is selected, and `loadTree` then skips reselecting.
    return it ? keyOf(it->data(0, kPathRole).toString()) : QString();
}

int MacroPanel::treeHeight() const { return tree_->height(); }

void MacroPanel::setTreeHeight(int h)
{
    const QList<int> sizes = split_->sizes();
    // The total is never less than h + 200. For example, with sizes 300 and 200 and h = 400: total
    // = max(500, 600) = 600, so the sizes become {400, 200}.
    const int total = std::max(sizes.value(0) + sizes.value(1), h + 200);
    split_->setSizes({h, total - h});
}

bool MacroPanel::asComponent() const { return asComponent_->isChecked(); }
void MacroPanel::setAsComponent(bool on) { asComponent_->setChecked(on); }

void MacroPanel::selectionChanged()
{
    // Folder items do nothing here, so the last macro stays in the preview.
    if (filling_) return;
    const QTreeWidgetItem *it = tree_->currentItem();
    if (it && it->data(0, kFileRole).toBool()) loadMacro(it->data(0, kPathRole).toString());
}

void MacroPanel::loadMacro(const QString &path)
{
    QString writeError;
    // `load` reports two things: a write error text, warned first, and its own success, warned
    // last.
    const bool ok = preview_.load(path, &writeError);
    if (!writeError.isEmpty()) warn(writeError);
    // The lines and the preview are refreshed even when loading failed.
    line1_->setText(preview_.line1());
    line2_->setText(preview_.line2());
    refreshPreview();
    if (!ok) warn(kMacroCannotLoad.str());
}

void MacroPanel::refreshPreview()
{
    ObjectList shown;
    for (const auto &o : preview_.objects()) {
        // Without "als Bauteil" the ID and value texts are not shown.
        if (!asComponent() && (IsIdText(*o) || IsValueText(*o))) continue;
        // The widget gets copies with their `Connections` cleared; the objects in `preview_` keep
        // theirs.
        auto copy = std::make_unique<TObjekt>(*o);
        copy->Connections.clear();
        shown.push_back(std::move(copy));
    }
    // At least 0.1 mm across, so that a single small object is not blown up beyond recognition.
    const DRect r = ShapeBounds(shown);
    const double w = std::max(double(r.right) - r.left, 1000.0), h = std::max(double(r.bottom) - r.top, 1000.0);
    // Centres the enlarged box on the shapes. For example, shapes spanning 400 by 3000 give w =
    // 1000 and h = 3000, with the 400-wide content in the middle.
    const QRectF box((r.left + r.right - w) / 2, (r.top + r.bottom - h) / 2, w, h);
    previewView_->setObjects(std::move(shown), box, previewView_->colours(), C1);
}

void MacroPanel::showSide()
{
    side_->setText(preview_.top() ? QStringLiteral("TOP") : QStringLiteral("BOT"));
    side_->setIcon(sideIcon(preview_.top()));
}

void MacroPanel::toggleSide()
{
    // Flips the side held by `preview_`, then updates the button and the drawing to match.
    preview_.setTop(!preview_.top());
    showSide();
    refreshPreview();
}

void MacroPanel::rotate()
{
    // Without a `labelsReadable_` callback, the argument defaults to true.
    preview_.rotate(labelsReadable_ ? labelsReadable_() : true);
    refreshPreview();
}

// A file item gives its directory, a folder item gives itself, and no selection gives the root;
// the result is where the save dialog starts.
QString MacroPanel::folderOfSelection() const
{
    const QTreeWidgetItem *it = tree_->currentItem();
    if (!it) return root_;
    const QString path = it->data(0, kPathRole).toString();
    return it->data(0, kFileRole).toBool() ? QFileInfo(path).path() : path;
}

void MacroPanel::saveAsMacro()
{
    Board *b = project_.active();
    if (!b || b->objects.empty()) {
        message_(QMessageBox::Warning, kSaveMacroTitle.str(), kNoElementsOnBoard.str(), QMessageBox::Ok);
        return;
    }
    bool selected = false;
    // Records whether any object is selected; `WriteMacro` receives that flag.
    for (const auto &o : b->objects) selected = selected || o->Selected;
    // With nothing selected, the user must agree to save the whole layout; any answer other than
    // Yes cancels.
    if (!selected && message_(QMessageBox::Question, QStringLiteral("Tracora"), BoxText(kSaveWholeLayout.str()),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString folder = folderOfSelection();
    // A set `askSavePath_` replaces the file dialog. The filter's pattern is widened so that
    // upper-case ".TMK" files are listed too.
    QString path = askSavePath_ ? askSavePath_(folder)
                                : QFileDialog::getSaveFileName(this, kSaveMacroTitle.str(), folder,
                                                               kMacroFilter.str().replace(QStringLiteral("(*.tmk)"),
                                                                                          QStringLiteral("(*.tmk *.TMK)")));
    if (path.isEmpty()) return;
    // A name without a suffix gets ".tmk", so "res" becomes "res.tmk", while "res.v2" stays as it
    // is.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".tmk");
    QString error;
    // The shown macro is written back before the new file is written; a failure here only warns,
    // and saving goes on.
    if (!preview_.writeBack(&error)) warn(error);
    if (!WriteMacro(path, b->objects, {}, {}, selected, &error, gridSnap())) {
        warn(error);
        return;
    }
    // If the file written is the current item, reloading it is enough. Otherwise the tree is
    // rebuilt and the new file selected.
    if (QTreeWidgetItem *it = findItem(path); it && it == tree_->currentItem()) {
        loadMacro(path);
        return;
    }
    loadTree(root_);
    reselect(keyOf(path));
}

void MacroPanel::deleteMacro()
{
    // Deletes the macro held in `preview_`, which can differ from the tree's current item, for
    // example after selecting a folder.
    const QString path = preview_.path();
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    if (message_(QMessageBox::Question, QStringLiteral("Tracora"),
                 kDeleteMacroQuestion.str().arg(QFileInfo(path).fileName()),
                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // A failed removal leaves the tree and the preview unchanged.
    if (!QFile::remove(path)) return;
    if (QTreeWidgetItem *it = findItem(path)) delete it;
    preview_.clear();
    line1_->clear();
    line2_->clear();
    refreshPreview();
}

// For a file the name shown has no extension: renaming item "res" of "lib/res.tmk" to "cap" moves
// the file to "lib/cap.tmk", keeping the old suffix. A folder "lib/old" becomes "lib/new".
void MacroPanel::itemRenamed(QTreeWidgetItem *item)
{
    if (filling_ || !item) return;
    const QString oldPath = item->data(0, kPathRole).toString();
    const bool isFile = item->data(0, kFileRole).toBool();
    const QFileInfo old(oldPath);
    const QString oldName = isFile ? old.completeBaseName() : old.fileName();
    const QString name = item->text(0).trimmed();
    // Signals that did not change the name, such as icon or data changes, stop here.
    if (name == oldName) return;
    // Puts the old text back under `filling_`, so the reset does not enter `itemRenamed` again.
    auto restore = [&](const QString &text) {
        warn(text);
        filling_ = true;
        item->setText(0, oldName);
        filling_ = false;
    };
    if (!PlainMacroName(name)) return restore(kMacroCannotRename.str());
    const QString newPath = old.dir().filePath(isFile ? name + QLatin1Char('.') + old.suffix() : name);
    if (QFileInfo::exists(newPath)) return restore(kMacroNameExists.str().arg(name));
    // A prefix test on keys: it is true when the shown macro is the renamed file or lies inside
    // the renamed folder. Such a macro is written back before the move.
    const bool current = keyOf(preview_.path()).startsWith(keyOf(oldPath));
    if (current) {
        QString error;
        if (!preview_.writeBack(&error)) warn(error);
    }
    const bool renamed = isFile ? QFile::rename(oldPath, newPath) : QDir().rename(oldPath, newPath);
    if (!renamed) return restore(kMacroCannotRename.str());
    // Rebuilt, because the paths stored in the items, and in child items for a folder, are now
    // stale.
    loadTree(root_);
    reselect(keyOf(newPath));
}

void MacroPanel::finish()
{
    // Takes the lines as they are now, in case an edit has not reached `preview_`.
    preview_.setLines(line1_->text(), line2_->text());
    QString error;
    if (!preview_.writeBack(&error)) warn(error);
}

void MacroPanel::editComponentData()
{
    // The mode switches to Standard even when the method then returns because the macro is empty
    // or has no file.
    edit_.setMode(EditMode::Standard);
    ObjectList &objects = preview_.objects();
    if (objects.empty() || preview_.path().isEmpty()) return;
    // Collects the distinct component numbers other than 0; more than one component is refused.
    std::set<uint16_t> components;
    for (const auto &o : objects)
        if (o->ComponentNo != 0) components.insert(o->ComponentNo);
    if (components.size() > 1) {
        warn(kMacroSeveralComponents.str());
        return;
    }
    setAsComponent(true);
    // A snapshot of the objects, restored on Cancel.
    ObjectList before = CopyObjectList(objects);
    // ID and value texts belong to a component with members (the reader drops them otherwise):
    // a macro without one becomes component 1, and the new texts join it.
    const uint16_t k = components.empty() ? 1 : *components.begin();
    // For example, a macro without component numbers gets 1 on all its objects. If some objects
    // carry 5, objects with 0 keep 0, and only the new label texts get 5.
    if (components.empty())
        for (auto &o : objects) o->ComponentNo = k;
    TBezWertDlg &dialog = edit_.componentDialog();
    dialog.fill(objects, false, 0, previewView_->colours());
    dialog.applyTexts();  // the missing ID and value texts
    for (auto &o : objects)
        if (IsLabelText(*o) && o->ComponentNo == 0) o->ComponentNo = k;
    refreshPreview();
    // Connected only while the dialog runs, so edits in the dialog redraw the preview live.
    const QMetaObject::Connection shown = connect(&dialog, &TBezWertDlg::objectsChanged, this, &MacroPanel::refreshPreview);
    const int outcome = dialog.run();
    disconnect(shown);
    if (outcome == TBezWertDlg::Accepted) {
        preview_.setLines(line1_->text(), line2_->text());
        QString error;
        if (!preview_.save(&error)) warn(error);
    } else {
        // On Cancel the snapshot replaces the objects; the checkbox stays checked.
        objects = std::move(before);  // the macro as it was, new texts and numbers gone
    }
    refreshPreview();
}

void MacroPanel::dragOver(DPoint pointer)
{
    // Points are snapped first, and a move to the same snapped point as before redraws nothing.
    // `lastDrag_` is reset on enter and leave, so the first move always draws.
    const DPoint at = edit_.host().snap(pointer, {});
    if (lastDrag_ && *lastDrag_ == at) return;
    lastDrag_ = at;
    edit_.host().overlay().preview = MacroDragOutline(preview_.objects(), at, via_->isChecked());
    edit_.host().overlayChanged();
}

void MacroPanel::dragLeft()
{
    lastDrag_.reset();
    edit_.host().overlay().preview.clear();
    edit_.host().overlayChanged();
}

bool MacroPanel::dropAt(DPoint at)
{
    // Clears the outline before placing anything.
    dragLeft();
    if (preview_.objects().empty()) return false;
    MacroDropOptions opt;
    opt.asComponent = asComponent();
    opt.throughPads = via_->isChecked();
    opt.idVisible = idVisible_ ? idVisible_() : true;
    opt.valueVisible = valueVisible_ ? valueVisible_() : true;
    // The value text is the file's base name, so "lib/res.tmk" gives "res".
    opt.valueText = QFileInfo(preview_.path()).completeBaseName();
    MacroDropResult result = MacroDropResult::Empty;
    edit_.runOrRevert([&](Board &b) {
        result = DropMacro(b, preview_.objects(), at, opt);
        // The lambda's result tells `runOrRevert` whether the board change counts as placed.
        return result == MacroDropResult::Placed;
    });
    if (result == MacroDropResult::TooManyComponents) warn(kPasteTooManyComponents.str());
    edit_.refreshCommands();
    if (result != MacroDropResult::Placed) return false;
    // One component made of the drop: its dialog follows once the drop has ended.
    std::set<uint16_t> components;
    // The selected objects on the active board are gathered here. The dialog opens only when they
    // form exactly one component other than 0 and "als Bauteil" is on.
    if (const Board *b = project_.active())
        for (const auto &o : b->objects)
            if (o->Selected) components.insert(o->ComponentNo);
    if (opt.asComponent && components.size() == 1 && *components.begin() != 0)
        QTimer::singleShot(0, this, [this, opt] { edit_.editDroppedComponent(opt.idVisible, opt.valueVisible); });
    return true;
}

bool MacroPanel::eventFilter(QObject *watched, QEvent *e)
{
    // Compared by address only: while the view is being destroyed it is no scroll area any more.
    if (watched != viewport_) return false;
    switch (e->type()) {
    case QEvent::DragEnter: {
        auto *d = static_cast<QDragEnterEvent *>(e);
        // Accepted only with the marker format, a non-empty preview and an active board; otherwise
        // the view handles the event as usual.
        if (!d->mimeData()->hasFormat(kMacroMime) || preview_.objects().empty() || !project_.active()) return false;
        edit_.setMode(EditMode::Standard);
        lastDrag_.reset();
        d->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto *d = static_cast<QDragMoveEvent *>(e);
        if (!d->mimeData()->hasFormat(kMacroMime)) return false;
        dragOver(edit_.host().toBoard(d->position()));
        d->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        dragLeft();
        // Returns false so the view also sees the leave.
        return false;
    case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        if (!d->mimeData()->hasFormat(kMacroMime)) return false;
        // Snapped here because `dropAt` expects a point that is already snapped.
        dropAt(edit_.host().snap(edit_.host().toBoard(d->position()), {}));
        d->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

}  // namespace tracora
