/*
 * Holds the Excellon drill export dialog and a helper that turns a pipe-separated filter string
 * into file-dialog filters. The dialog maps its check and radio buttons to ExcellonOptions in both
 * directions. readSettings takes only the format and output flags from the settings, leaving
 * holes, side and sort as they are, and restores the remembered filter index. runCommand drives a
 * whole export: a silkscreen drill note, the modal options dialog, then a save prompt whose filter
 * picks .drl or .xln, then WriteExcellon. message, askSaveFileName and execDialog are public
 * function members with defaults built here, so each prompt can be replaced.
 */
#include "output/ui/LochDlg.h"

#include "base/ui/HelpButton.h"
#include "output/GerberJob.h"
#include "output/Texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tracora {

// Reads "text|pattern|text|pattern" pairs and keeps each text, adding " (pattern)" when it has no
// parenthesis; e.g. "Drill|*.drl" gives "Drill (*.drl)". A trailing unpaired part is dropped, and
// empty input gives an empty list.
QStringList FileDialogFilters(const QString &pipeList)
{
    const QStringList parts = pipeList.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i];
        out << (text.contains('(') ? text : text + " (" + parts[i + 1] + ")");
    }
    return out;
}

TLochDlg::TLochDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TLochDlg");
    setWindowTitle(kExcellonCaption.str());
    auto check = [this](const char *name, const Text3 &t, bool on) {
        auto *c = new QCheckBox(t.str(), this);
        c->setObjectName(name);
        c->setChecked(on);
        return c;
    };
    auto radio = [this](const char *name, const QString &t) {
        auto *r = new QRadioButton(t, this);
        r->setObjectName(name);
        return r;
    };
    bohrungen_ = check("CB_Bohrungen", kSimpleDrillings, true);
    vias_ = check("CB_Vias", kThroughHoles, true);
    best_ = radio("RB_Best", kTopDefault.str());
    kupfer_ = radio("RB_Kupfer", kBottomGerber.str());
    kupferHpgl_ = radio("RB_Kupfer_HPGL", kBottomHpgl.str());
    // best_ and zoll_ start selected; setOptions and readSettings can change both.
    best_->setChecked(true);
    sortieren_ = check("CB_Sortieren", kSortDrillings, true);
    mm32_ = radio("RB_MM32", "mm " + kFormat32.str());
    mm33_ = radio("RB_MM33", "mm " + kFormat33.str());
    zoll_ = radio("RB_Zoll", kInch.str() + " " + kFormat24.str());
    zoll_->setChecked(true);
    leadingZero_ = check("CB_LeadingZero", kDeleteLeadingZeros, false);
    mitKomma_ = check("cb_MitKomma", kWithDecimalPoint, false);
    m71_ = check("CB_M71", kM71, false);
    noG90_ = check("CB_NoG90", kNoG90, false);
    noComments_ = check("CB_NoComments", kNoComments, false);

    // Side and format radios sit in separate group boxes, so each set is exclusive on its own.
    auto *side = new QGroupBox(this);
    auto *sideLayout = new QVBoxLayout(side);
    for (QWidget *w : {static_cast<QWidget *>(best_), static_cast<QWidget *>(kupfer_), static_cast<QWidget *>(kupferHpgl_)})
        sideLayout->addWidget(w);
    auto *format = new QGroupBox(this);
    auto *formatLayout = new QVBoxLayout(format);
    for (QWidget *w : {static_cast<QWidget *>(mm32_), static_cast<QWidget *>(mm33_), static_cast<QWidget *>(zoll_)})
        formatLayout->addWidget(w);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *help = addHelpButton(this, 46);
    help->setObjectName("B_Help");
    installHelpKey(this, 46);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(help, 0, Qt::AlignRight);
    for (QWidget *w : {static_cast<QWidget *>(bohrungen_), static_cast<QWidget *>(vias_), static_cast<QWidget *>(side),
                       static_cast<QWidget *>(sortieren_), static_cast<QWidget *>(format),
                       static_cast<QWidget *>(leadingZero_), static_cast<QWidget *>(mitKomma_),
                       static_cast<QWidget *>(m71_), static_cast<QWidget *>(noG90_),
                       static_cast<QWidget *>(noComments_), static_cast<QWidget *>(buttons)})
        layout->addWidget(w);

    message = [this](QMessageBox::Icon icon, const QString &title, const QString &text,
                     QMessageBox::StandardButtons b) {
        QMessageBox box(icon, title, QString(text).replace('\r', '\n'), b, this);
        return QMessageBox::StandardButton(box.exec());
    };
    askSaveFileName = [this](const QString &suggested, const QStringList &filters, int &filterIndex) {
        // filterIndex is one-based, with 0 for none: filters[index-1] is preselected, 0 counting
        // as 1. The index is written back from the chosen filter and becomes 0 if that filter is
        // not in the list.
        QString selected = filters.value(std::max(filterIndex, 1) - 1);
        const QString path = QFileDialog::getSaveFileName(this, QString(), suggested, filters.join(";;"), &selected);
        filterIndex = int(filters.indexOf(selected)) + 1;
        return path;
    };
    // A replaceable stand-alone showing of this dialog; true only on OK.
    execDialog = [this] { return exec() == QDialog::Accepted; };
}

ExcellonOptions TLochDlg::options() const
{
    ExcellonOptions o;
    o.simpleHoles = bohrungen_->isChecked();
    o.vias = vias_->isChecked();
    // With neither bottom button checked the side is Top; likewise the format falls back to
    // Inch24.
    o.mirror = kupfer_->isChecked() ? ExcellonOptions::BottomGerber
               : kupferHpgl_->isChecked() ? ExcellonOptions::BottomHpgl
                                          : ExcellonOptions::Top;
    o.sort = sortieren_->isChecked();
    o.format = mm32_->isChecked() ? ExcellonOptions::MM32 : mm33_->isChecked() ? ExcellonOptions::MM33 : ExcellonOptions::Inch24;
    o.deleteLeadingZeros = leadingZero_->isChecked();
    o.decimalPoint = mitKomma_->isChecked();
    o.m71 = m71_->isChecked();
    o.noG90 = noG90_->isChecked();
    o.noComments = noComments_->isChecked();
    return o;
}

void TLochDlg::setOptions(const ExcellonOptions &o)
{
    bohrungen_->setChecked(o.simpleHoles);
    vias_->setChecked(o.vias);
    (o.mirror == ExcellonOptions::BottomGerber ? kupfer_ : o.mirror == ExcellonOptions::BottomHpgl ? kupferHpgl_ : best_)
        ->setChecked(true);
    sortieren_->setChecked(o.sort);
    (o.format == ExcellonOptions::MM32 ? mm32_ : o.format == ExcellonOptions::MM33 ? mm33_ : zoll_)->setChecked(true);
    leadingZero_->setChecked(o.deleteLeadingZeros);
    mitKomma_->setChecked(o.decimalPoint);
    m71_->setChecked(o.m71);
    noG90_->setChecked(o.noG90);
    noComments_->setChecked(o.noComments);
}

void TLochDlg::readSettings(const IniFile &ini)
{
    // Starts from the current controls so holes, vias, side and sort keep their state; only the
    // format and output flags come from the stored options.
    ExcellonOptions o = options();
    const ExcellonOptions stored = [&] {
        ExcellonOptions s;
        s.read(ini);
        return s;
    }();
    o.format = stored.format;
    o.deleteLeadingZeros = stored.deleteLeadingZeros;
    o.decimalPoint = stored.decimalPoint;
    o.m71 = stored.m71;
    o.noG90 = stored.noG90;
    o.noComments = stored.noComments;
    setOptions(o);
    // A missing key keeps the current fileExtension_.
    fileExtension_ = ini.readInteger(QStringLiteral("Excellon"), QStringLiteral("FileExtension"), fileExtension_);
}

void TLochDlg::writeSettings(IniFile &ini) const
{
    options().write(ini);
    ini.writeInteger(QStringLiteral("Excellon"), QStringLiteral("FileExtension"), fileExtension_);
}

QString TLochDlg::runCommand(const Project &project, const QString &layoutPath, QString &folder, bool useOrigin)
{
    const Board *board = project.active();
    if (!board) return {};
    // A non-empty silkscreen drill note is shown before the options dialog, as information only.
    const QString silk = SilkscreenDrillMessage(*board);
    if (!silk.isEmpty()) message(QMessageBox::Information, QStringLiteral("Tracora"), silk, QMessageBox::Ok);
    // Cancel in the options dialog ends here with an empty path.
    if (!execDialog()) return {};

    const QStringList filters = FileDialogFilters(kDrillFilter.str());
    // 0 (nothing chosen yet) shows the first filter, ".drl": the proposed name follows it.
    int filterIndex = fileExtension_ == 2 ? 2 : 1;
    const QString ext = filterIndex == 2 ? ".xln" : ".drl";
    const QString suggested = WithTrailingSeparator(folder) + ExportStem(layoutPath, project, true) + ext;
    QString path = askSaveFileName(suggested, filters, filterIndex);
    if (path.isEmpty()) return {};
    // Only 1 or 2 is remembered; 0 from an unknown filter keeps the earlier choice.
    if (filterIndex == 1 || filterIndex == 2) fileExtension_ = filterIndex;
    // A name typed without a suffix gets the chosen filter's suffix; a suffix the user typed is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty()) path += filterIndex == 2 ? ".xln" : ".drl";

    const QString err = WriteExcellon(path, *board, options(), ExportFrame::forBoard(board->record, useOrigin));
    // On a write error the message shows it and an empty path is returned, with folder unchanged.
    if (!err.isEmpty()) {
        message(QMessageBox::Critical, QStringLiteral("Tracora"), err, QMessageBox::Ok);
        return {};
    }
    // Only a successful write updates the caller's folder, so the next prompt starts there.
    folder = QFileInfo(path).absolutePath();
    return path;
}

}  // namespace tracora
