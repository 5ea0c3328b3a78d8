/*
 * Builds the options dialog and moves preferences between it and the caller's Settings,
 * EditingState and colour table. openOnPage runs loadFrom, setPage, the modal loop, then storeTo
 * on OK; loadFrom also takes a snapshot of the live colours and scheme index. While the dialog is
 * open, colour edits change only table_ and are reported at once through colorTableChanged. The
 * done override then saves the chosen scheme or restores the snapshot. The pop-up services are
 * std::function members set here, so other code can swap them for non-modal ones.
 */
#include "shell/ui/OptionsDlg.h"

#include "base/ui/HelpButton.h"
#include "shell/HelpPages.h"
#include "shell/Texts.h"
#include "shell/ui/Help.h"
#include "shell/ui/OptionsWidgets.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tracora {

using namespace shelltexts;

namespace {

// Message-box texts separate their lines with carriage returns, so each one becomes a newline
// here.
QString boxText(const Text3 &t) { return t.str().replace(u'\r', u'\n'); }

// Member pointers let loadFrom and storeTo walk the five folder settings in one loop; the order
// must match the rows built by buildDirsPage and the kDirNames suffixes.
struct DirField { QString Settings::*dir; QString Settings::*last; const char *name; };
const DirField kDirFields[5] = {
    {&Settings::dirLayout, &Settings::lastLayout, "Layout"}, {&Settings::dirGerber, &Settings::lastGerber, "Gerber"},
    {&Settings::dirBitmap, &Settings::lastBitmap, "Bitmap"}, {&Settings::dirVorlage, &Settings::lastVorlage, "Vorlage"},
    {&Settings::dirPlt, &Settings::lastPlt, "PLT"},
};

}  // namespace

TOptionsDlg::TOptionsDlg(const QString &dataFolder, QWidget *parent) : QDialog(parent), dataFolder_(dataFolder)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(kOptionsCaption.str());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    macroRoot_ = QDir(dataFolder_).filePath(QStringLiteral("Makros"));

    // Default services open real Qt dialogs; tests replace these members after construction.
    showMessage = [](QWidget *parent, const QString &text) {
        QMessageBox::warning(parent, QStringLiteral("Tracora"), text);
    };
    askYesNo = [](QWidget *parent, const QString &text) {
        return QMessageBox::question(parent, QStringLiteral("Tracora"), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // An invalid colour from QColorDialog means the user cancelled, which becomes an empty
    // optional.
    pickColor = [](QWidget *parent, const QColor &initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, parent, kPickColor.str());
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    pickFolder = [](QWidget *parent, const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    };
    openFolder = [](const QString &folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    tabs_ = new QTreeWidget(this);
    tabs_->setObjectName(QStringLiteral("TV_Tabs"));
    tabs_->setHeaderHidden(true);
    tabs_->setRootIsDecorated(false);
    tabs_->setFixedWidth(190);
    tabs_->setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 2px; }"));
    // Tree rows, stacked pages and kPageTitles are matched by index, so the page builders below
    // must be added in the same order as the Page enum.
    for (const Text3 *t : kPageTitles) tabs_->addTopLevelItem(new QTreeWidgetItem({t->str()}));

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("P_Titel"));
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0x3A, 0x3F, 0x4B));
    bandPalette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bandPalette);
    title_ = new QLabel(band);
    title_->setObjectName(QStringLiteral("L_Titel"));
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    title_->setFont(bold);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(12, 8, 12, 8);
    bandLayout->addWidget(title_);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PC_Seiten"));
    pages_->addWidget(buildGeneralPage());
    pages_->addWidget(buildColorsPage());
    pages_->addWidget(buildDirsPage());
    pages_->addWidget(buildMacroPage());
    pages_->addWidget(buildUndoPage());
    pages_->addWidget(buildImaxPage());
    pages_->addWidget(buildHotkeysPage());
    pages_->addWidget(buildCrosshairPage());
    pages_->addWidget(buildAutoSavePage());
    // currentItemChanged passes a null item when the selection is cleared, and indexOfTopLevelItem
    // then gives -1, so nothing is switched.
    connect(tabs_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        const int index = tabs_->indexOfTopLevelItem(item);
        if (index < 0) return;
        pages_->setCurrentIndex(index);
        title_->setText(kPageTitles[index]->str());
    });

    auto *ok = new QPushButton(kOk.str(), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(kCancel.str(), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(this, kHelpOptionsTopic));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(band);
    right->addWidget(pages_, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(tabs_);
    top->addLayout(right, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);
    setPage(PageGeneral);
    resize(780, 500);
}

void TOptionsDlg::setPage(int page)
{
    // Out-of-range page numbers fall back to the general page instead of indexing past
    // kPageTitles.
    if (page < 0 || page >= PageCount) page = PageGeneral;
    tabs_->setCurrentItem(tabs_->topLevelItem(page));
    pages_->setCurrentIndex(page);
    title_->setText(kPageTitles[page]->str());
}

int TOptionsDlg::page() const { return pages_->currentIndex(); }

void TOptionsDlg::loadFrom(const Settings &s, const EditingState &state, const ColorTable &liveColors)
{
    (state.unitMil ? unitMil_ : unitMm_)->setChecked(true);
    // Only three drill fills exist, so a corrupt setting such as 5 shows as entry 2.
    drillFill_->setCurrentIndex(std::clamp(s.bohrlochFarbe, 0, 2));
    for (const Flag &f : flags_) f.box->setChecked(f.pref.of(s, state));
    // The dependent controls are enabled here directly, because setChecked emits toggled only when
    // the check state actually changes.
    for (QCheckBox *b : fkTextOptions_) b->setEnabled(s.fkTextBox);
    autoSaveMinutes_->setEnabled(s.autoSave);
    // The setting is in milliseconds and the spin box in whole minutes: 600000 shows as 10, while
    // 90000 shows as 1 and would be stored back as 60000.
    autoSaveMinutes_->setValue(s.autoSaveTime / 60000);
    // The undo setting is one less than the number shown, so a stored 9 appears as 10 steps.
    undo_->setValue(s.undo + 1);
    imaxCu_->setValue(s.imaxCu);
    imaxDt_->setValue(s.imaxDt);
    for (size_t i = 0; i < 5; ++i) dirEdits_[i]->setText(s.*kDirFields[i].dir);
    equalDir_->setChecked(s.equalDir);
    // Called explicitly for the same reason as the enabling above: an unchanged check box emits no
    // toggled signal.
    updateEqualDir();
    // An empty macro root means the default folder inside the data folder.
    setMacroRoot(s.makroRoot.isEmpty() ? QDir(dataFolder_).filePath(QStringLiteral("Makros")) : s.makroRoot);
    hotkeys_ = ModeHotkeys(s.hotkeys);
    showHotkeys();
    // If row 0 is already current, no currentItemChanged is emitted, so hotkeyRowChosen is also
    // called directly to fill the side panel.
    hotkeyList_->setCurrentItem(hotkeyList_->topLevelItem(0));
    hotkeyRowChosen();

    // The snapshot taken here is what done restores and re-emits on Cancel.
    remembered_ = liveColors;
    rememberedScheme_ = std::clamp(s.farbschema, 0, kSchemeCount - 1);
    scheme_ = rememberedScheme_;
    schemes_->setCurrentIndex(scheme_);
    table_ = liveColors;
    modified_ = false;
    showColors();
}

void TOptionsDlg::storeTo(Settings &s, EditingState &state) const
{
    state.unitMil = unitMil_->isChecked();
    s.bohrlochFarbe = drillFill_->currentIndex();
    // Flag::pref.of yields a reference into whichever of the two structures owns the flag, so
    // assigning to it writes the check state straight back.
    for (const Flag &f : flags_) f.pref.of(s, state) = f.box->isChecked();
    s.autoSaveTime = autoSaveMinutes_->value() * 60000;
    s.undo = undo_->value() - 1;
    s.imaxCu = imaxCu_->value();
    s.imaxDt = imaxDt_->value();
    for (size_t i = 0; i < 5; ++i) {
        const QString dir = dirEdits_[i]->text().trimmed();
        s.*kDirFields[i].dir = dir;
        // Clearing a folder field leaves the remembered last folder untouched.
        if (!dir.isEmpty()) s.*kDirFields[i].last = dir;
    }
    s.equalDir = equalDir_->isChecked();
    s.makroRoot = macroRoot_;
    s.hotkeys = hotkeys_.keys();
    s.farbschema = scheme_;
}

int TOptionsDlg::openOnPage(int page, Settings &settings, EditingState &state, const ColorTable &liveColors)
{
    loadFrom(settings, state, liveColors);
    setPage(page);
    const int result = exec();
    if (result == QDialog::Accepted) storeTo(settings, state);
    return result;
}

// Every way of closing (OK, Cancel, Escape, the window's close button) goes through done, so
// colours are committed or rolled back here and not in the button handlers.
void TOptionsDlg::done(int result)
{
    if (result == QDialog::Accepted) {
        // The dialog closes even if saving fails; saveScheme has already shown the error.
        saveScheme(scheme_);
        modified_ = false;
        emit colorTableChanged(table_);
    } else {
        table_ = remembered_;
        scheme_ = rememberedScheme_;
        schemes_->setCurrentIndex(scheme_);
        modified_ = false;
        showColors();
        emit colorTableChanged(remembered_);
    }
    QDialog::done(result);
}

// Scheme 0 is read-only: its swatches, labels and reset button are disabled, and swatchClicked and
// resetScheme ignore it too.
void TOptionsDlg::showColors()
{
    const bool editable = scheme_ > 0;
    for (int i = 0; i < ColorCount; ++i) {
        swatches_[size_t(i)]->setColor(table_.qColor(i));
        swatches_[size_t(i)]->setEnabled(editable);
        swatchLabels_[size_t(i)]->setEnabled(editable);
    }
    resetButton_->setEnabled(editable);
}

bool TOptionsDlg::saveScheme(int index)
{
    ColorSchemes schemes;
    QString error;
    if (schemes.save(dataFolder_, index, table_, &error)) return true;
    // The message names the scheme file in native form and adds the save error on its own line
    // when one was reported.
    showMessage(this, kSchemeSaveFailed.str() + u'\n' + QDir::toNativeSeparators(schemeFilePath(dataFolder_, index)) +
                          (error.isEmpty() ? QString() : u'\n' + error));
    return false;
}

void TOptionsDlg::schemeChosen(int index)
{
    // activated also fires when the user picks the entry already shown, so this is a no-op unless
    // there are unsaved edits.
    if (index == scheme_ && !modified_) return;
    // If the user declines, the edits are discarded, because the scheme is reloaded from disk
    // below; reselecting the same scheme thus reverts it.
    if (modified_ && askYesNo(this, boxText(kSchemeQuestion))) saveScheme(scheme_);
    modified_ = false;
    ColorSchemes schemes;
    // Schemes are read afresh each time, so a scheme saved just above is loaded with its new
    // values.
    schemes.loadAll(dataFolder_);
    scheme_ = index;
    table_ = schemes.scheme(index);
    showColors();
    emit colorTableChanged(table_);
}

void TOptionsDlg::swatchClicked(int index)
{
    if (scheme_ == 0) return;
    const QString customFile = customColorsPath(dataFolder_);
    // Slots stored in the custom-colours file are copied into the colour picker's custom swatches;
    // slots beyond QColorDialog::customCount are skipped.
    for (const auto &[slot, value] : readCustomColors(customFile))
        if (slot < QColorDialog::customCount()) QColorDialog::setCustomColor(slot, toQColor(value));
    const std::optional<QColor> picked = pickColor(this, table_.qColor(index));
    // Cancelling the picker returns before the custom swatches are written back, so changes made
    // to them in a cancelled picker are not kept.
    if (!picked || !picked->isValid()) return;
    table_.set(index, ColorRef(fromQColor(*picked)));
    showColors();
    emit colorTableChanged(table_);
    std::vector<std::pair<int, uint32_t>> custom;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        custom.emplace_back(i, fromQColor(QColorDialog::customColor(i)));
    writeCustomColors(customFile, custom);  // losing the picker's extra swatches is not worth a message
    modified_ = true;
}

void TOptionsDlg::resetScheme()
{
    if (scheme_ == 0) return;
    // A default-constructed ColorTable supplies the reset colours; the reset counts as an unsaved
    // edit.
    table_ = ColorTable{};
    showColors();
    modified_ = true;
    emit colorTableChanged(table_);
}

void TOptionsDlg::updateEqualDir()
{
    const bool separate = !equalDir_->isChecked();
    // Row 0, the layout folder, stays editable; rows 1 to 4 are greyed out while one folder serves
    // for all.
    for (size_t i = 1; i < 5; ++i) {
        dirLabels_[i]->setEnabled(separate);
        dirEdits_[i]->setEnabled(separate);
        dirButtons_[i]->setEnabled(separate);
    }
}

void TOptionsDlg::browseDir(int row)
{
    const QString folder = pickFolder(this, kSelectFolder.str(), dirEdits_[size_t(row)]->text());
    // An empty result means the folder picker was cancelled, so the field keeps its text.
    if (!folder.isEmpty()) dirEdits_[size_t(row)]->setText(QDir::toNativeSeparators(folder));
}

void TOptionsDlg::setMacroRoot(const QString &folder)
{
    macroRoot_ = folder;
    macroLabel_->setFullText(folder);
}

void TOptionsDlg::showHotkeys()
{
    // Row 0 of the list is the fixed standard mode, so hotkey slot i is shown in row i + 1.
    for (int i = 0; i < ModeHotkeys::Count; ++i)
        hotkeyList_->topLevelItem(i + 1)->setText(1, hotkeys_.hasKey(i) ? QString(hotkeys_.key(i)) : QString());
}

void TOptionsDlg::hotkeyRowChosen()
{
    QTreeWidgetItem *item = hotkeyList_->currentItem();
    const int row = item ? hotkeyList_->indexOfTopLevelItem(item) : 0;
    hotkeyMode_->setText(item ? item->text(0) : QString());
    // No row or the standard-mode row: Esc cannot be reassigned, so the button shows it disabled.
    if (row <= 0) {
        hotkeyButton_->setText(QStringLiteral("Esc"));
        hotkeyButton_->setEnabled(false);
        return;
    }
    hotkeyButton_->setEnabled(true);
    hotkeyButton_->setText(hotkeys_.hasKey(row - 1) ? QString(hotkeys_.key(row - 1)) : QStringLiteral("-"));
}

void TOptionsDlg::hotkeyLetterChosen(QChar letter)
{
    QTreeWidgetItem *item = hotkeyList_->currentItem();
    // Converts the list row to a hotkey slot; no current item or the standard-mode row gives a
    // negative slot and is ignored.
    const int slot = item ? hotkeyList_->indexOfTopLevelItem(item) - 1 : -1;
    if (slot < 0) return;
    // On a clash the message names the letter, and the list and button are not refreshed.
    if (hotkeys_.assign(slot, letter) == ModeHotkeys::Result::Clash) {
        showMessage(this, kHotkeyClashA.str() + letter + kHotkeyClashB.str());
        return;
    }
    showHotkeys();
    hotkeyRowChosen();
}

}  // namespace tracora
