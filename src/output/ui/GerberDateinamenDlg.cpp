/*
 * Lets the user edit one file-name suffix per Gerber job, with one line edit per entry of
 * GerberJobs. load fills the fields and suffixes_ from the settings through
 * GerberOptions::readSuffixes, and accept writes the fields back through writeSuffixes. reject
 * reloads, so the dialog opens again with the stored values; resetToDefaults erases the "Gerber"
 * section after confirmation and reloads. suffixes() therefore holds what was last loaded or
 * accepted, never text still being typed.
 */
#include "output/ui/GerberDateinamenDlg.h"

#include "output/Texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tracora {

TGerberDateinamenDlg::TGerberDateinamenDlg(IniFile &ini, QWidget *parent) : QDialog(parent), ini_(ini)
{
    setObjectName("TGerberDateinamenDlg");
    setWindowTitle(kGerberNamesCaption.str());
    auto *form = new QFormLayout;
    // Every field is wide enough for the longest default suffix, so none shows only its tail.
    int widest = 0;
    // Measures each default suffix in the dialog font; the widest plus 16 pixels becomes the
    // minimum width of every edit.
    for (const GerberJobInfo &info : GerberJobs())
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString::fromUtf8(info.defaultSuffix)));
    // Row j, edit j and suffix j all follow the GerberJobs order, which load and accept rely on
    // when they index by job.
    for (int j = 0; j < kGerberJobCount; ++j) {
        const GerberJobInfo &info = GerberJobs()[size_t(j)];
        auto *e = new QLineEdit(this);
        e->setObjectName(info.suffixEdit);
        e->setMinimumWidth(widest + 16);
        edits_[size_t(j)] = e;
        form->addRow(info.caption->str(), e);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *def = buttons->addButton(kDefaultButton.str(), QDialogButtonBox::ResetRole);
    def->setObjectName("B_Default");
    // These are this class's overrides: OK saves to the settings file, and Cancel reloads the
    // stored values.
    connect(buttons, &QDialogButtonBox::accepted, this, &TGerberDateinamenDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TGerberDateinamenDlg::reject);
    connect(def, &QPushButton::clicked, this, &TGerberDateinamenDlg::resetToDefaults);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    message = [this](QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons b) {
        QMessageBox box(icon, title, text, b, this);
        return QMessageBox::StandardButton(box.exec());
    };
    load();
}

void TGerberDateinamenDlg::load()
{
    GerberOptions o;
    o.readSuffixes(ini_);
    suffixes_ = o.suffixes;
    for (int j = 0; j < kGerberJobCount; ++j) edits_[size_t(j)]->setText(suffixes_[size_t(j)]);
}

void TGerberDateinamenDlg::accept()
{
    GerberOptions o;
    for (int j = 0; j < kGerberJobCount; ++j) o.suffixes[size_t(j)] = edits_[size_t(j)]->text();
    suffixes_ = o.suffixes;
    o.writeSuffixes(ini_);
    QDialog::accept();
}

void TGerberDateinamenDlg::reject()
{
    // Drops whatever was typed during this showing by reading the stored suffixes again.
    load();
    QDialog::reject();
}

void TGerberDateinamenDlg::resetToDefaults()
{
    // Only Ok goes on; Cancel or closing the box leaves both the fields and the settings
    // untouched.
    if (message(QMessageBox::Question, QStringLiteral("Tracora"), kResetNames.str(),
                QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // This changes the settings file at once, without waiting for OK, and removes every key of the
    // "Gerber" section; load then reads from the emptied section.
    ini_.eraseSection("Gerber");
    load();
}

}  // namespace tracora
