/*
 * Builds and runs the grid popup: GridMenu fills one QMenu with the fixed inch grids, a metric
 * submenu, the user grids, entries to define, remove and bind grids to keys 1…9, and the grid
 * display options. The menu is rebuilt each time it is about to show, so changes to the view
 * options appear the next time it opens. Choosing an entry or a hotkey goes through setGrid, which
 * stores the board grid in units of mm × 10000, updates every created button and emits
 * gridChanged. GridDialog reads one value with its unit and refuses values outside 0.001…10 mm;
 * GridHotkeyDialog edits a copy of the nine hotkey codes with one GridDialog per row.
 */
#include "view/ui/GridMenu.h"

#include "base/ui/HelpButton.h"
#include "base/Rounding.h"
#include "model/BoardList.h"
#include "view/Texts.h"
#include "view/ui/BoardView.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace tracora {

GridMenu::GridMenu(BoardView &view, Project &project, EditingState &state, QWidget *dialogParent)
    : QObject(&view), view_(view), project_(project), state_(state), dialogParent_(dialogParent)
{
    // The menu is parented to the dialog parent, while GridMenu itself is a child of the view. The
    // rebuild here gives the menu entries before its first aboutToShow.
    menu_ = new QMenu(dialogParent);
    menu_->setObjectName(QStringLiteral("RasterPopup"));
    connect(menu_, &QMenu::aboutToShow, this, &GridMenu::rebuild);
    rebuild();

    // While the half grid holds, the button shows the grid in force.
    connect(&view_, &BoardView::halfGridChanged, this, [this] {
        for (QToolButton *b : buttons_) b->setText(GridButtonCaption(view_.effectiveGrid(), state_.unitMil));
    });

}

QToolButton *GridMenu::createButton(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("SB_Raster"));
    b->setMenu(menu_);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setText(GridButtonCaption(view_.effectiveGrid(), state_.unitMil));
    buttons_.push_back(b);
    // A button may be destroyed by its own parent; dropping it from the list keeps setGrid and the
    // caption updates from touching a destroyed button.
    connect(b, &QObject::destroyed, this, [this, b] { buttons_.removeAll(b); });
    return b;
}

void GridMenu::refreshCaptions()
{
    for (QToolButton *b : buttons_) b->setText(GridButtonCaption(view_.effectiveGrid(), state_.unitMil));
    // The menu entries carry the unit too, so they are rebuilt as well.
    rebuild();
}

void GridMenu::setGrid(double units)
{
    // The negated comparison makes NaN, zero and negative values all leave the grid unchanged and
    // emit nothing.
    if (!(units > 0)) return;
    state_.board.Grid = units;
    // Captions use effectiveGrid, which can differ from the stored grid while the half grid holds.
    for (QToolButton *b : buttons_) b->setText(GridButtonCaption(view_.effectiveGrid(), state_.unitMil));
    view_.refresh();
    emit gridChanged(units);
}

const std::array<int, 9> &GridMenu::hotkeys() const { return view_.options().gridHotkeys; }
const std::vector<int> &GridMenu::userGrids() const { return view_.options().userGrids; }

void GridMenu::setUserGrids(const std::vector<int> &codes)
{
    // Each code is decoded once: a settings file may hold very many of them.
    std::vector<std::pair<double, int>> decoded;
    decoded.reserve(codes.size());
    for (int c : codes)
        if (const auto mm = DecodeGridCode(c)) decoded.emplace_back(*mm, c);
    // The sort is stable, so codes with the same decoded value keep their input order. For
    // example, codes decoding to 0.5, 0.1 and 0.5 mm come out as 0.1, then the first 0.5, then the
    // second.
    std::stable_sort(decoded.begin(), decoded.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> valid;
    valid.reserve(decoded.size());
    for (const auto &d : decoded) valid.push_back(d.second);
    view_.options().userGrids = std::move(valid);
}

void GridMenu::addUserGrid(int code)
{
    const auto mm = DecodeGridCode(code);
    if (!mm) return;
    // A listed code with the same value (within 1e-10 mm) is selected instead of added, so the
    // value is not inserted twice.
    for (int c : view_.options().userGrids)
        if (std::abs(*DecodeGridCode(c) - *mm) < 1e-10) {
            setGrid(*GridCodeToUnits(c));
            return;
        }
    // Inserting before the first larger value keeps the list ascending, the order setUserGrids
    // sets up and rebuild shows.
    const auto at = std::find_if(view_.options().userGrids.begin(), view_.options().userGrids.end(), [&](int c) { return *DecodeGridCode(c) > *mm; });
    view_.options().userGrids.insert(at, code);
    // mm × 10000 gives board units: 0.5 mm becomes 5000.
    setGrid(*mm * 10000);
}

void GridMenu::removeUserGrid(int index)
{
    // The index is a position in userGrids, as listed in the remove submenu; an index out of range
    // is ignored.
    if (index < 0 || index >= int(view_.options().userGrids.size())) return;
    view_.options().userGrids.erase(view_.options().userGrids.begin() + index);
    rebuild();
}

namespace {
// Keyboard letters of the value entries, in menu order: digits, then letters that no fixed
// entry of the grid menus takes in any language.
QString valueAccelerator(int index)
{
    static const QString keys = QStringLiteral("123456789bcfgijlnopquwxyz");
    // The key string has 25 entries, and entries past it get no accelerator. The two spaces
    // separate the key from the caption.
    return index < keys.size() ? QStringLiteral("&") + keys.at(index) + QStringLiteral("  ") : QString();
}
}  // namespace

QAction *GridMenu::gridAction(QMenu *m, int code, int index)
{
    // The code must decode: callers pass fixed grids or user grids that were checked when added.
    const double mm = *DecodeGridCode(code);
    QString text = valueAccelerator(index) + GridMenuCaption(mm, state_.unitMil);
    // The key that selects the same grid shows beside it.
    const auto &keys = view_.options().gridHotkeys;
    for (size_t k = 0; k < keys.size(); ++k)
        if (keys[k] == code) {
            // The tab puts the hotkey number in the menu's shortcut column; only the first
            // matching key is shown.
            text += QStringLiteral("\t%1").arg(k + 1);
            break;
        }
    QAction *a = m->addAction(text);
    a->setCheckable(true);
    // The check compares with the stored board grid, not the effective one.
    a->setChecked(GridMatches(mm, state_.board.Grid));
    a->setData(code);
    // mm is captured by value, so the action still sets mm × 10000 units after the option lists
    // change.
    connect(a, &QAction::triggered, this, [this, mm] { setGrid(mm * 10000); });
    return a;
}

void GridMenu::rebuild()
{
    menu_->clear();
    // clear() leaves the submenus, which are children of the menu: they go with their actions.
    qDeleteAll(menu_->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    int index = 0;
    // The inch and user entries share one running index for their accelerators, so user grids
    // continue after the inch keys; the metric submenu counts from zero on its own.
    for (int code : kInchGrids) gridAction(menu_, code, index++);
    QMenu *metric = menu_->addMenu(kMetric.str());
    metric->setObjectName(QStringLiteral("Metrisch"));
    int metricIndex = 0;
    for (int code : kMetricGrids) gridAction(metric, code, metricIndex++);
    if (!view_.options().userGrids.empty()) {
        menu_->addSeparator();
        for (int code : view_.options().userGrids) gridAction(menu_, code, index++);
    }
    menu_->addSeparator();
    QAction *define = menu_->addAction(kDefineGrid.str());
    define->setObjectName(QStringLiteral("DefineGrid"));
    connect(define, &QAction::triggered, this, [this] {
        // The dialog is modal and stays open on a refused value. Only an accepted code that
        // encodes reaches addUserGrid.
        GridDialog d(dialogParent_);
        if (d.exec() == QDialog::Accepted)
            if (const auto code = d.code()) addUserGrid(*code);
    });
    QMenu *remove = menu_->addMenu(kRemoveGrid.str());
    remove->setObjectName(QStringLiteral("RemoveGrid"));
    for (size_t i = 0; i < view_.options().userGrids.size(); ++i) {
        const QString caption = GridMenuCaption(*DecodeGridCode(view_.options().userGrids[i]), state_.unitMil);
        // Queued: the removal rebuilds the menu that holds the triggered action.
        remove->addAction(valueAccelerator(int(i)) + caption, this, [this, i] {
            QMetaObject::invokeMethod(
                this,
                [this, i] {
                    removeUserGrid(int(i));
                    // After the removal the rebuilt menu opens again at the cursor, so several
                    // grids can be removed in a row.
                    menu_->popup(QCursor::pos());
                },
                Qt::QueuedConnection);
        });
    }
    // The remove submenu is always built but is hidden while there are no user grids.
    remove->menuAction()->setVisible(!view_.options().userGrids.empty());
    menu_->addAction(kGridHotkeys.str(), this, [this] {
        GridHotkeyDialog d(view_.options().gridHotkeys, state_.unitMil, dialogParent_);
        // The dialog edits a copy, so Cancel leaves the hotkeys as they were.
        if (d.exec() == QDialog::Accepted) view_.options().gridHotkeys = d.codes();
    });
    menu_->addSeparator();

    ViewOptions &o = view_.options();
    QMenu *type = menu_->addMenu(kGridType.str());
    // A QActionGroup is exclusive by default, so one of lines or points stays checked; the marking
    // group below works the same way.
    auto *typeGroup = new QActionGroup(type);
    for (bool points : {false, true}) {
        QAction *a = type->addAction(points ? kGridPoints.str() : kGridLines.str());
        a->setCheckable(true);
        a->setChecked(o.gridPoints == points);
        typeGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, points] {
            view_.options().gridPoints = points;
            view_.refresh();
            emit viewOptionsChanged();
        });
    }
    QMenu *mark = menu_->addMenu(kGridMark.str());
    auto *markGroup = new QActionGroup(mark);
    for (int n : {0, 2, 4, 5, 10}) {
        // The value 10 is reached with the key 0.
        QAction *a = mark->addAction(n == 0 ? kGridMarkOff.str() : n == 10 ? QStringLiteral("1&0") : QStringLiteral("&%1").arg(n));
        a->setCheckable(true);
        a->setChecked(o.gridMark == n);
        markGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] {
            view_.options().gridMark = n;
            view_.refresh();
            emit viewOptionsChanged();
        });
    }
    QAction *visible = menu_->addAction(kGridVisible.str());
    visible->setCheckable(true);
    visible->setChecked(o.gridVisible);
    connect(visible, &QAction::triggered, this, [this](bool on) {
        view_.options().gridVisible = on;
        view_.refresh();
        emit viewOptionsChanged();
    });
}

bool GridMenu::handleKey(int key, Qt::KeyboardModifiers m)
{
    // Alt and Meta chords are left to the caller; Ctrl and Shift are not checked here.
    if (m & (Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        // Key_1…Key_9 are consecutive, so key - Key_1 is the slot 0…8.
        const auto units = GridCodeToUnits(view_.options().gridHotkeys[size_t(key - Qt::Key_1)]);
        if (units && std::abs(*units - state_.board.Grid) >= 1e-6) setGrid(*units);
        // Digits 1…9 are always taken. When the slot's code does not give units, or the grid
        // already equals them within 1e-6 units, nothing changes.
        return true;
    }
    return false;
}

namespace {
constexpr int kGridHelpTopic = 7;  // the help page of the grid

struct Limits {
    double factorToMm;
    const char *small, *large;
};
// There is one entry per unit, in the combo order mm, µm, mil. The factor converts that unit to
// mm, and the texts give the 0.001 mm and 10 mm limits in that unit.
const Limits kLimits[] = {{1.0, "0.001 mm", "10 mm"}, {0.001, "1 µm", "10000 µm"}, {0.0254, "0.03937 mil", "393.7 mil"}};
}  // namespace

GridDialog::GridDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(kGridDialogTitle.str());
    auto *form = new QFormLayout(this);
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("E_Raster"));
    // Seven characters allow six digits plus one separator.
    value_->setMaxLength(7);
    // ASCII digits and one separator (\d would also let other scripts' digits in).
    value_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([0-9]{0,6}|(?=[0-9]*[.,][0-9]*$)[0-9.,]{0,7})$")), value_));
    connect(value_, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.contains(QLatin1Char(','))) {
            const int pos = value_->cursorPosition();
            // Replacing ',' with '.' keeps the length, so the saved cursor position stays valid:
            // "12,5" becomes "12.5" with the cursor where it was.
            value_->setText(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
            value_->setCursorPosition(pos);
        }
    });
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("CB_Einheit"));
    unit_->addItems({QStringLiteral("mm"), QStringLiteral("µm"), QStringLiteral("mil")});
    auto *row = new QHBoxLayout;
    row->addWidget(value_);
    row->addWidget(unit_);
    form->addRow(kGridDialogValue.str(), row);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GridDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GridDialog::reject);
    addHelpButton(buttons, this, kGridHelpTopic);
    form->addRow(buttons);
}

void GridDialog::setCode(int code)
{
    const auto mm = DecodeGridCode(code);
    if (!mm) return;
    // The unit is read as code / 10000000, clamped to 1…3, the same numbering code() passes as
    // combo index + 1; minus one gives the combo index.
    const int unit = std::clamp(code / 10000000, 1, 3) - 1;
    unit_->setCurrentIndex(unit);
    // The value is shown in the chosen unit with up to seven significant digits: 0.0254 mm in mil
    // shows as 1.
    value_->setText(QString::number(*mm / kLimits[unit].factorToMm, 'g', 7));
}

std::optional<int> GridDialog::code() const
{
    return EncodeGridCode(value_->text(), GridUnit(unit_->currentIndex() + 1));
}

QString GridDialog::problem() const
{
    // The clamp makes an unset combo index still pick a kLimits entry.
    const int unit = std::clamp(unit_->currentIndex(), 0, 2);
    const auto c = code();
    if (!c || !DecodeGridCode(*c)) return kGridNotANumber.str();
    const double mm = *DecodeGridCode(*c);
    const QString small = QString::fromUtf8(kLimits[unit].small), large = QString::fromUtf8(kLimits[unit].large);
    // The limits are checked in mm whatever the unit. The 1e-12 margin allows for rounding of the
    // decoded value at the exact limits.
    if (mm < 0.001 - 1e-12) return kGridTooSmallPre.str() + small + kGridTooSmallPost.str();
    if (mm > 10 + 1e-12) return kGridTooLargePre.str() + large + kGridTooLargePost.str();
    return {};
}

void GridDialog::accept()
{
    const QString p = problem();
    if (!p.isEmpty()) {
        // Returning without QDialog::accept keeps the dialog open after the warning.
        QMessageBox::warning(this, QStringLiteral("Tracora"), p);
        return;
    }
    QDialog::accept();
}

GridHotkeyDialog::GridHotkeyDialog(const std::array<int, 9> &codes, bool mil, QWidget *parent)
    : QDialog(parent), codes_(codes), mil_(mil)
{
    setWindowTitle(kHotkeyDialogTitle.str());
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 9; ++i) {
        grid->addWidget(new QLabel(QString::number(i + 1), this), i, 0);
        labels_[size_t(i)] = new QLabel(this);
        grid->addWidget(labels_[size_t(i)], i, 1);
        auto *b = new QPushButton(kChange.str(), this);
        b->setObjectName(QStringLiteral("Change%1").arg(i + 1));
        connect(b, &QPushButton::clicked, this, [this, i] {
            GridDialog d(this);
            // The row's dialog starts with the current code. If that code does not decode, setCode
            // leaves the fields at their defaults.
            d.setCode(codes_[size_t(i)]);
            if (d.exec() == QDialog::Accepted)
                if (const auto c = d.code()) {
                    codes_[size_t(i)] = *c;
                    showRow(i);
                }
        });
        grid->addWidget(b, i, 2);
        // labels_[i] is set above, so showRow can fill it as soon as the row is built.
        showRow(i);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    addHelpButton(buttons, this, kGridHelpTopic);
    grid->addWidget(buttons, 9, 0, 1, 3);
}

void GridHotkeyDialog::showRow(int row)
{
    const auto mm = DecodeGridCode(codes_[size_t(row)]);
    // A slot whose code does not decode shows "-".
    labels_[size_t(row)]->setText(mm ? GridMenuCaption(*mm, mil_) : QStringLiteral("-"));
}

}  // namespace tracora
