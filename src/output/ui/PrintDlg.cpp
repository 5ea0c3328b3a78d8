/*
 * Implements the print dialog together with its preview and three helper dialogs. PrintPreview
 * scales the paper so it fits the widget, draws rulers and the printable area, and renders the
 * print through PaintPrint; dragging in it emits a new offset, which the dialog stores.
 * TPrintOptionsDlg, TKorrekturDlg and TKachelDlg each load part of PrintSettings, let the user
 * edit it, and store it back only on OK. TPrint_Dlg owns the PrintSettings and a QPrinter. It
 * copies settings to the controls in toControls and back in fromControls, with updating_ blocking
 * the feedback in between. prepare must receive the board before the dialog is shown, and print
 * and copyToClipboard then render with the same PaintPrint used by the preview.
 */
#include "output/ui/PrintDlg.h"

#include "base/ui/HelpButton.h"
#include "output/Texts.h"
#include "view/ColorTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {
namespace {

constexpr int kHelpTopic = 40;
// Width in pixels of the ruler strip along the top and left edges; the sheet starts 4 px beyond
// it.
constexpr double kRulerPx = 18;
// The clipboard picture stays below this many pixels (about 120 MB at 24 bits).
constexpr double kClipboardPixels = 40e6;

// Indexed by print layer, and slot 0 is unused because layers start at 1. Each name is also used
// from its fourth character on for the colour button, so "CB_K1" gives "Farbe_K1".
const char *const kLayerBoxNames[PrintLayerCount] = {nullptr, "CB_K1", "CB_B1", "CB_K2", "CB_B2", "CB_I1",
                                                     "CB_I2", "CB_U",  "CB_LS1", "CB_LS2", "CB_BP"};

// A 16×16 colour square with a dark grey border; it is light grey when the layer cannot be
// coloured.
QIcon swatch(uint32_t colour, bool enabled)
{
    QPixmap pm(16, 16);
    pm.fill(enabled ? toQColor(colour) : QColor(Qt::lightGray));
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 15, 15);
    return QIcon(pm);
}

// Settings hold these lengths in units of 1/10000 mm, and the box shows them in millimetres from 0
// to max.
QDoubleSpinBox *mmBox(QWidget *parent, const char *name, double max, double step = 0.01, int decimals = 2)
{
    auto *b = new QDoubleSpinBox(parent);
    b->setObjectName(name);
    b->setRange(0, max);
    b->setDecimals(decimals);
    b->setSingleStep(step);
    b->setSuffix(QStringLiteral(" mm"));
    return b;
}

QDialogButtonBox *okCancel(QDialog *d)
{
    auto *buttons = new QDialogButtonBox(d);
    buttons->addButton(kOkButton.str(), QDialogButtonBox::AcceptRole)->setObjectName("OKBtn");
    buttons->addButton(kCancelButton.str(), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

PrintPreview::PrintPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName("PB_Preview");
    setMinimumSize(360, 420);
    setCursor(Qt::OpenHandCursor);
}

void PrintPreview::setPage(const QSizeF &paperMm, const QRectF &printableMm)
{
    paper_ = paperMm;
    printable_ = printableMm;
    update();
}

void PrintPreview::setContent(const Board *board, const PrintSettings *settings, const QString &title)
{
    board_ = board;
    settings_ = settings;
    title_ = title;
    update();
}

// Takes the smaller of the width and height ratios, after the ruler and a 12 px margin, so the
// whole sheet fits. Example: a 600×800 widget with A4 paper (210×297 mm) gives 570/210 = 2.71 and
// 770/297 = 2.59, so 2.59 px/mm. The floor of 0.1 keeps a tiny widget from producing zero or a
// negative scale.
double PrintPreview::pixelsPerMm() const
{
    const double w = width() - kRulerPx - 12, h = height() - kRulerPx - 12;
    return std::max(0.1, std::min(w / paper_.width(), h / paper_.height()));
}

QPointF PrintPreview::sheetOrigin() const { return {kRulerPx + 4, kRulerPx + 4}; }

void PrintPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const double k = pixelsPerMm();
    const QPointF o = sheetOrigin();
    const QRectF sheet(o, QSizeF(paper_.width() * k, paper_.height() * k));
    p.fillRect(sheet.translated(4, 4), QColor(96, 96, 96));  // shadow
    p.fillRect(sheet, Qt::white);
    // Rulers: a tick every 10 mm, longer every 50 mm.
    p.setPen(palette().windowText().color());
    // A tick every 10 mm that is 5 px long, or 10 px when mm is a multiple of 50.
    for (int mm = 0; mm <= int(paper_.width()); mm += 10) {
        const double x = o.x() + mm * k;
        p.drawLine(QPointF(x, kRulerPx - (mm % 50 ? 5 : 10)), QPointF(x, kRulerPx));
    }
    for (int mm = 0; mm <= int(paper_.height()); mm += 10) {
        const double y = o.y() + mm * k;
        p.drawLine(QPointF(kRulerPx - (mm % 50 ? 5 : 10), y), QPointF(kRulerPx, y));
    }
    // The printable rectangle is given in millimetres on the paper, so it is scaled by k and moved
    // to the sheet origin.
    const QRectF area(o + printable_.topLeft() * k, printable_.size() * k);
    if (settings_ && settings_->grid) {
        p.setPen(QPen(QColor(192, 192, 192), 1));
        // The optional grid divides the sheet into quarters both ways.
        for (double f : {0.25, 0.5, 0.75}) {
            p.drawLine(QPointF(sheet.left() + sheet.width() * f, sheet.top()), QPointF(sheet.left() + sheet.width() * f, sheet.bottom()));
            p.drawLine(QPointF(sheet.left(), sheet.top() + sheet.height() * f), QPointF(sheet.right(), sheet.top() + sheet.height() * f));
        }
    }
    if (board_ && settings_) {
        p.save();
        // The drawing is clipped to the printable area and its origin moved there. Both DPI values
        // are derived from k: 2.59 px/mm × 25.4 gives about 66 dpi.
        p.setClipRect(area);
        p.translate(area.topLeft());
        PrintPageInfo page;
        page.printableMm = printable_.size();
        page.dpiX = page.dpiY = k * 25.4;
        page.renderDpi = k * 25.4;
        page.title = title_;
        page.time = QDateTime::currentDateTime();
        PaintPrint(p, *board_, *settings_, page);
        p.restore();
    }
    p.setPen(QPen(Qt::red, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
}

void PrintPreview::mousePressEvent(QMouseEvent *e)
{
    // A drag starts only with the left button and only when settings are set; it remembers the
    // press point and the offset at that moment.
    if (e->button() != Qt::LeftButton || !settings_) return;
    dragStart_ = e->position();
    offsetAtStart_ = settings_->offsetMm;
    setCursor(Qt::ClosedHandCursor);
}

void PrintPreview::mouseMoveEvent(QMouseEvent *e)
{
    if (!dragStart_) return;
    // The new offset is the starting offset plus the pixel distance divided by the scale, so 26 px
    // at 2.6 px/mm moves it 10 mm. The signal only proposes the value; the dialog stores it.
    emit offsetDragged(offsetAtStart_ + (e->position() - *dragStart_) / pixelsPerMm());
}

void PrintPreview::mouseReleaseEvent(QMouseEvent *)
{
    dragStart_.reset();
    setCursor(Qt::OpenHandCursor);
}

// ---------------------------------------------------------------------------------------------

TPrintOptionsDlg::TPrintOptionsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TPrintOptionsDlg");
    setWindowTitle(kOptionsCaption.str());
    auto *mask = new QGroupBox(kMaskOffsets.str(), this);
    auto *grid = new QGridLayout(mask);
    // Builds one row of the mask group; the check box switches the value box on and off.
    auto row = [&](int r, const char *check, const char *box, const Text3 &text, QCheckBox *&on, QDoubleSpinBox *&value) {
        on = new QCheckBox(text.str(), mask);
        on->setObjectName(check);
        value = mmBox(mask, box, 5);
        grid->addWidget(on, r, 0);
        grid->addWidget(value, r, 1);
        connect(on, &QCheckBox::toggled, value, &QWidget::setEnabled);
    };
    row(0, "CB_LS_LA", "SE_LS_LA", kOffsetPads, padsOn_, pads_);
    row(1, "CB_LS_SMD", "SE_LS_SMD", kOffsetSmd, smdOn_, smd_);
    row(2, "CB_LS_Sonstige", "SE_LS_Sonstige", kOffsetOthers, othersOn_, others_);
    // Text height goes from 0.1 mm to 20 mm in steps of 0.1.
    height_ = mmBox(this, "SE_BP_Height", 20, 0.1, 1);
    height_->setMinimum(0.1);
    auto *form = new QFormLayout;
    form->addRow(kDrillTextHeight.str(), height_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mask);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
}

void TPrintOptionsDlg::load(const PrintSettings &s)
{
    // Converts 1/10000 mm to mm: 1500 shows as 0.15 mm.
    pads_->setValue(s.maskPads / 10000.0);
    smd_->setValue(s.maskSmd / 10000.0);
    others_->setValue(s.maskOthers / 10000.0);
    height_->setValue(s.drillTextHeight / 10000.0);
    padsOn_->setChecked(s.maskPadsOn);
    smdOn_->setChecked(s.maskSmdOn);
    othersOn_->setChecked(s.maskOthersOn);
    // The enabled state is set directly because setChecked emits toggled only when the state
    // changes, so an unchanged box would leave its value box in the wrong state.
    pads_->setEnabled(s.maskPadsOn);
    smd_->setEnabled(s.maskSmdOn);
    others_->setEnabled(s.maskOthersOn);
}

void TPrintOptionsDlg::store(PrintSettings &s) const
{
    // Rounds back to 1/10000 mm: 0.15 mm is stored as 1500.
    s.maskPads = int32_t(std::lround(pads_->value() * 10000));
    s.maskSmd = int32_t(std::lround(smd_->value() * 10000));
    s.maskOthers = int32_t(std::lround(others_->value() * 10000));
    s.drillTextHeight = int32_t(std::lround(height_->value() * 10000));
    s.maskPadsOn = padsOn_->isChecked();
    s.maskSmdOn = smdOn_->isChecked();
    s.maskOthersOn = othersOn_->isChecked();
}

// ---------------------------------------------------------------------------------------------

TKorrekturDlg::TKorrekturDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TKorrekturDlg");
    setWindowTitle(kCalibrationCaption.str());
    editX_ = new QLineEdit(this);
    editX_->setObjectName("E_X");
    editY_ = new QLineEdit(this);
    editY_->setObjectName("E_Y");
    auto *form = new QFormLayout;
    form->addRow(kHorizontalX.str(), editX_);
    form->addRow(kVerticalY.str(), editY_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    // The default message boxes; the print dialog later replaces this with its own message
    // function.
    message = MessageBoxesOver(this);
}

void TKorrekturDlg::load(double x, double y)
{
    x_ = x;
    y_ = y;
    // Up to five decimals, without trailing zeros.
    auto text = [](double v) { return QLocale().toString(v, 'f', 5).remove(QRegularExpression("0+$")).remove(QRegularExpression("[.,]$")); };
    editX_->setText(text(x));
    editY_->setText(text(y));
}

void TKorrekturDlg::accept()
{
    double x = 0, y = 0;
    // Both fields must parse. Otherwise a warning is shown, the dialog stays open, and the old
    // values remain.
    if (!ParseCorrection(editX_->text(), x) || !ParseCorrection(editY_->text(), y)) {
        message(QMessageBox::Warning, QStringLiteral("Tracora"), BoxText(kCalibrationRange.str()), QMessageBox::Ok);
        return;
    }
    x_ = x;
    y_ = y;
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------------

TKachelDlg::TKachelDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TKachelDlg");
    setWindowTitle(kTileCaption.str());
    auto spin = [this](const char *name) {
        auto *s = new QSpinBox(this);
        s->setObjectName(name);
        // Tiles run from 1 to 20 in each direction.
        s->setRange(1, 20);
        return s;
    };
    columns_ = spin("SE_X");
    rows_ = spin("SE_Y");
    spacing_ = mmBox(this, "SE_Abstand", 50, 0.1, 1);
    auto *count = new QGroupBox(kTileCount.str(), this);
    auto *cl = new QFormLayout(count);
    cl->addRow(QStringLiteral("X:"), columns_);
    cl->addRow(QStringLiteral("Y:"), rows_);
    auto *gap = new QGroupBox(kTileSpacing.str(), this);
    (new QHBoxLayout(gap))->addWidget(spacing_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(count);
    layout->addWidget(gap);
    layout->addWidget(okCancel(this));
}

void TKachelDlg::load(const PrintSettings &s)
{
    columns_->setValue(s.columns);
    rows_->setValue(s.rows);
    spacing_->setValue(s.tileSpacing / 10000.0);
}

void TKachelDlg::store(PrintSettings &s) const
{
    s.columns = columns_->value();
    s.rows = rows_->value();
    s.tileSpacing = int32_t(std::lround(spacing_->value() * 10000));
}

// ---------------------------------------------------------------------------------------------

TPrint_Dlg::TPrint_Dlg(IniFile &ini, QWidget *parent) : QDialog(parent), ini_(ini)
{
    setObjectName("TPrint_Dlg");
    // The printer is created at high resolution, so print() renders at the device's full DPI.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Settings are read before buildUi, because buildUi ends with toControls, which shows them.
    settings_.read(ini);
    options_ = new TPrintOptionsDlg(this);
    calibration_ = new TKorrekturDlg(this);
    tiles_ = new TKachelDlg(this);
    message = MessageBoxesOver(this);
    // This lambda calls message when it runs, so a later replacement of this dialog's message also
    // covers the calibration dialog.
    calibration_->message = [this](QMessageBox::Icon i, const QString &t, const QString &x, QMessageBox::StandardButtons b) {
        return message(i, t, x, b);
    };
    // The dialog runner, colour picker and PDF file prompt are replaceable, so tests can answer
    // them.
    runDialog = [](QDialog &d) { return d.exec() == QDialog::Accepted; };
    pickColour = [this](const QColor &initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
    askPdfFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("PDF (*.pdf)"));
    };
    buildUi();
    // The system's printers; Qt's PDF output is always offered, and chosen when there is no printer.
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // The PDF entry is always last. A missing or unknown default printer selects that last entry.
    const int at = int(printerNames().indexOf(defaultPrinter));
    selectPrinter(defaultPrinter.isEmpty() || at < 0 ? int(printerNames().size()) - 1 : at);
}

TPrint_Dlg::~TPrint_Dlg() = default;

QStringList TPrint_Dlg::printerNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << kPdfPrinter.str();
    return names;
}

void TPrint_Dlg::selectPrinter(int index)
{
    const QStringList names = printerNames();
    // When the combo box is not yet at index, only the box is changed, and its currentIndexChanged
    // signal calls this method again with the same index, which then applies it. When the box is
    // already there, for example index 0 right after addItems, the printer is set up directly.
    index = std::clamp(index, 0, int(names.size()) - 1);
    if (printers_->currentIndex() != index) {
        printers_->setCurrentIndex(index);
        return;  // the combo box's signal comes back here
    }
    if (index == names.size() - 1) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(names[index]);
    }
    // The printer is switched before the orientation is reapplied, so the orientation is set on
    // the chosen printer.
    printer_->setPageOrientation(settings_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    setWindowTitle(names[index]);
    refreshPage();
}

void TPrint_Dlg::buildUi()
{
    auto check = [this](const char *name, const Text3 &t) {
        auto *c = new QCheckBox(t.str(), this);
        c->setObjectName(name);
        connect(c, &QCheckBox::toggled, this, &TPrint_Dlg::refresh);
        return c;
    };
    auto button = [this](const char *name, const Text3 &t) {
        auto *b = new QPushButton(t.str(), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    preview_ = new PrintPreview(this);
    connect(preview_, &PrintPreview::offsetDragged, this, [this](QPointF mm) {
        settings_.offsetMm = mm;
        preview_->update();
    });
    printers_ = new QComboBox(this);
    printers_->setObjectName("CB_Drucker");
    printers_->addItems(printerNames());
    connect(printers_, &QComboBox::currentIndexChanged, this, &TPrint_Dlg::selectPrinter);

    // Layers with their colour squares, the masks and the drill plan.
    auto *layers = new QGroupBox(kLayersGroup.str(), this);
    auto *lg = new QGridLayout(layers);
    const QString labels[PrintLayerCount] = {{}, "C1", "S1", "C2", "S2", "I1", "I2", "O",
                                             kSoldermask1.str(), kSoldermask2.str(), kDrillings.str()};
    for (int i = 1; i < PrintLayerCount; ++i) {
        // Layers 1 to 7 use layerLabel, and the remaining entries use the labels array.
        auto *c = new QCheckBox(i <= 7 ? layerLabel(i) : labels[i], layers);
        c->setObjectName(kLayerBoxNames[i]);
        connect(c, &QCheckBox::toggled, this, &TPrint_Dlg::refresh);
        auto *colour = new QToolButton(layers);
        colour->setObjectName(QStringLiteral("Farbe_") + QString::fromLatin1(kLayerBoxNames[i] + 3));
        connect(colour, &QToolButton::clicked, this, [this, i] { pickLayerColour(i); });
        layerBoxes_[size_t(i)] = c;
        colourButtons_[size_t(i)] = colour;
        // Layers 1–4 fill rows 0–3 of columns 0/1 and layers 5–7 fill rows 0–2 of columns 2/3.
        // Layers 8–10 take rows 4–6 of columns 0/1, which leaves row 7 for the Options button.
        const int row = i <= 7 ? (i - 1) % 4 : i - 4, col = i <= 7 ? (i - 1) / 4 * 2 : 0;
        lg->addWidget(colour, row, col);
        lg->addWidget(c, row, col + 1);
    }
    optionsButton_ = button("B_Optionen", kOptionsButton);
    lg->addWidget(optionsButton_, 7, 1);
    connect(optionsButton_, &QPushButton::clicked, this, [this] {
        // The options dialog is loaded from the current settings each time, and its values are
        // stored only when it is accepted.
        options_->load(settings_);
        if (runDialog(*options_)) {
            options_->store(settings_);
            preview_->update();
        }
    });

    // Arrangement of the sides.
    auto *arrange = new QHBoxLayout;
    const std::pair<const char *, const Text3 *> arrangements[] = {
        {"SB_Seite1", &kSide1}, {"SB_Seite2", &kSide2}, {"SB_Untereinander", &kBothStacked}, {"SB_Nebeneinander", &kBothSideBySide}};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(arrangements[i].first);
        b->setCheckable(true);
        // Auto-exclusive buttons keep exactly one arrangement checked; fromControls reads it back
        // by index.
        b->setAutoExclusive(true);
        // The labels are "1", "2", "12 ↕" and "12 ↔".
        b->setText(QString::number(i < 2 ? i + 1 : 12) + (i == 2 ? QStringLiteral(" ↕") : i == 3 ? QStringLiteral(" ↔") : QString()));
        b->setToolTip(arrangements[i].second->str());
        connect(b, &QToolButton::toggled, this, &TPrint_Dlg::refresh);
        arrange->addWidget(b);
        arrangement_[size_t(i)] = b;
    }
    mirrorSide2_ = check("CB_Spiegeln2", kMirrorSide2);
    arrange->addWidget(mirrorSide2_);
    arrange->addStretch();

    // Options.
    auto *opts = new QGroupBox(this);
    auto *og = new QGridLayout(opts);
    blackWhite_ = check("CB_SW", kPrintBlackWhite);
    mirror_ = check("CB_Spiegeln", kPrintMirror);
    targets_ = check("CB_Passkreuze", kTargets);
    outline_ = check("CB_Umriss", kBoardOutline);
    scanned_ = check("CB_Vorlage", kScannedCopy);
    invert_ = check("CB_Invert", kInvert);
    grid_ = check("CB_Gitter", kPrintGrid);
    infoLine_ = check("CB_Infozeile", kInfoLine);
    QCheckBox *boxes[] = {blackWhite_, mirror_, targets_, outline_, scanned_, invert_, grid_, infoLine_};
    // Eight boxes in two columns of four: i % 4 is the row and i / 4 the column.
    for (int i = 0; i < 8; ++i) og->addWidget(boxes[i], i % 4, i / 4);

    oneToOne_ = new QRadioButton(kOneToOne.str(), this);
    oneToOne_->setObjectName("RB_11");
    freeScale_ = new QRadioButton(kScale.str(), this);
    freeScale_->setObjectName("RB_Skalierung");
    scale_ = new QSlider(Qt::Horizontal, this);
    scale_->setObjectName("TB_Skalierung");
    // The slider position is stored as settings_.slider, and the label shows settings_.percent();
    // the label is wide enough for "2000 %".
    scale_->setRange(2, 40);
    scale_->setValue(20);
    percent_ = new QLabel(this);
    percent_->setObjectName("L_Prozent");
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance("2000 %"));
    for (QRadioButton *r : {oneToOne_, freeScale_}) connect(r, &QRadioButton::toggled, this, &TPrint_Dlg::refresh);
    connect(scale_, &QSlider::valueChanged, this, &TPrint_Dlg::refresh);
    auto *scaleGroup = new QGroupBox(this);
    auto *sl = new QGridLayout(scaleGroup);
    sl->addWidget(oneToOne_, 0, 0);
    sl->addWidget(freeScale_, 1, 0);
    sl->addWidget(scale_, 1, 1);
    sl->addWidget(percent_, 1, 2);

    portrait_ = new QRadioButton(kPortrait.str(), this);
    portrait_->setObjectName("RB_Hoch");
    landscape_ = new QRadioButton(kLandscape.str(), this);
    landscape_->setObjectName("RB_Quer");
    auto *orientation = new QGroupBox(this);
    auto *orl = new QHBoxLayout(orientation);
    orl->addWidget(portrait_);
    orl->addWidget(landscape_);
    // Only landscape's toggled signal is connected; as an exclusive pair it toggles whenever
    // portrait does. updating_ skips the handler while toControls sets the buttons.
    connect(landscape_, &QRadioButton::toggled, this, [this](bool on) {
        if (updating_) return;
        settings_.landscape = on;
        printer_->setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
        refreshPage();
    });

    // Buttons.
    auto *centre = button("B_Zentrieren", kCenter);
    auto *clip = button("B_Clipboard", kClipboard);
    auto *tile = button("B_Kacheln", kTileButton);
    auto *calibrate = button("B_Kalibrieren", kCalibrateButton);
    auto *setup = button("B_Setup", kSetupButton);
    auto *printButton = button("B_Drucken", kPrintButton);
    printButton->setDefault(true);
    auto *cancel = button("B_Abbrechen", kCancelButton);
    connect(centre, &QPushButton::clicked, this, &TPrint_Dlg::center);
    connect(clip, &QPushButton::clicked, this, &TPrint_Dlg::copyToClipboard);
    connect(tile, &QPushButton::clicked, this, [this] {
        tiles_->load(settings_);
        if (runDialog(*tiles_)) {
            tiles_->store(settings_);
            preview_->update();
        }
    });
    connect(calibrate, &QPushButton::clicked, this, [this] {
        // Calibration is written to the ini file at once, while the other settings wait for
        // writeSettings.
        calibration_->load(settings_.correctionX, settings_.correctionY);
        if (!runDialog(*calibration_)) return;
        settings_.correctionX = calibration_->x();
        settings_.correctionY = calibration_->y();
        settings_.writeCorrection(ini_);
        preview_->update();
    });
    connect(setup, &QPushButton::clicked, this, [this] {
        QPageSetupDialog d(printer_.get(), this);
        if (runDialog(d)) {
            // The page setup dialog can change the orientation, so it is read back. toControls
            // updates the radio buttons under updating_, which keeps the landscape handler from
            // setting it again.
            settings_.landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
            toControls();
            refreshPage();
        }
    });
    connect(printButton, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a successful print; a failed or cancelled print leaves it
        // open.
        if (print()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(printers_);
    side->addWidget(layers);
    side->addLayout(arrange);
    side->addWidget(opts);
    side->addWidget(scaleGroup);
    side->addWidget(orientation);
    auto *buttons = new QGridLayout;
    QPushButton *all[] = {centre, clip, tile, calibrate, setup, printButton};
    for (int i = 0; i < 6; ++i) buttons->addWidget(all[i], i / 2, i % 2);
    auto *help = addHelpButton(this, kHelpTopic);
    buttons->addWidget(help, 3, 0, Qt::AlignLeft);
    buttons->addWidget(cancel, 3, 1);
    side->addLayout(buttons);
    side->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(preview_, 1);
    layout->addLayout(side);
    toControls();
}

void TPrint_Dlg::prepare(const Board *board, const QString &layoutFile, const QString &dataFolder)
{
    board_ = board;
    layoutFile_ = layoutFile;
    dataFolder_ = dataFolder;
    if (!board) return;
    const auto available = AvailableLayers(*board);
    // Another layout than the one printed last: every layer it has is switched on.
    if (lastPrinted_ != layoutFile + u'|' + board->name)
        for (int i = 1; i < PrintLayerCount; ++i) settings_.on[size_t(i)] = available[size_t(i)];
    // On every call, layers the board lacks are switched off.
    for (int i = 1; i < PrintLayerCount; ++i)
        if (!available[size_t(i)]) settings_.on[size_t(i)] = false;
    toControls();
    // The preview keeps a pointer to settings_, so later changes show up on the next update
    // without calling setContent again.
    preview_->setContent(board_, &settings_, title());
    refreshPage();
}

QString TPrint_Dlg::title() const
{
    // Without a file name, "Tracora" is used in the title.
    return board_ ? PrintTitle(layoutFile_.isEmpty() ? QStringLiteral("Tracora") : layoutFile_, board_->name) : QString();
}

void TPrint_Dlg::toControls()
{
    // updating_ stops refresh from reading the controls back while they are only half set; refresh
    // runs once at the end.
    updating_ = true;
    const auto available = board_ ? AvailableLayers(*board_) : std::array<bool, PrintLayerCount>{};
    for (int i = 1; i < PrintLayerCount; ++i) {
        layerBoxes_[size_t(i)]->setChecked(settings_.on[size_t(i)]);
        layerBoxes_[size_t(i)]->setEnabled(available[size_t(i)]);
        // The inner layers I1 and I2 are shown only when the board has inner layers. isVisibleTo
        // is used because the dialog itself may still be hidden.
        layerBoxes_[size_t(i)]->setVisible(!(i == I1 || i == I2) || (board_ && board_->record.InnerLayers));
        colourButtons_[size_t(i)]->setVisible(layerBoxes_[size_t(i)]->isVisibleTo(this));
    }
    // The arrangement value is used directly as an index from 0 to 3.
    arrangement_[size_t(settings_.arrangement)]->setChecked(true);
    mirrorSide2_->setChecked(settings_.mirrorSide2);
    blackWhite_->setChecked(settings_.blackWhite);
    mirror_->setChecked(settings_.mirror);
    targets_->setChecked(settings_.targets);
    outline_->setChecked(settings_.outline);
    // "Scanned copy" only with a template picture of either side.
    const bool pictures = settings_.templates[0] || settings_.templates[1];
    // Without a template picture, the box is disabled and unchecked; fromControls then stores
    // scannedCopy as false.
    scanned_->setEnabled(pictures);
    scanned_->setChecked(pictures && settings_.scannedCopy);
    invert_->setChecked(settings_.invert);
    grid_->setChecked(settings_.grid);
    infoLine_->setChecked(settings_.infoLine);
    (settings_.freeScale ? freeScale_ : oneToOne_)->setChecked(true);
    scale_->setValue(settings_.slider);
    (settings_.landscape ? landscape_ : portrait_)->setChecked(true);
    updating_ = false;
    refresh();
}

void TPrint_Dlg::fromControls()
{
    for (int i = 1; i < PrintLayerCount; ++i)
        settings_.on[size_t(i)] = layerBoxes_[size_t(i)]->isEnabled() && layerBoxes_[size_t(i)]->isChecked();
    for (int i = 0; i < 4; ++i)
        if (arrangement_[size_t(i)]->isChecked()) settings_.arrangement = PrintArrangement(i);
    settings_.mirrorSide2 = mirrorSide2_->isChecked();
    settings_.blackWhite = blackWhite_->isChecked();
    settings_.mirror = mirror_->isChecked();
    settings_.targets = targets_->isChecked();
    settings_.outline = outline_->isChecked();
    settings_.scannedCopy = scanned_->isEnabled() && scanned_->isChecked();
    settings_.invert = invert_->isChecked();
    settings_.grid = grid_->isChecked();
    settings_.infoLine = infoLine_->isChecked();
    settings_.freeScale = freeScale_->isChecked();
    settings_.slider = scale_->value();
}

void TPrint_Dlg::refresh()
{
    if (updating_) return;
    fromControls();
    mirrorSide2_->setVisible(BothSides(settings_.arrangement));
    scale_->setEnabled(settings_.freeScale);
    percent_->setText(QString::number(settings_.percent()) + " %");
    for (int i = 1; i < PrintLayerCount; ++i) {
        // Colour buttons are disabled in black-and-white mode and for layers the board lacks;
        // their squares then turn grey.
        const bool on = !settings_.blackWhite && layerBoxes_[size_t(i)]->isEnabled();
        colourButtons_[size_t(i)]->setEnabled(on);
        colourButtons_[size_t(i)]->setIcon(swatch(settings_.colour[size_t(i)], on));
    }
    preview_->update();
}

void TPrint_Dlg::refreshPage()
{
    const QPageLayout layout = printer_->pageLayout();
    // The preview receives the paper size and the printable rectangle, both in millimetres, from
    // the current page layout.
    preview_->setPage(layout.fullRect(QPageLayout::Millimeter).size(), layout.paintRect(QPageLayout::Millimeter));
}

void TPrint_Dlg::pickLayerColour(int index)
{
    const QString customFile = customColorsPath(dataFolder_);
    // Custom colours from the file in the data folder fill QColorDialog's custom slots; entries
    // whose slot is out of range are skipped.
    for (const auto &[slot, value] : readCustomColors(customFile))
        if (slot < QColorDialog::customCount()) QColorDialog::setCustomColor(slot, toQColor(value));
    const std::optional<QColor> c = pickColour(toQColor(settings_.colour[size_t(index)]));
    // A cancelled picker changes nothing and writes no file.
    if (!c) return;
    settings_.colour[size_t(index)] = fromQColor(*c);
    std::vector<std::pair<int, uint32_t>> custom;
    for (int i = 0; i < QColorDialog::customCount(); ++i) custom.emplace_back(i, fromQColor(QColorDialog::customColor(i)));
    // After a pick, all custom slots are written back, but only when a data folder is set.
    if (!dataFolder_.isEmpty()) writeCustomColors(customFile, custom);
    refresh();
}

void TPrint_Dlg::center()
{
    if (!board_) return;
    // Controls are read first, so centring uses the arrangement and scale currently shown.
    fromControls();
    settings_.offsetMm = CenterOffset(*board_, settings_, printer_->pageLayout().paintRect(QPageLayout::Millimeter).size());
    preview_->update();
}

bool TPrint_Dlg::print()
{
    if (!board_) return false;
    fromControls();
    bool applyCorrection = true;
    // Only a correction other than one prompts a question: Cancel aborts the print, No prints
    // without the correction, and Yes applies it.
    if (!CorrectionIsOne(settings_.correctionX) || !CorrectionIsOne(settings_.correctionY)) {
        const QString text = kUseCalibration.str() + "\rX: " + QString::number(settings_.correctionX, 'g', 7) +
                             "\rY: " + QString::number(settings_.correctionY, 'g', 7);
        const auto answer = message(QMessageBox::Question, QStringLiteral("Tracora"), BoxText(text),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return false;
        applyCorrection = answer == QMessageBox::Yes;
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        // The PDF name is asked for once and then reused for later prints; an empty answer aborts.
        if (pdfFile.isEmpty()) pdfFile = askPdfFile();
        if (pdfFile.isEmpty()) return false;
        printer_->setOutputFileName(pdfFile);
    }
    printer_->setDocName(layoutFile_.isEmpty() ? QStringLiteral("Tracora") : QFileInfo(layoutFile_).fileName());
    QPainter p;
    if (!p.begin(printer_.get())) {
        // The failure message names the PDF file or the printer, depending on the output.
        const QString where = printer_->outputFormat() == QPrinter::PdfFormat ? pdfFile : printer_->printerName();
        Inform(message, kPrintFailed.str() + where);
        return false;
    }
    PrintPageInfo page;
    page.printableMm = printer_->pageLayout().paintRect(QPageLayout::Millimeter).size();
    // The printer's resolution is used as the DPI; renderDpi keeps PrintPageInfo's own value.
    page.dpiX = page.dpiY = printer_->resolution();
    page.title = title();
    page.time = QDateTime::currentDateTime();
    page.applyCorrection = applyCorrection;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = PaintPrint(p, *board_, settings_, page);
    p.end();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Inform(message, kPrintImageTooLarge.str());
        return false;
    }
    // The layout is remembered only after a successful paint, so the next prepare with the same
    // layout keeps its layer choice.
    lastPrinted_ = layoutFile_ + u'|' + board_->name;
    return true;
}

void TPrint_Dlg::copyToClipboard()
{
    if (!board_) return;
    fromControls();
    // A copy is changed: with a zero offset and no info line, the image is cropped to the placed
    // pictures.
    PrintSettings s = settings_;
    s.offsetMm = {0, 0};
    s.infoLine = false;
    const QRectF bounds = PlacedBounds(PlaceImages(*board_, s, false));
    double dpi = 300;
    // Starts at 300 dpi and shrinks when the pixel count would exceed the limit. Example: 600×500
    // mm gives 41.85 million pixels, so the DPI becomes 300 × √(40/41.85) ≈ 293, which is about
    // 6929×5774 pixels.
    const double pixels = bounds.width() * bounds.height() * (dpi / 25.4) * (dpi / 25.4);
    const bool reduced = pixels > kClipboardPixels;
    if (reduced) dpi *= std::sqrt(kClipboardPixels / pixels);
    // Each side is rounded up and is at least one pixel.
    const QSize size(std::max(1, int(std::ceil(bounds.width() * dpi / 25.4))), std::max(1, int(std::ceil(bounds.height() * dpi / 25.4))));
    QImage img(size, QImage::Format_RGB888);
    if (img.isNull()) {
        Inform(message, kPrintImageTooLarge.str());
        return;
    }
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PrintPageInfo page;
        page.printableMm = bounds.size();
        page.dpiX = page.dpiY = page.renderDpi = dpi;
        page.applyCorrection = false;
        if (!PaintPrint(p, *board_, s, page)) {
            Inform(message, kPrintImageTooLarge.str());
            return;
        }
    }
    QApplication::clipboard()->setImage(img);
    // A reduced image reports its actual pixel size.
    Inform(message, reduced ? kPreviewTooLarge.str().arg(size.width()).arg(size.height()) : kPreviewCopied.str());
}

void TPrint_Dlg::writeSettings(IniFile &ini) const { settings_.write(ini); }

}  // namespace tracora
