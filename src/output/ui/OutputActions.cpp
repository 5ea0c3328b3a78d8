#include "output/ui/OutputActions.h"

#include "base/ui/ActionHelpers.h"
#include "model/BoardList.h"
#include "output/Excellon.h"
#include "output/Texts.h"
#include "output/ui/BohrInfoDlg.h"
#include "output/ui/GerberDlg.h"
#include "output/ui/LochDlg.h"

#include <QDir>

namespace tracora {

OutputActions::OutputActions(QWidget *window, Project &project, EditingState &state, ExportPlaces &places,
                             IniFile &ini, const ColorTable &colours, const MessageFn &message)
    : QObject(window), window_(window), project_(project), state_(state), places_(places), colours_(colours),
      message_(message)
{
    gerberDlg_ = new TGerberDlg(ini, state.unitMil, window);
    gerberDlg_->readSettings(ini);
    lochDlg_ = new TLochDlg(window);
    lochDlg_->readSettings(ini);
    gerber_ = MakeAction(this, "GerberExport1", kMenuGerber.str());
    drill_ = MakeAction(this, "Bohrdaten1", kMenuDrill.str());
    drillList_ = MakeAction(this, "Bohrliste1", kMenuDrillList.str());
    connect(gerber_, &QAction::triggered, this, &OutputActions::exportGerber);
    connect(drill_, &QAction::triggered, this, &OutputActions::exportDrill);
    connect(drillList_, &QAction::triggered, this, &OutputActions::showDrillList);
}

void OutputActions::exportGerber()
{
    StoreBoardState(project_, state_);
    std::array<QColor, 7> layerColours;
    for (int i = 0; i < 7; ++i) layerColours[size_t(i)] = colours_.qColor(ColC1 + i);
    gerberDlg_->useOrigin = places_.useOrigin();
    gerberDlg_->setMil(state_.unitMil);
    gerberDlg_->prepare(&project_, project_.fileName, places_.gerberFolder(), layerColours);
    gerberDlg_->exec();
    // The folder is kept only when files went there; a dialog closed without export
    // leaves the remembered folder alone.
    if (!gerberDlg_->exportedFolder().isEmpty()) places_.rememberGerberFolder(gerberDlg_->exportedFolder());
}

void OutputActions::exportDrill()
{
    StoreBoardState(project_, state_);
    QString folder = places_.gerberFolder();
    const QString written = lochDlg_->runCommand(project_, project_.fileName, folder, places_.useOrigin());
    if (written.isEmpty()) return;
    places_.rememberGerberFolder(folder);
    Inform(message_, kDrillWritten.str().arg(QDir::toNativeSeparators(written)));
}

void OutputActions::showDrillList()
{
    const Board *b = project_.active();
    if (!b) return;
    const QString warning = SilkscreenDrillMessage(*b);
    if (!warning.isEmpty()) Inform(message_, warning);
    TBohrInfoDlg dlg(window_);
    dlg.setBoard(b, state_.unitMil);
    dlg.exec();
}

void OutputActions::writeSettings(IniFile &ini) const
{
    gerberDlg_->writeSettings(ini);
    lochDlg_->writeSettings(ini);
}

}  // namespace tracora
