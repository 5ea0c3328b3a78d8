/*
 * Shows a read-only, monospaced text list of a board's holes and copies that text to the clipboard
 * on request. setBoard stores a board pointer and a unit flag, and rebuild reads both later.
 * rebuild runs again on each click of either filter box, so the board must stay alive for as long
 * as the boxes can be clicked. Notices go through the replaceable message function, which by
 * default runs a modal box over the dialog.
 */
#include "output/ui/BohrInfoDlg.h"

#include "base/ui/HelpButton.h"
#include "output/DrillList.h"
#include "output/Texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tracora {

TBohrInfoDlg::TBohrInfoDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("TBohrInfoDlg");
    setWindowTitle(kDrillingsCaption.str());
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("Memo1");
    memo_->setReadOnly(true);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the columns line up
    bohrungen_ = new QCheckBox(kSimpleDrillings.str(), this);
    bohrungen_->setObjectName("CB_Bohrungen");
    bohrungen_->setChecked(true);
    vias_ = new QCheckBox(kThroughHolePads.str(), this);
    vias_->setObjectName("CB_Vias");
    vias_->setChecked(true);
    // clicked, not toggled, is connected, so only user clicks rebuild the list; a setChecked from
    // code would leave it as it is.
    connect(bohrungen_, &QCheckBox::clicked, this, &TBohrInfoDlg::rebuild);
    connect(vias_, &QCheckBox::clicked, this, &TBohrInfoDlg::rebuild);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *clip = buttons->addButton(kClipboardButton.str(), QDialogButtonBox::ActionRole);
    clip->setObjectName("B_Clipboard");
    connect(clip, &QPushButton::clicked, this, &TBohrInfoDlg::copyToClipboard);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    addHelpButton(buttons, this, 46);  // the drill export page explains the list too

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addWidget(bohrungen_);
    layout->addWidget(vias_);
    layout->addWidget(buttons);

    // message is a public std::function so callers can replace it; this default runs a modal box
    // parented to the dialog and returns the button pressed.
    message = [this](QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons b) {
        QMessageBox box(icon, title, text, b, this);
        return QMessageBox::StandardButton(box.exec());
    };
}

void TBohrInfoDlg::setBoard(const Board *board, bool unitMil)
{
    board_ = board;
    mil_ = unitMil;
    rebuild();
}

void TBohrInfoDlg::rebuild()
{
    // With no board (the constructor default, or setBoard(nullptr)) the memo is emptied, so it
    // never keeps showing an older board's list.
    if (!board_) {
        memo_->clear();
        return;
    }
    // The two checkboxes choose simple drillings and through-hole pads; the last two arguments are
    // passed as false and 0 on every rebuild.
    const DrillList list = BuildDrillList(*board_, bohrungen_->isChecked(), vias_->isChecked(), false, 0);
    memo_->setPlainText(DrillListText(list, mil_));
}

// Returns exactly what the memo shows, so copyToClipboard and callers get the last rebuilt list.
QString TBohrInfoDlg::text() const { return memo_->toPlainText(); }

void TBohrInfoDlg::copyToClipboard()
{
    QApplication::clipboard()->setText(text());
    // The notice comes after the clipboard is set and goes through message, so it can be replaced
    // where no box should open.
    message(QMessageBox::Information, QStringLiteral("Tracora"), kInClipboard.str(), QMessageBox::Ok);
}

}  // namespace tracora
