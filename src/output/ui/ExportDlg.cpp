/*
 * Builds the picture export dialog, where the user picks a resolution step on a slider and colour
 * or black and white, and sees the size that results. Every displayed figure comes from size(),
 * which hands the stored board width and height, the slider step and the colour flag to
 * ComputeExportSize. refresh re-reads size() whenever the slider, the black-and-white button or
 * setBoardSize changes something. setKind changes only the caption, the minimum width and the help
 * topic that the help button and F1 request. Step and colour are kept under "Optionen", and accept
 * asks before closing on a picture above kLargeBitmapKb.
 */
#include "output/ui/ExportDlg.h"

#include "base/HelpRequest.h"
#include "base/ui/HelpButton.h"
#include "output/Texts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {
namespace {

// Maps the kind to its help topic: PNG 42, JPEG 43, and any other kind, Bitmap included, 41.
int helpTopic(ImageKind k) { return k == ImageKind::Png ? 42 : k == ImageKind::Jpeg ? 43 : 41; }

}  // namespace

TExportDlg::TExportDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TExportDlg");
    // Creates a label owned by the dialog under the given object name; the four value labels start
    // empty and refresh fills them.
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto *resolution = new QGroupBox(kResolutionGroup.str(), this);
    resolution->setObjectName("GroupBox1");
    trackBar_ = new QSlider(Qt::Horizontal, resolution);
    trackBar_->setObjectName("TrackBar");
    // The slider works in steps between kMinDpiStep and kMaxDpiStep, not in dpi; ComputeExportSize
    // turns a step into the dpi shown. A page step and tick interval of 1 make each click move
    // exactly one step.
    trackBar_->setRange(kMinDpiStep, kMaxDpiStep);
    trackBar_->setPageStep(1);
    trackBar_->setTickPosition(QSlider::TicksBelow);
    trackBar_->setTickInterval(1);
    trackBar_->setValue(kDefaultDpiStep);
    original_ = label("L_Original", {});
    dpi_ = label("L_dpi", {});
    pixel_ = label("L_Pixel", {});
    speicher_ = label("L_Speicher", {});
    auto *grid = new QGridLayout(resolution);
    auto *bar = new QHBoxLayout;
    bar->addWidget(label("Label2", kLow.str()));
    bar->addWidget(trackBar_, 1);
    bar->addWidget(label("Label4", kHigh.str()));
    grid->addLayout(bar, 0, 0, 1, 2);
    // Caption and value label pairs: grid row i+1 holds names[i] beside values[i], below the
    // slider bar in row 0.
    const std::pair<const char *, const Text3 *> names[] = {
        {"Label1", &kOriginalSize}, {"Label5", &kResolutionDpi}, {"Label3", &kBitmapPixels}, {"Label7", &kMemory}};
    QLabel *values[] = {original_, dpi_, pixel_, speicher_};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(label(names[i].first, names[i].second->str()), i + 1, 0);
        grid->addWidget(values[i], i + 1, 1);
    }

    auto *format = new QGroupBox(kColourGroup.str(), this);
    format->setObjectName("GroupBox2");
    sw_ = new QRadioButton(kBlackWhite.str(), format);
    sw_->setObjectName("RB_SW");
    farbe_ = new QRadioButton(kColoured.str(), format);
    farbe_->setObjectName("RB_Farbe");
    // Only sw_ is connected to refresh: both radios share the group box, so switching to either
    // one also toggles sw_.
    farbe_->setChecked(true);
    auto *fl = new QHBoxLayout(format);
    fl->addWidget(sw_);
    fl->addWidget(farbe_);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(kOkButton.str(), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    buttons->addButton(kCancelButton.str(), QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The help topic follows the kind: the button and F1 ask for the current one.
    help_ = addHelpButton(this, 0);
    // Cuts every connection the help button and the first QShortcut child already have, to this
    // dialog and to any other receiver, so that only the kind-aware handlers below answer; a
    // missing shortcut is skipped.
    for (QObject *o : std::initializer_list<QObject *>{help_, findChild<QShortcut *>()}) {
        if (!o) continue;
        o->disconnect(this);
        o->disconnect();
    }
    // kind_ is read at click time, so a later setKind changes the topic without reconnecting
    // anything.
    connect(help_, &QToolButton::clicked, this, [this] { requestHelp(helpTopic(kind_)); });
    if (auto *key = findChild<QShortcut *>()) connect(key, &QShortcut::activated, this, [this] { requestHelp(helpTopic(kind_)); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(resolution);
    layout->addWidget(format);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(help_);
    bottom->addWidget(buttons, 1);
    layout->addLayout(bottom);

    connect(trackBar_, &QSlider::valueChanged, this, &TExportDlg::refresh);
    connect(sw_, &QRadioButton::toggled, this, &TExportDlg::refresh);
    // message is a public MessageFn member, so callers can replace this default.
    message = MessageBoxesOver(this);
    // kind_ already starts as Bitmap, but the title and minimum width are set only in setKind.
    setKind(ImageKind::Bitmap);
}

void TExportDlg::setKind(ImageKind kind)
{
    kind_ = kind;
    setWindowTitle(kind == ImageKind::Png ? kExportPngCaption.str()
                   : kind == ImageKind::Jpeg ? kExportJpgCaption.str()
                                             : kExportBmpCaption.str());
    // Wide enough for the whole caption beside the title-bar buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 120);
}

void TExportDlg::setBoardSize(int32_t width, int32_t height)
{
    // Until this is called, size() works from the defaults of 1600000 by 1000000; refresh updates
    // the labels at once.
    width_ = width;
    height_ = height;
    refresh();
}

int TExportDlg::step() const { return trackBar_->value(); }
// Out-of-range steps, such as a bad settings value, are clamped; setValue emits valueChanged, and
// with it refresh, only when the value actually changes.
void TExportDlg::setStep(int step) { trackBar_->setValue(std::clamp(step, kMinDpiStep, kMaxDpiStep)); }
bool TExportDlg::colour() const { return farbe_->isChecked(); }
// Checking one radio unchecks the other because both share the group box; any change of state
// reaches refresh through sw_'s toggled signal.
void TExportDlg::setColour(bool on) { (on ? farbe_ : sw_)->setChecked(true); }

void TExportDlg::refresh()
{
    const ExportSize s = size();
    // The default QLocale formats the millimetres with the user's decimal separator, e.g. 40.6 or
    // 40,6; the other figures use QString::number.
    const QLocale loc;
    original_->setText(loc.toString(s.widthMm, 'f', 1) + " mm x " + loc.toString(s.heightMm, 'f', 1) + " mm");
    dpi_->setText(QString::number(s.dpi) + " dpi");
    pixel_->setText(QString::number(s.width) + " x " + QString::number(s.height));
    speicher_->setText(QString::number(s.memoryKb) + " kB");
}

void TExportDlg::readSettings(const IniFile &ini)
{
    // Missing keys fall back to kDefaultDpiStep and colour on; setStep clamps whatever value comes
    // back.
    setStep(ini.readInteger("Optionen", "ExportBitmapDPI", kDefaultDpiStep));
    setColour(ini.readBool("Optionen", "ExportBitmapFarbe", true));
}

void TExportDlg::writeSettings(IniFile &ini) const
{
    ini.writeInteger("Optionen", "ExportBitmapDPI", step());
    ini.writeBool("Optionen", "ExportBitmapFarbe", colour());
}

void TExportDlg::accept()
{
    // Above kLargeBitmapKb only Ok closes the dialog; any other answer returns, leaving it open
    // with its settings unchanged.
    if (size().memoryKb > kLargeBitmapKb &&
        message(QMessageBox::Warning, QStringLiteral("Tracora"), BoxText(kLargeBitmap.str()),
                QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QDialog::accept();
}

}  // namespace tracora
