/*
 * Builds the Gerber export dialog: one row per job with a colour swatch, a checkbox and the
 * resulting file name, plus folder, prefix, mirror, frame, punch and mask options and a report
 * memo. prepare must run before showing: it stores the project, sets job availability from the
 * active board, the folder and the prefix. refresh then recomputes the file names and which
 * options are enabled from the checked jobs. options() gathers the controls into GerberOptions,
 * which runExport passes to RunGerberExport with the folder and prefix. Offsets are held in
 * hundredths of a millimetre and converted to mm or mil only for display.
 */
#include "output/ui/GerberDlg.h"

#include "base/ui/HelpButton.h"
#include "base/Rounding.h"
#include "output/Texts.h"
#include "output/ui/GerberDateinamenDlg.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tracora {

TGerberDlg::TGerberDlg(IniFile &ini, bool unitMil, QWidget *parent) : QDialog(parent), ini_(ini), mil_(unitMil)
{
    setObjectName("TGerberDlg");
    setWindowTitle(kGerberCaption.str());
    // The suffix dialog uses the same settings file; its suffixes() feed both the file names in
    // refresh and options().
    names_ = new TGerberDateinamenDlg(ini_, this);

    auto *grid = new QGridLayout;
    for (int j = 0; j < kGerberJobCount; ++j) {
        const GerberJobInfo &info = GerberJobs()[size_t(j)];
        colours_[size_t(j)] = new QLabel(this);
        colours_[size_t(j)]->setFixedSize(12, 12);
        jobs_[size_t(j)] = check(info.checkBox, info.caption->str(), false);
        nameFields_[size_t(j)] = new QLineEdit(this);
        nameFields_[size_t(j)]->setObjectName(info.nameField);
        nameFields_[size_t(j)]->setReadOnly(true);
        // A name shows only while its box is ticked, but keeps its room: ticking a layer must
        // not widen the dialog or move the rows under the pointer.
        QSizePolicy keep = nameFields_[size_t(j)]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        nameFields_[size_t(j)]->setSizePolicy(keep);
        grid->addWidget(colours_[size_t(j)], j, 0);
        grid->addWidget(jobs_[size_t(j)], j, 1);
        grid->addWidget(nameFields_[size_t(j)], j, 2);
        // Every job starts unticked, and each toggle re-runs refresh for names and enabling.
        connect(jobs_[size_t(j)], &QCheckBox::toggled, this, &TGerberDlg::refresh);
    }

    dir_ = new QLabel(this);
    dir_->setObjectName("L_Dir");
    auto *changeDir = new QPushButton(kChangeDir.str(), this);
    changeDir->setObjectName("SB_ChangeDir");
    auto *namesButton = new QPushButton(kFileExtensions.str(), this);
    namesButton->setObjectName("B_Dateinamen");
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName("E_Prefix");
    // Each edit of the prefix re-runs refresh, so every shown file name follows it.
    connect(prefix_, &QLineEdit::textChanged, this, &TGerberDlg::refresh);

    mirror_ = check("CB_Spiegeln", kMirror.str(), false);
    frame_ = check("CB_Rahmen", kIncludeFrame.str(), true);
    punch_ = check("CB_BohrungenFreistanzen", kPunchHoles.str(), false);
    centrePunch_ = check("CB_BohrungenKoernen", kCenterPunch.str(), false);
    // Only punch_ feeds refresh: centrePunch_ is enabled only while punch_ is both enabled and
    // checked.
    connect(punch_, &QCheckBox::toggled, this, &TGerberDlg::refresh);

    auto *mask = new QGroupBox(kSolderMaskGroup.str(), this);
    auto *maskGrid = new QGridLayout(mask);
    lsPads_ = check("CB_LS_LA", kMaskPads.str(), true);
    lsSmd_ = check("CB_LS_SMD", kMaskSmdPads.str(), true);
    lsOthers_ = check("CB_LS_Sonstige", kMaskOthers.str(), true);
    lsInverted_ = check("CB_LS_Invertiert", kInverted.str(), false);
    seLsPads_ = offsetField("SE_LS_LA");
    seLsSmd_ = offsetField("SE_LS_SMD");
    seLsOthers_ = offsetField("SE_LS_Sonstige");
    maskGrid->addWidget(lsPads_, 0, 0);
    maskGrid->addWidget(seLsPads_, 0, 1);
    maskGrid->addWidget(lsSmd_, 1, 0);
    maskGrid->addWidget(seLsSmd_, 1, 1);
    maskGrid->addWidget(lsOthers_, 2, 0);
    maskGrid->addWidget(seLsOthers_, 2, 1);
    maskGrid->addWidget(lsInverted_, 3, 0);
    auto *smd = new QGroupBox(kSmdMaskGroup.str(), this);
    auto *smdLayout = new QVBoxLayout(smd);
    seSmd_ = offsetField("SE_SMD");
    smdInverted_ = check("CB_SMD_Invertiert", kInverted.str(), false);
    smdLayout->addWidget(seSmd_);
    smdLayout->addWidget(smdInverted_);
    // Defaults in hundredths of a millimetre: 30 is 0.30 mm, shown as 11.8 mil in mil mode;
    // readSettings overwrites them afterwards.
    setOffset(seLsPads_, 30);
    setOffset(seLsSmd_, 10);
    setOffset(seLsOthers_, 10);
    setOffset(seSmd_, 0);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    ok_ = buttons->addButton(kCreateGerber.str(), QDialogButtonBox::ActionRole);
    ok_->setObjectName("OKBtn");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // useOrigin is read at click time, so the main window can change it between runs.
    connect(ok_, &QPushButton::clicked, this, [this] { runExport(useOrigin); });
    connect(changeDir, &QPushButton::clicked, this, [this] {
        const QString d = chooseFolder(dir_->text());
        // An empty result means the chooser was cancelled, and the old folder stays.
        if (!d.isEmpty()) dir_->setText(d);
    });
    connect(namesButton, &QPushButton::clicked, this, [this] {
        // refresh runs only after OK, so new suffixes show up in the file names; a Cancel in the
        // suffix dialog reloads its stored values.
        if (names_->exec() == QDialog::Accepted) refresh();
    });

    auto *dirRow = new QHBoxLayout;
    dirRow->addWidget(dir_, 1);
    dirRow->addWidget(changeDir);
    dirRow->addWidget(namesButton);
    auto *help = addHelpButton(this, 45);
    help->setObjectName("B_Help");
    installHelpKey(this, 45);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(help, 0, Qt::AlignRight);
    layout->addLayout(grid);
    layout->addWidget(prefix_);
    layout->addLayout(dirRow);
    for (QWidget *w : {static_cast<QWidget *>(mirror_), static_cast<QWidget *>(frame_), static_cast<QWidget *>(punch_),
                       static_cast<QWidget *>(centrePunch_), static_cast<QWidget *>(mask), static_cast<QWidget *>(smd),
                       static_cast<QWidget *>(memo_), static_cast<QWidget *>(buttons)})
        layout->addWidget(w);

    message = [this](QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons b) {
        // Carriage returns in the text become line breaks; runExport joins its errors with '\r'.
        QMessageBox box(icon, title, QString(text).replace('\r', '\n'), b, this);
        return QMessageBox::StandardButton(box.exec());
    };
    // A public member like message, so the folder prompt can be replaced.
    chooseFolder = [this](const QString &start) {
        return QFileDialog::getExistingDirectory(this, kSelectFolder.str(), start);
    };
    // readSettings fills the offsets in the current unit; refresh then sets names and enabling for
    // the all-unticked start.
    readSettings(ini_);
    refresh();
}

QCheckBox *TGerberDlg::check(const char *name, const QString &text, bool on)
{
    auto *c = new QCheckBox(text, this);
    c->setObjectName(name);
    c->setChecked(on);
    return c;
}

QDoubleSpinBox *TGerberDlg::offsetField(const char *name)
{
    auto *f = new QDoubleSpinBox(this);
    f->setObjectName(name);
    showUnit(f);
    return f;
}

void TGerberDlg::showUnit(QDoubleSpinBox *f) const
{
    // The two ranges match: 9.99 mm / 0.0254 is about 393.3 mil, so either unit allows the same
    // ±999 hundredths that offsetOf clamps to.
    if (mil_) {
        f->setDecimals(1);
        f->setRange(-393.3, 393.3);
        f->setSingleStep(0.5);
        f->setSuffix(" mil");
    } else {
        f->setDecimals(2);
        f->setRange(-9.99, 9.99);
        f->setSingleStep(0.01);
        f->setSuffix(" mm");
    }
}

void TGerberDlg::setMil(bool mil)
{
    if (mil == mil_) return;
    // Each offset is read into hundredths of a mm in the old unit before mil_ changes, then shown
    // again in the new one; e.g. 10 becomes 0.1/0.0254 = 3.94, shown as 3.9 mil, and 3.9 × 0.0254
    // × 100 = 9.9 still rounds back to 10.
    const std::array fields{seLsPads_, seLsSmd_, seLsOthers_, seSmd_};
    std::array<int, 4> hundredths{};
    for (size_t i = 0; i < fields.size(); ++i) hundredths[i] = offsetOf(fields[i]);
    mil_ = mil;
    for (size_t i = 0; i < fields.size(); ++i) {
        showUnit(fields[i]);
        setOffset(fields[i], hundredths[i]);
    }
}

void TGerberDlg::setOffset(QDoubleSpinBox *f, int hundredths)
{
    // Hundredths to display units: 30 gives 0.30 mm, or 0.30 / 0.0254 = 11.81 mil.
    f->setValue(mil_ ? hundredths / 100.0 / 0.0254 : hundredths / 100.0);
}

int TGerberDlg::offsetOf(const QDoubleSpinBox *f) const
{
    // Converts the shown value back to hundredths of a mm, rounded and clamped to ±999; e.g. 11.8
    // mil × 0.0254 = 0.29972 mm, which rounds to 30.
    const double mm = mil_ ? f->value() * 0.0254 : f->value();
    return std::clamp(roundToInt(mm * 100), -999, 999);
}

void TGerberDlg::readSettings(const IniFile &ini)
{
    GerberOptions o;
    o.readOffsets(ini);
    setOffset(seLsPads_, o.offsetPads);
    setOffset(seLsSmd_, o.offsetSmd);
    setOffset(seLsOthers_, o.offsetOthers);
    setOffset(seSmd_, o.smdOffset);
}

// Writes through GerberOptions::writeOffsets, with options() built from the current controls.
void TGerberDlg::writeSettings(IniFile &ini) const { options().writeOffsets(ini); }

void TGerberDlg::prepare(const Project *project, const QString &layoutPath, const QString &folder,
                         const std::array<QColor, 7> &layerColours)
{
    project_ = project;
    for (int j = 0; j < kGerberJobCount; ++j) {
        // A job's layer is one-based, hence the -1 into the seven-entry colour array; an invalid
        // (default) colour clears the swatch's style.
        const QColor c = layerColours[size_t(GerberJobs()[size_t(j)].layer - 1)];
        colours_[size_t(j)]->setStyleSheet(c.isValid() ? "background:" + c.name() : QString());
    }
    // Without a project or an active board only JobU is enabled; otherwise ComputeAvailability
    // replaces the whole default, JobU entry included.
    GerberAvailability a;
    a.enabled[JobU] = true;
    if (project && project->active()) a = ComputeAvailability(*project->active());
    for (int j = 0; j < kGerberJobCount; ++j) {
        jobs_[size_t(j)]->setEnabled(a.enabled[size_t(j)]);
        // A disabled job is also unticked, so options() never reports a job the user cannot
        // untick.
        if (!a.enabled[size_t(j)]) jobs_[size_t(j)]->setChecked(false);
    }
    frame_->setChecked(a.frameChecked);
    dir_->setText(folder);
    // exportedFolder() reports only runs made after this prepare.
    exportedFolder_.clear();
    // With a project the stem comes from ExportStem; without one it is the layout file's name
    // without its last suffix.
    prefix_->setText(project ? ExportStem(layoutPath, *project, true) : QFileInfo(layoutPath).completeBaseName());
    // The header text is written only into an empty memo, so later prepares keep the reports of
    // earlier runs.
    if (memo_->toPlainText().isEmpty()) memo_->setPlainText(kCreatedFiles.str());
    refresh();
}

GerberOptions TGerberDlg::options() const
{
    GerberOptions o;
    for (int j = 0; j < kGerberJobCount; ++j) o.checked[size_t(j)] = jobs_[size_t(j)]->isChecked();
    o.suffixes = names_->suffixes();
    o.mirror = mirror_->isChecked();
    o.frame = frame_->isChecked();
    // A disabled punch or centre-punch box counts as off even when still checked, because refresh
    // only disables them.
    o.punch = punch_->isEnabled() && punch_->isChecked();
    o.centrePunch = centrePunch_->isEnabled() && centrePunch_->isChecked();
    o.maskPads = lsPads_->isChecked();
    o.maskSmd = lsSmd_->isChecked();
    o.maskOthers = lsOthers_->isChecked();
    o.maskInverted = lsInverted_->isChecked();
    o.offsetPads = offsetOf(seLsPads_);
    o.offsetSmd = offsetOf(seLsSmd_);
    o.offsetOthers = offsetOf(seLsOthers_);
    o.smdOffset = offsetOf(seSmd_);
    o.smdInverted = smdInverted_->isChecked();
    return o;
}

void TGerberDlg::refresh()
{
    bool any = false;
    for (int j = 0; j < kGerberJobCount; ++j) {
        const bool on = jobs_[size_t(j)]->isChecked();
        QLineEdit *field = nameFields_[size_t(j)];
        // Each name is the prefix followed by the job's suffix, e.g. prefix "board" and suffix
        // "_top" give "board_top".
        field->setText(prefix_->text() + names_->suffixes()[size_t(j)]);
        // The fields are hidden while the dialog takes its first size; without a minimum
        // width from their text they would show only the tail of each file name.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(field->text()) + 16);
        // A hidden field keeps its room through the retainSizeWhenHidden policy set in the
        // constructor.
        field->setVisible(on);
        any = any || on;
    }
    // Punching is offered only while the K1 or K2 job is checked.
    punch_->setEnabled(jobs_[JobK1]->isChecked() || jobs_[JobK2]->isChecked());
    centrePunch_->setEnabled(punch_->isEnabled() && punch_->isChecked());
    // The mask controls follow LS1 or LS2, the SMD offset and its inverted box follow SMD1 or
    // SMD2, and the frame box follows U.
    const bool ls = jobs_[JobLS1]->isChecked() || jobs_[JobLS2]->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(lsPads_), static_cast<QWidget *>(lsSmd_),
                       static_cast<QWidget *>(lsOthers_), static_cast<QWidget *>(lsInverted_),
                       static_cast<QWidget *>(seLsPads_), static_cast<QWidget *>(seLsSmd_),
                       static_cast<QWidget *>(seLsOthers_)})
        w->setEnabled(ls);
    const bool smd = jobs_[JobSMD1]->isChecked() || jobs_[JobSMD2]->isChecked();
    seSmd_->setEnabled(smd);
    smdInverted_->setEnabled(smd);
    frame_->setEnabled(jobs_[JobU]->isChecked());
    // The create button needs at least one checked job.
    ok_->setEnabled(any);
}

QString TGerberDlg::folder() const { return dir_->text(); }

int TGerberDlg::runExport(bool withOrigin)
{
    // With no project or no active board nothing is written and 0 is returned, with no message.
    const Board *board = project_ ? project_->active() : nullptr;
    if (!board) return 0;
    const QString dir = dir_->text();
    // A missing folder is only reported, never created; exportedFolder_ keeps its earlier value.
    if (!QFileInfo(dir).isDir()) {
        message(QMessageBox::Information, QStringLiteral("Tracora"),
                kDirMissingA.str() + "\"" + dir + "\"" + kDirMissingB.str(), QMessageBox::Ok);
        return 0;
    }
    exportedFolder_ = dir;
    // Each run opens in the report with a blank line, a short local timestamp and a rule of 48
    // dashes.
    memo_->appendPlainText(QString());
    memo_->appendPlainText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    memo_->appendPlainText(QString(48, '-'));
    // The callback asks before overwriting an existing file and answers true only when the user
    // presses Ok.
    const GerberRunResult r = RunGerberExport(
        *board, options(), dir, prefix_->text(), ExportFrame::forBoard(board->record, withOrigin), [this](const QString &p) {
            return message(QMessageBox::Question, QStringLiteral("Tracora"),
                           kFileExistsA.str() + "\"" + p + "\"" + kFileExistsB.str(),
                           QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        });
    for (const QString &line : r.report) memo_->appendPlainText(line);
    memo_->appendPlainText(QString::number(r.written) + kFilesCreated.str());
    if (!r.errors.isEmpty())
        message(QMessageBox::Critical, QStringLiteral("Tracora"), r.errors.join('\r'), QMessageBox::Ok);
    return r.written;
}

}  // namespace tracora
