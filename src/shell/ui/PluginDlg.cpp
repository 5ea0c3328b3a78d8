/*
 * Two dialogs around a plug-in executable. TPluginDlg shows a path in a tinted label; Change gets
 * a file from askFile, checks it with PluginPathProblem, and either passes the problem text to
 * refuse or stores the absolute path. TPluginWaitDlg is driven by a 100 ms timer that polls a
 * PluginRun, shows whole seconds elapsed, and accepts once the run reports it has finished. Cancel
 * and Escape (reject) both cancel the run, and the dialog stays open until a later poll sees the
 * end.
 */
#include "shell/ui/PluginDlg.h"

#include "exchange/PluginRun.h"
#include "exchange/Texts.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tracora {

using namespace exchangetexts;

TPluginDlg::TPluginDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PluginDlg"));
    setWindowTitle(kPluginCaption.str());
    auto *column = new QVBoxLayout(this);
    auto *group = new QGroupBox(kPluginExeGroup.str());
    group->setObjectName(QStringLiteral("GB_Exe"));
    auto *row = new QHBoxLayout(group);
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("L_Exe"));
    label_->setMinimumWidth(360);
    label_->setAutoFillBackground(true);
    label_->setMargin(4);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label_, 1);
    auto *change = new QPushButton(kPluginChange.str());
    change->setObjectName(QStringLiteral("B_Change"));
    change->setAutoDefault(false);  // Enter means OK
    connect(change, &QPushButton::clicked, this, &TPluginDlg::change);
    row->addWidget(change);
    column->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("B_OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
    // The default asker opens in the current path's folder and returns an empty string when the
    // dialog is cancelled or nothing is selected, which change() takes as keeping the old path.
    askFile = [this](const QString &current) {
        QFileDialog dlg(this, kPluginSelect.str(), QFileInfo(current).absolutePath(), kPluginFilter.str());
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (!current.isEmpty()) dlg.selectFile(current);
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                  : QString();
    };
    // An empty path shows kPluginNone on grey, since an empty path is never an existing file.
    setPath({});
}

void TPluginDlg::setPath(const QString &path)
{
    path_ = path;
    label_->setText(path.isEmpty() ? kPluginNone.str() : path);
    QPalette p = label_->palette();
    // Green only when the path names an existing regular file; the text is forced black so it
    // reads on either background.
    p.setColor(QPalette::Window, QFileInfo(path).isFile() ? QColor(Qt::green) : QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::WindowText, Qt::black);
    label_->setPalette(p);
}

void TPluginDlg::change()
{
    // With no asker set, the result is empty and nothing changes.
    const QString chosen = askFile ? askFile(path_) : QString();
    if (chosen.isEmpty()) return;
    const QString abs = QFileInfo(chosen).absoluteFilePath();
    // A non-empty problem text rejects the file and keeps the old path; with no refuse handler the
    // text is dropped.
    if (const QString problem = PluginPathProblem(abs); !problem.isEmpty()) {
        if (refuse) refuse(problem);
        return;
    }
    setPath(abs);
}

TPluginWaitDlg::TPluginWaitDlg(PluginRun &run, QWidget *parent) : QDialog(parent), run_(run)
{
    setObjectName(QStringLiteral("PluginWaitDlg"));
    setWindowTitle(kPluginCaption.str());
    setModal(true);
    auto *column = new QVBoxLayout(this);
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("L_Zeit"));
    label_->setMinimumWidth(320);
    column->addWidget(label_);
    cancel_ = new QPushButton(kPluginCancel.str());
    cancel_->setObjectName(QStringLiteral("B_Cancel"));
    connect(cancel_, &QPushButton::clicked, this, &TPluginWaitDlg::cancelRun);
    column->addWidget(cancel_, 0, Qt::AlignRight);
    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TPluginWaitDlg::tick);
    timer_->start();
    // The first tick fills the label at once instead of after 100 ms.
    tick();
}

void TPluginWaitDlg::cancelRun()
{
    // The button is disabled so the run is cancelled only once; the immediate tick notices a run
    // that ended straight away.
    cancel_->setEnabled(false);
    run_.cancel();
    tick();
}

void TPluginWaitDlg::tick()
{
    if (run_.poll()) {
        timer_->stop();
        QTimer::singleShot(0, this, &QDialog::accept);  // also when the run ends before exec()
        return;
    }
    // Integer division: 2500 ms shows as 2.
    const QString seconds = QString::number(run_.elapsedMs() / 1000);
    label_->setText((run_.waitingForAnswer() ? kPluginWaitingAnswer : kPluginRunning).str().arg(seconds));
}

}  // namespace tracora
