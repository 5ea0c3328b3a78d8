/*
 * Implements the selector panel: three combo boxes choose kind, sort key and layers, refreshNow
 * asks BuildSelectorList for groups of object ids, and rebuild mirrors those groups into a
 * two-level tree. Choosing tree items runs treeSelectionChanged, which turns them into the sorted
 * id list chosen_ and makes it the board's only selection. refresh defers the work to the event
 * loop, and a hidden panel only sets dirty_, which showEvent acts on. chosen_ is searched with
 * binary_search, so it must stay sorted; blinking is asked for only while chosen_ equals the
 * board's selection.
 */
#include "editing/ui/SelectorPanel.h"

#include "base/IniFile.h"
#include "editing/Texts.h"
#include "model/EditingState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tracora {

namespace {

const QString kSection = QStringLiteral("Selector");
// Data of a tree item: the group's index for a value node, the object's id for a member.
constexpr int kGroupRole = Qt::UserRole;
// A separate role from kGroupRole; object ids are stored as qulonglong.
constexpr int kIdRole = Qt::UserRole + 1;

QComboBox *comboBox(const char *name)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A minimum contents length keeps the box from changing width with each caption.
    c->setMinimumContentsLength(12);
    return c;
}

// A stored index outside the box falls back: with five kinds, 7 or -1 give fallback.
int clampIndex(int i, const QComboBox *c, int fallback)
{
    return i >= 0 && i < c->count() ? i : fallback;
}

}  // namespace

TSelector::TSelector(Project &project, const EditingState &state, QWidget *parent)
    : QWidget(parent), project_(project), state_(state)
{
    setObjectName(QStringLiteral("P_Selector"));
    kind_ = comboBox("CB_Typ");
    for (SelectorKind k : {SelectorKind::AllPads, SelectorKind::Vias, SelectorKind::SmdPads, SelectorKind::Tracks,
                           SelectorKind::Texts})
        kind_->addItem(SelectorKindCaption(k), int(k));
    sort_ = comboBox("CB_Sort");
    layers_ = comboBox("CB_Layer");
    for (SelectorLayers l : {SelectorLayers::Copper, SelectorLayers::SilkscreenOutline, SelectorLayers::All})
        layers_->addItem(SelectorLayersCaption(l), int(l));
    // readSettings uses this same index as its fallback.
    layers_->setCurrentIndex(int(SelectorLayers::All));
    // Called after kind_ has its items, since the sort keys depend on the current kind.
    fillSortList();

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TV_Selector"));
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setUniformRowHeights(true);
    count_ = new QLabel;
    count_->setObjectName(QStringLiteral("L_Anzahl"));

    auto *grid = new QGridLayout;
    const auto row = [grid](int r, const Text3 &caption, QComboBox *box) {
        auto *label = new QLabel(caption.str());
        // The buddy makes the label's mnemonic focus its combo box.
        label->setBuddy(box);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
    };
    row(0, kSelectorElements, kind_);
    row(1, kSelectorSorting, sort_);
    row(2, kSelectorLayer, layers_);
    grid->setColumnStretch(1, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(grid);
    column->addWidget(tree_, 1);
    column->addWidget(count_);

    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        // A new kind has other sort keys, so the sort list is refilled before the tree is rebuilt;
        // the old choice belongs to items that are gone.
        fillSortList();
        chosen_.clear();
        setBlinking(false);
        refreshNow();
    });
    for (QComboBox *c : {sort_, layers_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // The tree is regrouped, so the old choice no longer matches its items.
            chosen_.clear();
            setBlinking(false);
            refreshNow();
        });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &TSelector::treeSelectionChanged);
}

void TSelector::fillSortList()
{
    // Clearing and refilling would otherwise fire currentIndexChanged and rebuild the tree for
    // each step.
    const QSignalBlocker block(sort_);
    sort_->clear();
    for (SelectorSort s : SelectorSortKeys(SelectorKind(kind_->currentData().toInt())))
        sort_->addItem(SelectorSortCaption(s), int(s));
    sort_->setCurrentIndex(0);
}

void TSelector::readSettings(const IniFile &ini)
{
    // Blocked so restoring three boxes causes no rebuilds and keeps chosen_; one refresh follows
    // at the end.
    const QSignalBlocker a(kind_), b(sort_), c(layers_);
    kind_->setCurrentIndex(clampIndex(ini.readInteger(kSection, QStringLiteral("Typ"), 0), kind_, 0));
    // The sort list must match the restored kind before its index is restored and checked against
    // it.
    fillSortList();
    sort_->setCurrentIndex(clampIndex(ini.readInteger(kSection, QStringLiteral("Sortierung"), 0), sort_, 0));
    layers_->setCurrentIndex(
        clampIndex(ini.readInteger(kSection, QStringLiteral("Layer"), int(SelectorLayers::All)), layers_,
                   int(SelectorLayers::All)));
    // Marks the list stale so a hidden panel rebuilds when it is shown.
    dirty_ = true;
    refresh();
}

void TSelector::writeSettings(IniFile &ini) const
{
    // Indices, not enum values, are stored; readSettings clamps them on the way back.
    ini.writeInteger(kSection, QStringLiteral("Typ"), kind_->currentIndex());
    ini.writeInteger(kSection, QStringLiteral("Sortierung"), sort_->currentIndex());
    ini.writeInteger(kSection, QStringLiteral("Layer"), layers_->currentIndex());
}

void TSelector::refresh()
{
    // A hidden panel does no work now; showEvent calls refreshNow when dirty_ is set.
    if (!isVisible()) {
        dirty_ = true;
        return;
    }
    // Several refresh calls in one pass of events give one queued refreshNow; a direct refreshNow
    // in between clears pending_, so the queued call then does nothing.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (pending_) refreshNow();
    });
}

void TSelector::refreshNow()
{
    pending_ = false;
    dirty_ = false;
    // Without an active board fresh stays empty, and the tree is emptied.
    const Board *b = project_.active();
    SelectorList fresh;
    if (b)
        fresh = BuildSelectorList(*b, SelectorKind(kind_->currentData().toInt()),
                                  SelectorSort(sort_->currentData().toInt()),
                                  SelectorLayers(layers_->currentData().toInt()), state_.unitMil);
    // Something else changed the selection: the panel's choice is over.
    if (!chosen_.empty() && !choiceIsSelection()) {
        chosen_.clear();
        setBlinking(false);
        const QSignalBlocker block(tree_);
        tree_->clearSelection();
    }
    // An unchanged list leaves the tree as it is, keeping its expansion and selection; the count
    // check still rebuilds when the tree lacks one top item per group.
    if (fresh == list_ && tree_->topLevelItemCount() == int(list_.groups.size())) return;
    list_ = std::move(fresh);
    rebuild();
}

void TSelector::rebuild()
{
    // Without this, clearing and selecting items would reach treeSelectionChanged and rewrite the
    // board's selection.
    const QSignalBlocker block(tree_);
    // Values that were open stay open (their counts may have changed).
    const auto valueOf = [](const QString &caption) { return caption.left(caption.lastIndexOf(QStringLiteral("   x "))); };
    QSet<QString> open;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (tree_->topLevelItem(i)->isExpanded()) open.insert(valueOf(tree_->topLevelItem(i)->text(0)));
    tree_->clear();
    QList<QTreeWidgetItem *> tops;
    tops.reserve(qsizetype(list_.groups.size()));
    for (size_t g = 0; g < list_.groups.size(); ++g) {
        const SelectorGroup &group = list_.groups[g];
        auto *top = new QTreeWidgetItem(QStringList{group.caption});
        // Top items keep their group's index into list_.groups; children keep their object id and
        // are captioned by their 1-based position.
        top->setData(0, kGroupRole, int(g));
        QList<QTreeWidgetItem *> children;
        children.reserve(qsizetype(group.members.size()));
        for (size_t i = 0; i < group.members.size(); ++i) {
            auto *child = new QTreeWidgetItem(QStringList{SelectorMemberCaption(int(i + 1))});
            child->setData(0, kIdRole, qulonglong(group.members[i]));
            children.push_back(child);
        }
        top->addChildren(children);
        tops.push_back(top);
    }
    tree_->addTopLevelItems(tops);
    if (!open.isEmpty())
        for (QTreeWidgetItem *top : tops)
            if (open.contains(valueOf(top->text(0)))) top->setExpanded(true);
    // A choice that is still the selection stays shown.
    if (!chosen_.empty()) {
        for (QTreeWidgetItem *top : tops) {
            const SelectorGroup &group = list_.groups[size_t(top->data(0, kGroupRole).toInt())];
            // A group whose members are all chosen selects its value node instead of its children;
            // an empty group counts as all chosen.
            const bool all = std::all_of(group.members.begin(), group.members.end(), [this](ObjectId id) {
                return std::binary_search(chosen_.begin(), chosen_.end(), id);
            });
            if (all) {
                top->setSelected(true);
                continue;
            }
            for (int i = 0; i < top->childCount(); ++i)
                if (std::binary_search(chosen_.begin(), chosen_.end(), group.members[size_t(i)]))
                    top->child(i)->setSelected(true);
        }
    }
    count_->setText(SelectorCountText(list_.count));
}

void TSelector::treeSelectionChanged()
{
    Board *b = project_.active();
    // Without an active board the tree's selection is not passed on.
    if (!b) return;
    std::vector<ObjectId> ids;
    for (QTreeWidgetItem *item : tree_->selectedItems()) {
        // A value node stands for all its group's members; a node and one of its children both
        // selected give duplicate ids.
        if (!item->parent()) {
            const SelectorGroup &group = list_.groups[size_t(item->data(0, kGroupRole).toInt())];
            ids.insert(ids.end(), group.members.begin(), group.members.end());
        } else {
            ids.push_back(ObjectId(item->data(0, kIdRole).toULongLong()));
        }
    }
    // Sorting and removing duplicates keep chosen_ fit for binary_search and for the size
    // comparison in choiceIsSelection.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // list_ may be older than the board, so ids the board no longer finds are dropped.
    std::erase_if(ids, [b](ObjectId id) { return !b->find(id); });
    chosen_ = std::move(ids);
    // The board is touched only when SelectOnly returns true; selectionChanged is emitted either
    // way.
    if (SelectOnly(*b, chosen_)) b->touch();
    setBlinking(!chosen_.empty());
    emit selectionChanged();
}

// True only when the board's selection is exactly chosen_. With chosen {3,7}: selecting 3 and 7
// gives true, 3 alone fails the count (1 ≠ 2), and 3, 7 and 9 fail at 9. No active board gives
// false.
bool TSelector::choiceIsSelection() const
{
    const Board *b = project_.active();
    if (!b) return false;
    size_t selected = 0;
    for (const auto &o : b->objects) {
        if (!o->Selected) continue;
        if (!std::binary_search(chosen_.begin(), chosen_.end(), o->Id)) return false;
        ++selected;
    }
    return selected == chosen_.size();
}

void TSelector::setBlinking(bool on)
{
    // The signal is sent only on a change.
    if (on == blinking_) return;
    blinking_ = on;
    emit blinkingWanted(on);
}

void TSelector::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Work put off while hidden is done at once.
    if (dirty_) refreshNow();
    // Restores the blinking that hideEvent stopped, but only if the choice is still the selection.
    if (!chosen_.empty() && choiceIsSelection()) setBlinking(true);
}

void TSelector::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // chosen_ is kept, so showing the panel again can resume blinking.
    setBlinking(false);
}

}  // namespace tracora
