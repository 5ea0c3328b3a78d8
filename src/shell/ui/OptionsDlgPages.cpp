/*
 * Builds the nine pages of the options dialog in the order of the Page enum and stores the
 * controls in TOptionsDlg members for loadFrom and storeTo to read and write. Each boolean check
 * box is registered in flags_ together with the preference it mirrors, so the load and store loops
 * need no per-box code. The pages also wire their signals: the scheme selector, swatches and reset
 * button on the colours page, the folder and macro buttons, the hotkey letter menu, and the check
 * boxes that enable dependent controls. The small helpers keep margins, spin boxes and hint text
 * looking the same on every page.
 */
#include "shell/ui/OptionsDlg.h"

#include "shell/Texts.h"
#include "shell/ui/OptionsWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The nine pages of the options dialog.
namespace tracora {

using namespace shelltexts;

namespace {

// Creates a word-wrapped explanatory text whose colour is the mean of the palette's text and
// window colours; for example black text on (240, 240, 240) gives (120, 120, 120).
QLabel *hintLabel(const Text3 &t, QWidget *parent)
{
    auto *l = new QLabel(t.str(), parent);
    l->setWordWrap(true);
    // Half way between text and background: readable, yet clearly not a control.
    QPalette pal = l->palette();
    const QColor fg = pal.color(QPalette::WindowText), bg = pal.color(QPalette::Window);
    pal.setColor(QPalette::WindowText,
                 QColor((fg.red() + bg.red()) / 2, (fg.green() + bg.green()) / 2, (fg.blue() + bg.blue()) / 2));
    l->setPalette(pal);
    return l;
}

QFormLayout *formLayout()
{
    auto *form = new QFormLayout;
    // Fields keep their size hint instead of stretching across the page, so short spin boxes stay
    // short.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(12, 10, 12, 10);
    return v;
}

// Object names are set on each control so tests can find them by name.
QSpinBox *spin(const char *name, int min, int max, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setMinimumWidth(80);
    return s;
}

// Object-name suffixes for the folder rows, in the same order as the folder settings that loadFrom
// and storeTo walk.
const char *const kDirNames[5] = {"Layout", "Gerber", "Bitmap", "Vorlage", "PLT"};

}  // namespace

QWidget *TOptionsDlg::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);

    auto *row = new QHBoxLayout;
    auto *unitBox = new QGroupBox(kBaseUnit.str(), page);
    unitBox->setObjectName(QStringLiteral("GB_Einheit"));
    unitMm_ = new QRadioButton(kUnitMm.str(), unitBox);
    unitMm_->setObjectName(QStringLiteral("RB_MM"));
    unitMil_ = new QRadioButton(kUnitMil.str(), unitBox);
    unitMil_->setObjectName(QStringLiteral("RB_MIL"));
    auto *unitLayout = new QHBoxLayout(unitBox);
    unitLayout->addWidget(unitMm_);
    unitLayout->addWidget(unitMil_);
    unitLayout->addStretch();
    auto *drillBox = new QGroupBox(kDrillings.str(), page);
    drillFill_ = new QComboBox(drillBox);
    drillFill_->setObjectName(QStringLiteral("CB_BohrlochFarbe"));
    // Entry order is the stored drill-fill number 0 to 2, the range loadFrom clamps to.
    for (const Text3 *t : {&kDrillBackground, &kDrillWhite, &kDrillBlack}) drillFill_->addItem(t->str());
    auto *drillLayout = new QHBoxLayout(drillBox);
    drillLayout->addWidget(drillFill_);
    row->addWidget(unitBox, 1);
    row->addWidget(drillBox);
    v->addLayout(row);

    // Each BoolPreference is initialised with exactly one member pointer, placed first, second or
    // third; the remaining positions are null.
    const struct { const char *name; const Text3 *text; BoolPreference pref; } boxes[] = {
        {"CB_PlatinenZoom", &kPlatinenZoom, {nullptr, &ViewOptions::thumbnailVisible}},
        {"CB_SchrifthoeheBegrenzen", &kSchrifthoehe, {&Settings::schrifthoeheBegrenzen}},
        {"CB_BezWertFlip", &kBezWertFlip, {&Settings::bezWertFlip}},
        {"CB_TracksOptimieren", &kTracksOptimieren, {nullptr, nullptr, &EditingState::optimiseTracks}},
        {"CB_StrgZumFangen", &kStrgZumFangen, {&Settings::strgZumFangen}},
        {"CB_DoppelklickZumFangen", &kDoppelklick, {nullptr, nullptr, &EditingState::doubleClickTakesSizes}},
        {"CB_AutoMasseDunkel", &kAutoMasseDunkel, {&Settings::autoMasseDunkel}},
        {"CB_AlleAutoMassen", &kAlleAutoMassen, {&Settings::alleAutoMassen}},
        {"CB_TestLuftlinien", &kTestLuftlinien, {nullptr, nullptr, &EditingState::testFollowsConnections}},
        {"CB_BlinkTest", &kBlinkTest, {&Settings::blinkTest}},
        {"CB_NullpunktOben", &kNullpunktOben, {nullptr, nullptr, &EditingState::originTop}},
        {"CB_CAM_Nullpunkt", &kCamNullpunkt, {&Settings::camNullpunkt}},
    };
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(b.text->str(), page);
        box->setObjectName(QString::fromLatin1(b.name));
        // Once pushed into flags_, a box is loaded and stored with no further code; the
        // constructor builds this page first, so these boxes come first in flags_.
        flags_.push_back({box, b.pref});
        v->addWidget(box);
        // The Ctrl requirement is kept in the settings but no longer offered.
        if (b.pref.field == &Settings::strgZumFangen) box->hide();
    }
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildColorsPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    auto *top = new QHBoxLayout;
    auto *schemeLabel = new QLabel(kColorScheme.str(), page);
    schemes_ = new QComboBox(page);
    schemes_->setObjectName(QStringLiteral("CB_Farben"));
    for (const Text3 *t : kSchemeNames) schemes_->addItem(t->str());
    schemeLabel->setBuddy(schemes_);
    top->addWidget(schemeLabel);
    top->addWidget(schemes_);
    top->addStretch();
    v->addLayout(top);
    // activated is emitted only on user choice, not when loadFrom or done call setCurrentIndex, so
    // restoring the index does not trigger a scheme load.
    connect(schemes_, &QComboBox::activated, this, &TOptionsDlg::schemeChosen);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < ColorCount; ++i) {
        swatches_[size_t(i)] = new ColorSwatch(page);
        swatches_[size_t(i)]->setObjectName(QStringLiteral("P_Farbe%1").arg(i));
        swatchLabels_[size_t(i)] = new QLabel(kColorLabels[i]->str(), page);
        swatchLabels_[size_t(i)]->setObjectName(QStringLiteral("L_Farbe%1").arg(i));
        // The first six colours fill columns 0 and 1 and the rest columns 3 and 4; for example
        // colour 7 lands in row 1, column 3. Column 2 stays empty as a gap.
        const int col = i < 6 ? 0 : 3, r = i % 6;
        grid->addWidget(swatches_[size_t(i)], r, col);
        grid->addWidget(swatchLabels_[size_t(i)], r, col + 1);
        // The index is captured by value so each swatch reports its own colour slot.
        connect(swatches_[size_t(i)], &QAbstractButton::clicked, this, [this, i] { swatchClicked(i); });
    }
    grid->setColumnMinimumWidth(2, 16);
    // Only the label columns stretch, so the swatches keep their size as the dialog widens.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    v->addSpacing(8);
    v->addLayout(grid);
    v->addSpacing(8);
    auto *reset = new QPushButton(kResetScheme.str(), page);
    reset->setObjectName(QStringLiteral("B_Reset"));
    connect(reset, &QPushButton::clicked, this, &TOptionsDlg::resetScheme);
    resetButton_ = reset;
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(reset);
    resetRow->addStretch();
    v->addLayout(resetRow);
    v->addWidget(hintLabel(kColorsHint, page));
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildDirsPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    equalDir_ = new QCheckBox(kEqualDir.str(), page);
    equalDir_->setObjectName(QStringLiteral("CB_EqualDir"));
    connect(equalDir_, &QCheckBox::toggled, this, &TOptionsDlg::updateEqualDir);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const QString name = QString::fromLatin1(kDirNames[i]);
        dirLabels_[size_t(i)] = new QLabel(kDirLabels[i]->str(), page);
        dirLabels_[size_t(i)]->setObjectName(QStringLiteral("L_") + name);
        dirEdits_[size_t(i)] = new QLineEdit(page);
        dirEdits_[size_t(i)]->setObjectName(QStringLiteral("E_") + name);
        dirButtons_[size_t(i)] = new QToolButton(page);
        dirButtons_[size_t(i)]->setObjectName(QStringLiteral("B_") + name);
        dirButtons_[size_t(i)]->setText(QStringLiteral("..."));
        dirButtons_[size_t(i)]->setToolTip(kSelectFolder.str());
        connect(dirButtons_[size_t(i)], &QToolButton::clicked, this, [this, i] { browseDir(i); });
        // The check box sits right under the layout folder, which is the one it keeps.
        const int row = i == 0 ? 0 : i + 1;
        grid->addWidget(dirLabels_[size_t(i)], row, 0);
        grid->addWidget(dirEdits_[size_t(i)], row, 1);
        grid->addWidget(dirButtons_[size_t(i)], row, 2);
    }
    // The check box spans the edit and button columns, aligned under the layout folder field.
    grid->addWidget(equalDir_, 1, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(8);
    v->addLayout(grid);
    v->addSpacing(8);
    v->addWidget(hintLabel(kDirsHint, page));
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildMacroPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    v->addWidget(new QLabel(kMacroRoot.str(), page));
    // The path label elides in the middle, so a long macro folder does not widen the dialog.
    macroLabel_ = new ElidedLabel(page);
    macroLabel_->setObjectName(QStringLiteral("L_Makro"));
    v->addWidget(macroLabel_);
    auto *row = new QHBoxLayout;
    const struct { const char *name; const Text3 *text; } buttons[] = {
        {"B_MakroAendern", &kMacroChange}, {"B_MakroReset", &kMacroReset}, {"B_MakroExplorer", &kMacroExplorer}};
    std::array<QPushButton *, 3> made{};
    for (size_t i = 0; i < 3; ++i) {
        made[i] = new QPushButton(buttons[i].text->str(), page);
        made[i]->setObjectName(QString::fromLatin1(buttons[i].name));
        row->addWidget(made[i]);
    }
    row->addStretch();
    v->addLayout(row);
    v->addStretch();
    // The folder picker starts at the current root; cancelling leaves it unchanged. Changes live
    // only in macroRoot_ until storeTo.
    connect(made[0], &QPushButton::clicked, this, [this] {
        const QString folder = pickFolder(this, kMacroPrompt.str(), macroRoot_);
        if (!folder.isEmpty()) setMacroRoot(folder);
    });
    // Uses the same default folder as the constructor and loadFrom.
    connect(made[1], &QPushButton::clicked, this,
            [this] { setMacroRoot(QDir(dataFolder_).filePath(QStringLiteral("Makros"))); });
    connect(made[2], &QPushButton::clicked, this, [this] {
        // openFolder returning false means no file manager could be started; the message inserts
        // the folder into the text.
        if (!openFolder(macroRoot_)) showMessage(this, kNoFileManager.str().arg(macroRoot_));
    });
    return page;
}

QWidget *TOptionsDlg::buildUndoPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    auto *form = formLayout();
    // The spin box counts undo steps from 1 to 50, so the stored zero-based value ranges from 0 to
    // 49.
    undo_ = spin("SE_Undo", 1, 50, page);
    form->addRow(kUndoSteps.str(), undo_);
    v->addLayout(form);
    v->addWidget(hintLabel(kUndoHint, page));
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildImaxPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    auto *form = formLayout();
    // Both current limits accept values from 1 to 299.
    imaxCu_ = spin("SE_ImaxCU", 1, 299, page);
    imaxDt_ = spin("SE_ImaxDT", 1, 299, page);
    form->addRow(kImaxCu.str(), imaxCu_);
    form->addRow(kImaxDt.str(), imaxDt_);
    v->addLayout(form);
    v->addWidget(hintLabel(kImaxHint, page));
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildHotkeysPage()
{
    auto *page = new QWidget;
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(12, 10, 12, 10);
    hotkeyList_ = new QTreeWidget(page);
    hotkeyList_->setObjectName(QStringLiteral("LV_Hotkeys"));
    hotkeyList_->setRootIsDecorated(false);
    hotkeyList_->setHeaderLabels({kHotkeyMode.str(), kHotkeyKey.str()});
    // Row 0 is the standard mode, whose key is always Esc; mode rows follow in the order of
    // kHotkeyModeNames, matching the slot numbering used by showHotkeys.
    hotkeyList_->addTopLevelItem(new QTreeWidgetItem({kModeStandard.str(), QStringLiteral("Esc")}));
    for (const Text3 *t : kHotkeyModeNames) hotkeyList_->addTopLevelItem(new QTreeWidgetItem({t->str(), {}}));
    for (int i = 0; i < hotkeyList_->topLevelItemCount(); ++i)
        hotkeyList_->topLevelItem(i)->setTextAlignment(1, Qt::AlignCenter);
    hotkeyList_->setMaximumWidth(320);
    hotkeyList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The mode column takes the spare width and the key column only what its letter needs.
    hotkeyList_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    hotkeyList_->header()->setStretchLastSection(false);
    // Each change of row updates the mode label and key button on the right.
    connect(hotkeyList_, &QTreeWidget::currentItemChanged, this, &TOptionsDlg::hotkeyRowChosen);

    auto *side = new QVBoxLayout;
    hotkeyMode_ = new QLabel(page);
    hotkeyMode_->setObjectName(QStringLiteral("L_HotkeyModus"));
    QFont bold = hotkeyMode_->font();
    bold.setBold(true);
    hotkeyMode_->setFont(bold);
    hotkeyButton_ = new QToolButton(page);
    hotkeyButton_->setObjectName(QStringLiteral("B_Hotkey"));
    // InstantPopup opens the letter menu on any click instead of requiring the arrow part.
    hotkeyButton_->setPopupMode(QToolButton::InstantPopup);
    hotkeyButton_->setMinimumWidth(64);
    auto *letters = new QMenu(hotkeyButton_);
    letters->setObjectName(QStringLiteral("PM_Hotkey"));
    // Offers the 26 letters A to Z; each action passes its own letter to hotkeyLetterChosen.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar letter = QChar::fromLatin1(c);
        connect(letters->addAction(QString(letter)), &QAction::triggered, this,
                [this, letter] { hotkeyLetterChosen(letter); });
    }
    hotkeyButton_->setMenu(letters);
    side->addWidget(hotkeyMode_);
    side->addWidget(new QLabel(kHotkeyChange.str(), page));
    side->addWidget(hotkeyButton_);
    side->addStretch();
    h->addWidget(hotkeyList_, 1);
    h->addSpacing(12);
    h->addLayout(side);
    h->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildCrosshairPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    const struct { const char *name; const Text3 *text; BoolPreference pref; } boxes[] = {
        {"CB_FK_Diagonal", &kFkDiagonal, {&Settings::fkDiagonal}},
        {"CB_FK_TextBox", &kFkTextBox, {&Settings::fkTextBox}},
        {"CB_FK_TextBig", &kFkTextBig, {&Settings::fkTextBig}},
        {"CB_FK_Transparent", &kFkTransparent, {&Settings::fkTransparent}},
        {"CB_FK_TextBlack", &kFkTextBlack, {&Settings::fkTextBlack}},
    };
    for (size_t i = 0; i < std::size(boxes); ++i) {
        auto *box = new QCheckBox(boxes[i].text->str(), page);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        flags_.push_back({box, boxes[i].pref});
        // Box 1 controls the coordinates box; boxes 2 to 4 fill the three fkTextOptions_ slots, so
        // adding a box after them would overrun that array.
        if (i == 1) fkTextBox_ = box;
        if (i >= 2) {
            // The look of the coordinates box only matters while the box is shown.
            fkTextOptions_[i - 2] = box;
            auto *indent = new QHBoxLayout;
            indent->addSpacing(24);
            indent->addWidget(box);
            v->addLayout(indent);
        } else {
            v->addWidget(box);
        }
    }
    // Keeps the dependent boxes in step while the dialog is open; loadFrom sets their initial
    // state.
    connect(fkTextBox_, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox *b : fkTextOptions_) b->setEnabled(on);
    });
    v->addStretch();
    return page;
}

QWidget *TOptionsDlg::buildAutoSavePage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    auto *row = new QHBoxLayout;
    autoSave_ = new QCheckBox(kAutoSaveOn.str(), page);
    autoSave_->setObjectName(QStringLiteral("CB_AutoSave"));
    // Registered in flags_ like the other check boxes, so loadFrom and storeTo handle the on/off
    // state.
    flags_.push_back({autoSave_, {&Settings::autoSave}});
    // Accepts 1 to 60 minutes; storeTo multiplies by 60000, so 15 minutes is stored as 900000
    // milliseconds.
    autoSaveMinutes_ = spin("SE_AutoSave", 1, 60, page);
    row->addWidget(autoSave_);
    row->addWidget(autoSaveMinutes_);
    row->addWidget(new QLabel(kMinutes.str(), page));
    row->addStretch();
    // The toggled state feeds setEnabled directly; loadFrom sets the initial enabled state itself.
    connect(autoSave_, &QCheckBox::toggled, autoSaveMinutes_, &QSpinBox::setEnabled);
    v->addLayout(row);
    v->addWidget(hintLabel(kAutoSaveHint, page));
    v->addStretch();
    return page;
}

}  // namespace tracora
