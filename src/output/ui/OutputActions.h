#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "output/ExportPlaces.h"
#include "view/ColorTable.h"

#include <QObject>

class QAction;
class QWidget;

namespace tracora {

class TGerberDlg;
class TLochDlg;

// The manufacturing commands of the File menu: Gerber export, drill export, drill list. Owns
// their dialogs, which read and write their own sections of the settings file.
class OutputActions : public QObject {
    Q_OBJECT
public:
    OutputActions(QWidget *window, Project &project, EditingState &state, ExportPlaces &places, IniFile &ini,
                  const ColorTable &colours, const MessageFn &message);

    QAction *gerberAction() const { return gerber_; }
    QAction *drillAction() const { return drill_; }
    QAction *drillListAction() const { return drillList_; }
    TGerberDlg *gerberDialog() const { return gerberDlg_; }
    TLochDlg *drillDialog() const { return lochDlg_; }

    void exportGerber();
    void exportDrill();
    void showDrillList();
    void writeSettings(IniFile &ini) const;

private:
    QWidget *window_;
    Project &project_;
    EditingState &state_;
    ExportPlaces &places_;
    const ColorTable &colours_;
    const MessageFn &message_;
    TGerberDlg *gerberDlg_ = nullptr;
    TLochDlg *lochDlg_ = nullptr;
    QAction *gerber_ = nullptr, *drill_ = nullptr, *drillList_ = nullptr;
};

}  // namespace tracora
