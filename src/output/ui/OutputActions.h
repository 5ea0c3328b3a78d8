#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "output/ExportPlaces.h"
#include "output/ImageExport.h"
#include "view/ColorTable.h"
#include "view/DrawContext.h"

#include <QSize>
#include <functional>

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace tracora {

class TGerberDlg;
class TLochDlg;
class TExportDlg;
class TPrint_Dlg;

// What the main view shows: its drawing state and its size in pixels.
struct ViewPicture {
    DrawContext ctx;
    QSize size;
};

// The manufacturing commands of the File menu: Gerber export, drill export, drill list, the
// picture exports of "Export" and printing. Owns their dialogs, which read and write their own
// sections of the settings file.
class OutputActions : public QObject {
    Q_OBJECT
public:
    OutputActions(QWidget *window, Project &project, EditingState &state, ExportPlaces &places, IniFile &ini,
                  const ColorTable &colours, const MessageFn &message);

    QAction *gerberAction() const { return gerber_; }
    QAction *drillAction() const { return drill_; }
    QAction *drillListAction() const { return drillList_; }
    QMenu *exportMenu() const { return exportMenu_; }
    QAction *imageAction(ImageKind k) const { return imageActions_[size_t(k)]; }
    TGerberDlg *gerberDialog() const { return gerberDlg_; }
    TLochDlg *drillDialog() const { return lochDlg_; }
    TExportDlg *exportDialog() const { return exportDlg_; }
    QAction *printAction() const { return print_; }
    TPrint_Dlg *printDialog() const { return printDlg_; }

    // Where COLORS.DAT lives; the edit mode the window returns to before printing.
    QString dataFolder;
    std::function<void()> toStandardMode;

    // The main view's drawing state, which pictures start from (they never change it).
    std::function<ViewPicture()> viewPicture;
    // The scanned-copy pictures of both sides, for "Scanned copy" in the print.
    std::function<std::array<std::shared_ptr<const TemplatePicture>, 2>()> templatePictures;
    // The save-file question: start folder, filter in "text|pattern" form, default suffix.
    std::function<QString(const QString &folder, const QString &filter, const QString &suffix)> askSaveFile;

    void exportGerber();
    void exportDrill();
    void showDrillList();
    // File → Export: the dialog, the file, the picture; nothing is changed in the board or view.
    void exportImage(ImageKind kind);
    // File → Export → SVG: the main view at its zoom and scroll, also put on the clipboard.
    void exportSvg();
    // File → Print: the print dialog for the active board.
    void printBoard();
    void writeSettings(IniFile &ini) const;

private:
    QWidget *window_;
    Project &project_;
    EditingState &state_;
    ExportPlaces &places_;
    const ColorTable &colours_;
    const MessageFn &message_;
    IniFile &ini_;
    TGerberDlg *gerberDlg_ = nullptr;
    TLochDlg *lochDlg_ = nullptr;
    TExportDlg *exportDlg_ = nullptr;
    TPrint_Dlg *printDlg_ = nullptr;
    QAction *print_ = nullptr;
    QAction *gerber_ = nullptr, *drill_ = nullptr, *drillList_ = nullptr;
    QMenu *exportMenu_ = nullptr;
    std::array<QAction *, 4> imageActions_{};
    QString startFolder(const QString &folder) const;
};

}  // namespace tracora
