/*
 * Builds the Gerber import dialog. The left side holds seven Gerber slot rows and a drill row in a
 * grid, the drill unit and number-format controls, and the target-board choice; the preview panel
 * sits on the right. Each slot's file is read into previews_ as soon as it is set. refreshPreview
 * then merges all slots, reads the drill file on top with the current format, and hands the result
 * to ImportPreview, which also feeds the size label. Changes to the drill format widgets pass
 * through drillFormatChanged, and quiet_ lets several widget changes share one preview refresh.
 * browse previews files live while the file dialog moves over them, validate gates accept(), and
 * the caller then reads job().
 */
#include "exchange/ui/GerberImportDlg.h"

#include "base/ui/HelpButton.h"
#include "exchange/Texts.h"
#include "view/ui/ObjectPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

using namespace exchangetexts;

namespace {

constexpr int kHelpTopic = 66;
// Index of the drill row in fields_, addRow and browse. It is one past the last Gerber slot, so it
// has no colour square and no entry in previews_.
constexpr int kDrillSlot = kImportSlots;
const std::array<const Text3 *, kImportSlots> kSlotCaptions{&kSlotC1, &kSlotS1, &kSlotC2, &kSlotS2,
                                                            &kSlotI1, &kSlotI2, &kSlotO};
// Rows in the order the dialog shows them: C1, S1, C2, S2, O, I1, I2.
const std::array<int, kImportSlots> kRowOrder{SlotC1, SlotS1, SlotC2, SlotS2, SlotO, SlotI1, SlotI2};

}  // namespace

// The preview: every slot's objects drawn together by the board drawing, fitted into the
// panel; a cross when there is nothing. A click asks the dialog to enlarge or restore it.
class ImportPreview : public ObjectPreview {
public:
    explicit ImportPreview(QWidget *parent) : ObjectPreview(parent)
    {
        setObjectName(QStringLiteral("PB_Preview"));
        setMinimumSize(260, 180);
        setToolTip(kPreviewHint.str());
        setCursor(Qt::PointingHandCursor);
    }
    // Copies each object into the owned list that ObjectPreview takes, and passes the objects'
    // bounds as the rectangle to fit; an empty bound becomes a null QRectF.
    void setObjects(const ImportList &objects, const ColorTable &colours, int activeLayer)
    {
        ObjectList list;
        list.reserve(objects.size());
        for (const TObjekt &o : objects) list.push_back(std::make_unique<TObjekt>(o));
        const ImportBox b = BoundsOf(objects);
        ObjectPreview::setObjects(std::move(list), b.empty ? QRectF() : QRectF(b.left, b.bottom, b.width(), b.height()),
                                  colours, activeLayer);
    }
};

TGerberImport_Dlg::TGerberImport_Dlg(const MessageFn &message, QWidget *parent) : QDialog(parent), message_(message)
{
    setObjectName(QStringLiteral("TGerberImport_Dlg"));
    setWindowTitle(kCaption.str());
    auto *outer = new QHBoxLayout(this);
    controls_ = new QWidget;
    auto *col = new QVBoxLayout(controls_);
    col->setContentsMargins(0, 0, 0, 0);

    auto *files = new QGridLayout;
    // Builds one file row. The caption label spans grid row row*2, and the widgets go on row*2+1:
    // colour square (Gerber slots only), read-only path field, browse button and clear button.
    // Object names come from the prefix, so prefix "C1" gives E_C1, Farbe_C1, B_C1 and X_C1.
    auto addRow = [&](int row, int slot, const QString &caption, const char *prefix) {
        auto *label = new QLabel(caption);
        files->addWidget(label, row * 2, 0, 1, 4);
        QLineEdit *edit = new QLineEdit;
        edit->setReadOnly(true);
        edit->setMinimumWidth(300);
        edit->setObjectName(QStringLiteral("E_%1").arg(QLatin1String(prefix)));
        label->setBuddy(edit);
        fields_[size_t(slot)] = edit;
        int column = 0;
        if (slot < kImportSlots) {
            auto *square = new QLabel;
            square->setFixedSize(14, 14);
            square->setObjectName(QStringLiteral("Farbe_%1").arg(QLatin1String(prefix)));
            squares_[size_t(slot)] = square;
            files->addWidget(square, row * 2 + 1, column);
        }
        // The column advances even without a square, so the drill path field lines up in column 1
        // with the Gerber fields.
        ++column;
        files->addWidget(edit, row * 2 + 1, column++);
        auto *browseButton = new QToolButton;
        browseButton->setText(kBrowse.str());
        browseButton->setObjectName(QStringLiteral("B_%1").arg(QLatin1String(prefix)));
        auto *clear = new QToolButton;
        clear->setText(kClearField.str());
        clear->setToolTip(kClearTip.str());
        clear->setObjectName(QStringLiteral("X_%1").arg(QLatin1String(prefix)));
        files->addWidget(browseButton, row * 2 + 1, column++);
        files->addWidget(clear, row * 2 + 1, column++);
        connect(browseButton, &QToolButton::clicked, this, [this, slot] { browse(slot); });
        connect(clear, &QToolButton::clicked, this, [this, slot] {
            // Clearing the drill field skips detection, since there is no file left to read.
            if (slot == kDrillSlot) setDrillFile({}, false);
            else setSlotFile(slot, {});
        });
    };
    // Indexed by slot, not by row, so prefixes follow kSlotCaptions' order while kRowOrder decides
    // placement; slot O therefore lands on row 4.
    static const char *prefixes[kImportSlots] = {"C1", "S1", "C2", "S2", "I1", "I2", "O"};
    for (int r = 0; r < kImportSlots; ++r) {
        const int slot = kRowOrder[size_t(r)];
        addRow(r, slot, kSlotCaptions[size_t(slot)]->str(), prefixes[slot]);
    }
    col->addLayout(files);

    auto *drill = new QGroupBox(kDrillGroup.str());
    drill->setObjectName(QStringLiteral("GB_Drill"));
    files = new QGridLayout(drill);
    // The drill row goes at grid row 0 with an empty caption, leaving rows 2 to 4 for unit, format
    // and vias.
    addRow(0, kDrillSlot, QString(), "Drill");
    // The widget at (0, 0) is that empty caption label, so hiding it removes the blank line above
    // the drill path.
    files->itemAtPosition(0, 0)->widget()->hide();
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(new QLabel(kUnit.str()));
    inch_ = new QRadioButton(kInch.str());
    inch_->setObjectName(QStringLiteral("RB_Inch"));
    mm_ = new QRadioButton(kMm.str());
    mm_->setObjectName(QStringLiteral("RB_MM"));
    inch_->setChecked(true);
    auto *autoUnit = new QPushButton(kAuto.str());
    autoUnit->setObjectName(QStringLiteral("B_AutoEinheit"));
    unitRow->addWidget(inch_);
    unitRow->addWidget(mm_);
    unitRow->addWidget(autoUnit);
    unitRow->addStretch(1);
    files->addLayout(unitRow, 2, 0, 1, 4);
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(kZeros.str()));
    zeros_ = new QComboBox;
    zeros_->setObjectName(QStringLiteral("CB_Suppression"));
    zeros_->addItems({kZerosNone.str(), kZerosLeading.str(), kZerosTrailing.str(), kZerosDecimal.str()});
    auto *autoFormat = new QPushButton(kAuto.str());
    autoFormat->setObjectName(QStringLiteral("B_AutoSuppression"));
    formatRow->addWidget(zeros_);
    formatRow->addWidget(autoFormat);
    formatRow->addWidget(new QLabel(kDigits.str()));
    intDigits_ = new QSpinBox;
    intDigits_->setObjectName(QStringLiteral("SE_VK"));
    decDigits_ = new QSpinBox;
    decDigits_->setObjectName(QStringLiteral("SE_NK"));
    // Both digit counts are limited to 0..9; the defaults 2 and 4 set what the sample label shows
    // at start.
    for (QSpinBox *s : {intDigits_, decDigits_}) s->setRange(0, 9);
    intDigits_->setValue(2);
    decDigits_->setValue(4);
    formatRow->addWidget(intDigits_);
    formatRow->addWidget(decDigits_);
    sample_ = new QLabel;
    sample_->setObjectName(QStringLiteral("L_ZFormat"));
    sample_->setMinimumWidth(80);
    formatRow->addWidget(sample_);
    formatRow->addStretch(1);
    files->addLayout(formatRow, 3, 0, 1, 4);
    vias_ = new QCheckBox(kCreateVias.str());
    vias_->setObjectName(QStringLiteral("CB_CreateVias"));
    vias_->setChecked(true);
    files->addWidget(vias_, 4, 0, 1, 4);
    col->addWidget(drill);

    auto *target = new QGroupBox(kBoardGroup.str());
    auto *targetCol = new QVBoxLayout(target);
    newBoard_ = new QRadioButton(kNewBoard.str());
    newBoard_->setObjectName(QStringLiteral("RB_NewBoard"));
    currentBoard_ = new QRadioButton(kCurrentBoard.str());
    currentBoard_->setObjectName(QStringLiteral("RB_CurrentBoard"));
    newBoard_->setChecked(true);
    targetCol->addWidget(newBoard_);
    targetCol->addWidget(currentBoard_);
    col->addWidget(target);
    optimise_ = new QCheckBox(kOptimize.str());
    optimise_->setObjectName(QStringLiteral("CB_Optimize"));
    optimise_->setChecked(true);
    col->addWidget(optimise_);
    col->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addHelpButton(this, kHelpTopic));
    buttons->addStretch(1);
    auto *import = new QPushButton(kImportButton.str());
    import->setObjectName(QStringLiteral("B_Import"));
    import->setDefault(true);
    auto *close = new QPushButton(kClose.str());
    close->setObjectName(QStringLiteral("B_Close"));
    buttons->addWidget(import);
    buttons->addWidget(close);
    col->addLayout(buttons);
    outer->addWidget(controls_);

    auto *right = new QVBoxLayout;
    preview_ = new ImportPreview(this);
    preview_->clicked = [this] { togglePreviewSize(); };
    size_ = new QLabel;
    size_->setObjectName(QStringLiteral("L_Size"));
    right->addWidget(preview_, 1);
    right->addWidget(size_);
    outer->addLayout(right, 1);

    connect(autoUnit, &QPushButton::clicked, this, &TGerberImport_Dlg::detectUnit);
    connect(autoFormat, &QPushButton::clicked, this, [this] { detectFormat(false); });
    // toggled fires both for the button turned off and for the one turned on; reacting only to on
    // gives one update per unit change.
    for (QRadioButton *b : {inch_, mm_}) connect(b, &QRadioButton::toggled, this, [this](bool on) {
        if (on) drillFormatChanged();
    });
    connect(zeros_, &QComboBox::currentIndexChanged, this, &TGerberImport_Dlg::drillFormatChanged);
    connect(intDigits_, &QSpinBox::valueChanged, this, &TGerberImport_Dlg::drillFormatChanged);
    connect(decDigits_, &QSpinBox::valueChanged, this, &TGerberImport_Dlg::drillFormatChanged);
    connect(vias_, &QCheckBox::toggled, this, &TGerberImport_Dlg::drillFormatChanged);
    connect(import, &QPushButton::clicked, this, [this] {
        if (validate()) accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The sample text and the size label are set once here, because the widgets' initial values
    // were set before any connection existed.
    updateDigitFields();
    refreshPreview();
}

void TGerberImport_Dlg::prepare(const ColorTable &colours, bool boardHasObjects)
{
    colours_ = colours;
    for (int slot = 0; slot < kImportSlots; ++slot) {
        // The slot's layer number is offset from ColC1, so layer 1 takes ColC1 itself.
        const QColor c = colours.qColor(ColC1 + kSlotLayer[size_t(slot)] - 1);
        squares_[size_t(slot)]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black;").arg(c.name()));
    }
    currentBoard_->setEnabled(true);
    if (!boardHasObjects && !newBoard_->isChecked()) currentBoard_->setChecked(true);
    // A preview left enlarged from the last showing is shrunk, so the controls are visible again.
    if (previewLarge_) togglePreviewSize();
    refreshPreview();
}

QLineEdit *TGerberImport_Dlg::field(int slot) const { return fields_[size_t(slot)]; }

QString TGerberImport_Dlg::slotFile(int slot) const { return field(slot)->text(); }

void TGerberImport_Dlg::setSlotFile(int slot, const QString &path)
{
    // The drill index kImportSlots is refused here; drill files go through setDrillFile.
    if (slot < 0 || slot >= kImportSlots) return;
    field(slot)->setText(path);
    ImportList &list = previews_[size_t(slot)];
    list.clear();
    // A read that yields nothing leaves the list empty, and the grey text set below marks that
    // case.
    if (!path.isEmpty()) ImportGerberFile(path, kSlotLayer[size_t(slot)], list);
    QPalette pal = field(slot)->palette();
    pal.setColor(QPalette::Text, list.empty() ? Qt::gray : palette().color(QPalette::Text));
    field(slot)->setPalette(pal);
    refreshPreview();
}

void TGerberImport_Dlg::setDrillFile(const QString &path, bool detect)
{
    field(kDrillSlot)->setText(path);
    if (detect && !path.isEmpty()) {
        // Detection changes radio buttons and the zeros combo, and each change calls
        // drillFormatChanged. quiet_ holds back those refreshes, so the single refresh at the end
        // reads the drill file once with the final format. detectFormat(true) also suppresses its
        // undecided message.
        quiet_ = true;
        detectUnit();
        detectFormat(true);
        quiet_ = false;
    }
    refreshPreview();
}

DrillFormat TGerberImport_Dlg::drillFormat() const
{
    DrillFormat f;
    f.unit = mm_->isChecked() ? DrillUnit::Mm : DrillUnit::Inch;
    // An index outside 0..3, such as -1 for a combo with no selection, is clamped; -1 becomes the
    // first mode.
    f.zeros = DrillZeros(std::clamp(zeros_->currentIndex(), 0, 3));
    f.intDigits = intDigits_->value();
    f.decDigits = decDigits_->value();
    return f;
}

void TGerberImport_Dlg::setDrillFormat(const DrillFormat &f)
{
    // The previous quiet_ is restored rather than cleared, so a caller already in a quiet section
    // stays quiet. The single drillFormatChanged call afterwards refreshes the preview only when
    // not quiet.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    (f.unit == DrillUnit::Mm ? mm_ : inch_)->setChecked(true);
    zeros_->setCurrentIndex(int(f.zeros));
    intDigits_->setValue(f.intDigits);
    decDigits_->setValue(f.decDigits);
    quiet_ = wasQuiet;
    drillFormatChanged();
}

GerberImportJob TGerberImport_Dlg::job() const
{
    GerberImportJob j;
    for (int slot = 0; slot < kImportSlots; ++slot) j.gerber[size_t(slot)] = slotFile(slot);
    j.drill = slotFile(kDrillSlot);
    j.drillOptions.format = drillFormat();
    j.drillOptions.createVias = vias_->isChecked();
    j.optimise = optimise_->isChecked();
    return j;
}

bool TGerberImport_Dlg::newBoard() const { return newBoard_->isChecked(); }

void TGerberImport_Dlg::detectUnit()
{
    QByteArray bytes;
    // When the file cannot be read, the unit buttons keep their state.
    if (!ReadImportFile(slotFile(kDrillSlot), kMaxDrillFileBytes, bytes).ok()) return;
    (DetectExcellonUnit(bytes) == DrillUnit::Mm ? mm_ : inch_)->setChecked(true);
}

void TGerberImport_Dlg::detectFormat(bool quiet)
{
    QByteArray bytes;
    if (!ReadImportFile(slotFile(kDrillSlot), kMaxDrillFileBytes, bytes).ok()) return;
    // Starts certain and the detector may clear it. Only then, and only when not quiet, is the
    // user told that no suppression could be decided; the detected mode is applied either way.
    bool certain = true;
    const DrillZeros z = DetectExcellonFormat(bytes, &certain);
    if (!certain && !quiet) message_(QMessageBox::Information, kCaption.str(), kNoSuppression.str(), QMessageBox::Ok);
    zeros_->setCurrentIndex(int(z));
}

void TGerberImport_Dlg::drillFormatChanged()
{
    updateDigitFields();
    if (!quiet_) refreshPreview();
}

void TGerberImport_Dlg::updateDigitFields()
{
    const DrillFormat f = drillFormat();
    // The editable digit count follows the zeros mode: None or Trailing allow only integer digits,
    // Leading allows only decimal digits, and any other mode allows neither.
    intDigits_->setEnabled(f.zeros == DrillZeros::None || f.zeros == DrillZeros::Trailing);
    decDigits_->setEnabled(f.zeros == DrillZeros::Leading);
    sample_->setText(DrillFormatSample(f));
}

void TGerberImport_Dlg::refreshPreview()
{
    // Calls made before the preview exists are ignored.
    if (!preview_) return;
    // The drill file is read onto what the Gerber files gave, as the import will do it.
    ImportList all;
    int active = C1;
    for (int slot = 0; slot < kImportSlots; ++slot) {
        const ImportList &l = previews_[size_t(slot)];
        all.insert(all.end(), l.begin(), l.end());
        // The preview's active layer is C2 only when the C1 slot is empty and C2 has objects;
        // otherwise it is C1.
        if (!l.empty() && slot == SlotC2 && previews_[SlotC1].empty()) active = C2;
    }
    const QString drill = slotFile(kDrillSlot);
    bool drillGave = false;
    if (!drill.isEmpty()) {
        const size_t before = all.size();
        DrillOptions opt;
        opt.format = drillFormat();
        opt.createVias = vias_->isChecked();
        // Holes are read into a copy, so a failed drill read leaves the Gerber objects as they
        // were.
        ImportList withHoles = all;
        if (ImportExcellonFile(drill, opt, withHoles).ok()) {
            // The drill file counts as having given something when the object count changed or
            // when any pad in the result has SizeB above zero.
            drillGave = withHoles.size() != before || std::any_of(withHoles.begin(), withHoles.end(), [](const TObjekt &o) {
                            return o.Kind == PAD && o.SizeB > 0;
                        });
            all = std::move(withHoles);
        }
    }
    QPalette pal = field(kDrillSlot)->palette();
    // Grey drill text thus marks a file that is absent, failed to import with the current format,
    // or gave nothing.
    pal.setColor(QPalette::Text, drillGave ? palette().color(QPalette::Text) : Qt::gray);
    field(kDrillSlot)->setPalette(pal);
    preview_->setObjects(all, colours_, active);
    size_->setText(sizeText());
}

QString TGerberImport_Dlg::sizeText() const
{
    const QRectF b = preview_->box();
    if (preview_->count() == 0) return kSize.str() + QStringLiteral("-");
    // Box coordinates are divided by 10000 to give millimetres; a box of 300000 x 200000 reads
    // "30.0 x 20.0 mm".
    return kSize.str() + QStringLiteral("%1 x %2 mm").arg(b.width() / 10000, 0, 'f', 1).arg(b.height() / 10000, 0, 'f', 1);
}

size_t TGerberImport_Dlg::previewObjects() const { return preview_->count(); }

void TGerberImport_Dlg::togglePreviewSize()
{
    // Enlarging hides the controls and maximises the dialog; the next call shows the controls and
    // restores normal size.
    previewLarge_ = !previewLarge_;
    controls_->setVisible(!previewLarge_);
    if (previewLarge_) showMaximized();
    else showNormal();
}

void TGerberImport_Dlg::browse(int slot)
{
    // The file under the selection is previewed while the open dialog moves over the files;
    // cancelling puts back what was there before (for the drill file also unit and format).
    const QString before = slotFile(slot);
    const DrillFormat formatBefore = drillFormat();
    QFileDialog dlg(this, slot == kDrillSlot ? kDrillGroup.str() : kSlotCaptions[size_t(slot)]->str());
    // The Qt widget dialog is used, and its currentChanged signal drives the live preview below.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(slot == kDrillSlot ? kDrillFilter.str() : kGerberFilter.str());
    if (!before.isEmpty()) dlg.selectFile(before);
    auto show = [this, slot](const QString &path) {
        // Folders and paths that are not existing files are passed over.
        if (!QFileInfo(path).isFile()) return;
        // Each drill file passed over is read with detection, so unit and format follow it while
        // browsing.
        if (slot == kDrillSlot) setDrillFile(path, true);
        else setSlotFile(slot, path);
    };
    connect(&dlg, &QFileDialog::currentChanged, this, show);
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
        // The accepted file is applied again, since the last file hovered may be a different one.
        show(dlg.selectedFiles().first());
        return;
    }
    // On cancel the previous path is put back. For the drill file the format saved before browsing
    // is also restored, since detection during browsing may have changed it.
    if (slot == kDrillSlot) {
        setDrillFile(before, false);
        setDrillFormat(formatBefore);
    } else {
        setSlotFile(slot, before);
    }
}

bool TGerberImport_Dlg::validate()
{
    const GerberImportJob j = job();
    // When job().any() is false, the user is warned and the dialog stays open.
    if (!j.any()) {
        message_(QMessageBox::Warning, kCaption.str(), kNothingChosen.str(), QMessageBox::Ok);
        return false;
    }
    // An empty path passes. A non-empty path that is not an existing file gets a warning and stops
    // validation.
    auto missing = [&](const QString &path) {
        if (path.isEmpty() || QFileInfo(path).isFile()) return false;
        message_(QMessageBox::Warning, kCaption.str(), BoxText(path + "\r\r" + kFileMissing.str()), QMessageBox::Ok);
        return true;
    };
    for (const QString &path : j.gerber)
        if (missing(path)) return false;
    if (missing(j.drill)) return false;
    // Only Yes lets validation go on.
    auto ask = [&](const QString &path, const Text3 &what) {
        return message_(QMessageBox::Question, kCaption.str(),
                        BoxText(path + "\r\r" + what.str() + "\r" + kContinueAnyway.str()),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // Content checks run only after every path has passed the existence check; the first No keeps
    // the dialog open.
    for (const QString &path : j.gerber)
        if (!path.isEmpty() && !IsGerberFile(path) && !ask(path, kNotRecognised)) return false;
    if (!j.drill.isEmpty() && !IsExcellonFile(j.drill) && !ask(j.drill, kNotExcellon)) return false;
    return true;
}

}  // namespace tracora
