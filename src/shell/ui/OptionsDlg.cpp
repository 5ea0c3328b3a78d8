#include "shell/ui/OptionsDlg.h"

#include "shell/HelpPages.h"
#include "shell/Texts.h"
#include "shell/ui/Help.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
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

// A clickable colour field.
class ColorSwatch : public QAbstractButton {
public:
    explicit ColorSwatch(QWidget *parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setColor(const QColor &c)
    {
        color_ = c;
        update();
    }
    QColor color() const { return color_; }
    QSize sizeHint() const override { return {56, 20}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, color_);
        p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid));
        p.drawRect(r);
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.drawRect(r.adjusted(2, 2, -2, -2));
        }
    }

private:
    QColor color_;
};

// A label that shortens a long path in its middle to fit its width.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget *parent) : QLabel(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setFrameShape(QFrame::StyledPanel);
        setMargin(3);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    void setFullText(const QString &text)
    {
        full_ = text;
        setToolTip(text);
        updateText();
    }
    const QString &fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        updateText();
    }

private:
    void updateText()
    {
        const int width = contentsRect().width() - 2 * margin() - 4;
        setText(fontMetrics().elidedText(QDir::toNativeSeparators(full_), Qt::ElideMiddle, qMax(width, 40)));
    }
    QString full_;
};

namespace {

QString boxText(const Text3 &t) { return t.str().replace(u'\r', u'\n'); }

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

QSpinBox *spin(const char *name, int min, int max, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setMinimumWidth(80);
    return s;
}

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

    showMessage = [](QWidget *parent, const QString &text) {
        QMessageBox::warning(parent, QStringLiteral("Tracora"), text);
    };
    askYesNo = [](QWidget *parent, const QString &text) {
        return QMessageBox::question(parent, QStringLiteral("Tracora"), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    pickColor = [](QWidget *parent, const QColor &initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, parent, kPickColor.str());
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    pickFolder = [](QWidget *parent, const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    };
    openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };

    tabs_ = new QTreeWidget(this);
    tabs_->setObjectName(QStringLiteral("TV_Tabs"));
    tabs_->setHeaderHidden(true);
    tabs_->setRootIsDecorated(false);
    tabs_->setFixedWidth(190);
    tabs_->setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 2px; }"));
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
    for (const Text3 *t : {&kDrillBackground, &kDrillWhite, &kDrillBlack}) drillFill_->addItem(t->str());
    auto *drillLayout = new QHBoxLayout(drillBox);
    drillLayout->addWidget(drillFill_);
    row->addWidget(unitBox, 1);
    row->addWidget(drillBox);
    v->addLayout(row);

    const struct { const char *name; const Text3 *text; bool Settings::*field; } boxes[] = {
        {"CB_PlatinenZoom", &kPlatinenZoom, &Settings::platinenZoom},
        {"CB_SchrifthoeheBegrenzen", &kSchrifthoehe, &Settings::schrifthoeheBegrenzen},
        {"CB_BezWertFlip", &kBezWertFlip, &Settings::bezWertFlip},
        {"CB_TracksOptimieren", &kTracksOptimieren, &Settings::tracksOptimieren},
        {"CB_StrgZumFangen", &kStrgZumFangen, &Settings::strgZumFangen},
        {"CB_DoppelklickZumFangen", &kDoppelklick, &Settings::doppelklickZumFangen},
        {"CB_AutoMasseDunkel", &kAutoMasseDunkel, &Settings::autoMasseDunkel},
        {"CB_AlleAutoMassen", &kAlleAutoMassen, &Settings::alleAutoMassen},
        {"CB_TestLuftlinien", &kTestLuftlinien, &Settings::testLuftlinien},
        {"CB_BlinkTest", &kBlinkTest, &Settings::blinkTest},
        {"CB_NullpunktOben", &kNullpunktOben, &Settings::nullpunktOben},
        {"CB_CAM_Nullpunkt", &kCamNullpunkt, &Settings::camNullpunkt},
    };
    for (const auto &b : boxes) {
        auto *box = new QCheckBox(b.text->str(), page);
        box->setObjectName(QString::fromLatin1(b.name));
        flags_.push_back({box, b.field});
        v->addWidget(box);
        // The Ctrl requirement is kept in the settings but no longer offered.
        if (b.field == &Settings::strgZumFangen) box->hide();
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
    connect(schemes_, &QComboBox::activated, this, &TOptionsDlg::schemeChosen);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < ColorCount; ++i) {
        swatches_[size_t(i)] = new ColorSwatch(page);
        swatches_[size_t(i)]->setObjectName(QStringLiteral("P_Farbe%1").arg(i));
        swatchLabels_[size_t(i)] = new QLabel(kColorLabels[i]->str(), page);
        swatchLabels_[size_t(i)]->setObjectName(QStringLiteral("L_Farbe%1").arg(i));
        const int col = i < 6 ? 0 : 3, r = i % 6;
        grid->addWidget(swatches_[size_t(i)], r, col);
        grid->addWidget(swatchLabels_[size_t(i)], r, col + 1);
        connect(swatches_[size_t(i)], &QAbstractButton::clicked, this, [this, i] { swatchClicked(i); });
    }
    grid->setColumnMinimumWidth(2, 16);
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
        const QString name = QString::fromLatin1(kDirFields[i].name);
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
    connect(made[0], &QPushButton::clicked, this, [this] {
        const QString folder = pickFolder(this, kMacroPrompt.str(), macroRoot_);
        if (!folder.isEmpty()) setMacroRoot(folder);
    });
    connect(made[1], &QPushButton::clicked, this,
            [this] { setMacroRoot(QDir(dataFolder_).filePath(QStringLiteral("Makros"))); });
    connect(made[2], &QPushButton::clicked, this, [this] { openFolder(macroRoot_); });
    return page;
}

QWidget *TOptionsDlg::buildUndoPage()
{
    auto *page = new QWidget;
    auto *v = pageLayout(page);
    auto *form = formLayout();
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
    hotkeyList_->addTopLevelItem(new QTreeWidgetItem({kModeStandard.str(), QStringLiteral("Esc")}));
    for (const Text3 *t : kHotkeyModeNames) hotkeyList_->addTopLevelItem(new QTreeWidgetItem({t->str(), {}}));
    for (int i = 0; i < hotkeyList_->topLevelItemCount(); ++i)
        hotkeyList_->topLevelItem(i)->setTextAlignment(1, Qt::AlignCenter);
    hotkeyList_->setMaximumWidth(320);
    hotkeyList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    hotkeyList_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    hotkeyList_->header()->setStretchLastSection(false);
    connect(hotkeyList_, &QTreeWidget::currentItemChanged, this, &TOptionsDlg::hotkeyRowChosen);

    auto *side = new QVBoxLayout;
    hotkeyMode_ = new QLabel(page);
    hotkeyMode_->setObjectName(QStringLiteral("L_HotkeyModus"));
    QFont bold = hotkeyMode_->font();
    bold.setBold(true);
    hotkeyMode_->setFont(bold);
    hotkeyButton_ = new QToolButton(page);
    hotkeyButton_->setObjectName(QStringLiteral("B_Hotkey"));
    hotkeyButton_->setPopupMode(QToolButton::InstantPopup);
    hotkeyButton_->setMinimumWidth(64);
    auto *letters = new QMenu(hotkeyButton_);
    letters->setObjectName(QStringLiteral("PM_Hotkey"));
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
    const struct { const char *name; const Text3 *text; bool Settings::*field; } boxes[] = {
        {"CB_FK_Diagonal", &kFkDiagonal, &Settings::fkDiagonal},
        {"CB_FK_TextBox", &kFkTextBox, &Settings::fkTextBox},
        {"CB_FK_TextBig", &kFkTextBig, &Settings::fkTextBig},
        {"CB_FK_Transparent", &kFkTransparent, &Settings::fkTransparent},
        {"CB_FK_TextBlack", &kFkTextBlack, &Settings::fkTextBlack},
    };
    for (size_t i = 0; i < std::size(boxes); ++i) {
        auto *box = new QCheckBox(boxes[i].text->str(), page);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        flags_.push_back({box, boxes[i].field});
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
    flags_.push_back({autoSave_, &Settings::autoSave});
    autoSaveMinutes_ = spin("SE_AutoSave", 1, 60, page);
    row->addWidget(autoSave_);
    row->addWidget(autoSaveMinutes_);
    row->addWidget(new QLabel(kMinutes.str(), page));
    row->addStretch();
    connect(autoSave_, &QCheckBox::toggled, autoSaveMinutes_, &QSpinBox::setEnabled);
    v->addLayout(row);
    v->addWidget(hintLabel(kAutoSaveHint, page));
    v->addStretch();
    return page;
}

void TOptionsDlg::setPage(int page)
{
    if (page < 0 || page >= PageCount) page = PageGeneral;
    tabs_->setCurrentItem(tabs_->topLevelItem(page));
    pages_->setCurrentIndex(page);
    title_->setText(kPageTitles[page]->str());
}

int TOptionsDlg::page() const { return pages_->currentIndex(); }

void TOptionsDlg::loadFrom(const Settings &s, const ColorTable &liveColors)
{
    (s.mil ? unitMil_ : unitMm_)->setChecked(true);
    drillFill_->setCurrentIndex(std::clamp(s.bohrlochFarbe, 0, 2));
    for (const Flag &f : flags_) f.box->setChecked(s.*f.field);
    for (QCheckBox *b : fkTextOptions_) b->setEnabled(s.fkTextBox);
    autoSaveMinutes_->setEnabled(s.autoSave);
    autoSaveMinutes_->setValue(s.autoSaveTime / 60000);
    undo_->setValue(s.undo + 1);
    imaxCu_->setValue(s.imaxCu);
    imaxDt_->setValue(s.imaxDt);
    for (size_t i = 0; i < 5; ++i) dirEdits_[i]->setText(s.*kDirFields[i].dir);
    equalDir_->setChecked(s.equalDir);
    updateEqualDir();
    setMacroRoot(s.makroRoot.isEmpty() ? QDir(dataFolder_).filePath(QStringLiteral("Makros")) : s.makroRoot);
    hotkeys_ = ModeHotkeys(s.hotkeys);
    showHotkeys();
    hotkeyList_->setCurrentItem(hotkeyList_->topLevelItem(0));
    hotkeyRowChosen();

    remembered_ = liveColors;
    rememberedScheme_ = std::clamp(s.farbschema, 0, kSchemeCount - 1);
    scheme_ = rememberedScheme_;
    schemes_->setCurrentIndex(scheme_);
    table_ = liveColors;
    modified_ = false;
    showColors();
}

void TOptionsDlg::storeTo(Settings &s) const
{
    s.mil = unitMil_->isChecked();
    s.bohrlochFarbe = drillFill_->currentIndex();
    for (const Flag &f : flags_) s.*f.field = f.box->isChecked();
    s.autoSaveTime = autoSaveMinutes_->value() * 60000;
    s.undo = undo_->value() - 1;
    s.imaxCu = imaxCu_->value();
    s.imaxDt = imaxDt_->value();
    for (size_t i = 0; i < 5; ++i) {
        const QString dir = dirEdits_[i]->text().trimmed();
        s.*kDirFields[i].dir = dir;
        if (!dir.isEmpty()) s.*kDirFields[i].last = dir;
    }
    s.equalDir = equalDir_->isChecked();
    s.makroRoot = macroRoot_;
    s.hotkeys = hotkeys_.keys();
    s.farbschema = scheme_;
}

int TOptionsDlg::openOnPage(int page, Settings &settings, const ColorTable &liveColors)
{
    loadFrom(settings, liveColors);
    setPage(page);
    const int result = exec();
    if (result == QDialog::Accepted) storeTo(settings);
    return result;
}

void TOptionsDlg::done(int result)
{
    if (result == QDialog::Accepted) {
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
    showMessage(this, kSchemeSaveFailed.str() + u'\n' + QDir::toNativeSeparators(schemeFilePath(dataFolder_, index)) +
                          (error.isEmpty() ? QString() : u'\n' + error));
    return false;
}

void TOptionsDlg::schemeChosen(int index)
{
    if (index == scheme_ && !modified_) return;
    if (modified_ && askYesNo(this, boxText(kSchemeQuestion))) saveScheme(scheme_);
    modified_ = false;
    ColorSchemes schemes;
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
    for (const auto &[slot, value] : readCustomColors(customFile))
        if (slot < QColorDialog::customCount()) QColorDialog::setCustomColor(slot, toQColor(value));
    const std::optional<QColor> picked = pickColor(this, table_.qColor(index));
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
    table_ = ColorTable{};
    showColors();
    modified_ = true;
    emit colorTableChanged(table_);
}

void TOptionsDlg::updateEqualDir()
{
    const bool separate = !equalDir_->isChecked();
    for (size_t i = 1; i < 5; ++i) {
        dirLabels_[i]->setEnabled(separate);
        dirEdits_[i]->setEnabled(separate);
        dirButtons_[i]->setEnabled(separate);
    }
}

void TOptionsDlg::browseDir(int row)
{
    const QString folder = pickFolder(this, kSelectFolder.str(), dirEdits_[size_t(row)]->text());
    if (!folder.isEmpty()) dirEdits_[size_t(row)]->setText(QDir::toNativeSeparators(folder));
}

void TOptionsDlg::setMacroRoot(const QString &folder)
{
    macroRoot_ = folder;
    macroLabel_->setFullText(folder);
}

void TOptionsDlg::showHotkeys()
{
    for (int i = 0; i < ModeHotkeys::Count; ++i)
        hotkeyList_->topLevelItem(i + 1)->setText(1, hotkeys_.hasKey(i) ? QString(hotkeys_.key(i)) : QString());
}

void TOptionsDlg::hotkeyRowChosen()
{
    QTreeWidgetItem *item = hotkeyList_->currentItem();
    const int row = item ? hotkeyList_->indexOfTopLevelItem(item) : 0;
    hotkeyMode_->setText(item ? item->text(0) : QString());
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
    const int slot = item ? hotkeyList_->indexOfTopLevelItem(item) - 1 : -1;
    if (slot < 0) return;
    if (hotkeys_.assign(slot, letter) == ModeHotkeys::Result::Clash) {
        showMessage(this, kHotkeyClashA.str() + letter + kHotkeyClashB.str());
        return;
    }
    showHotkeys();
    hotkeyRowChosen();
}

}  // namespace tracora
