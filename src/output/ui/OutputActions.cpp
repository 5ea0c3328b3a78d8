/*
 * Builds the output commands of the File menu and runs each one: Gerber and drill export, the
 * drill list, picture and SVG export, and printing. The constructor creates the dialogs once,
 * loads their saved settings from the ini file, creates the actions and the Export submenu, and
 * connects each action to its handler. Most handlers call StoreBoardState first and then read the
 * active board. Export folders are stored in ExportPlaces only after a file was written.
 * writeSettings saves the print, Gerber and drill dialogs; the picture export dialog saves its own
 * settings after every use.
 */
#include "output/ui/OutputActions.h"

#include "base/ui/ActionHelpers.h"
#include "model/BoardList.h"
#include "output/Excellon.h"
#include "output/Texts.h"
#include "output/ui/BohrInfoDlg.h"
#include "output/ui/GerberDlg.h"
#include "output/ui/ExportDlg.h"
#include "output/ui/LochDlg.h"
#include "output/ui/PrintDlg.h"
#include "view/BoardDrawing.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

namespace tracora {

OutputActions::OutputActions(QWidget *window, Project &project, EditingState &state, ExportPlaces &places,
                             IniFile &ini, const ColorTable &colours, const MessageFn &message)
    : QObject(window), window_(window), project_(project), state_(state), places_(places), colours_(colours),
      message_(message), ini_(ini)
{
    // The Gerber dialog receives the ini file and the current unit when it is created, and
    // readSettings then restores the choices made last time.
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

    exportDlg_ = new TExportDlg(window);
    exportDlg_->message = message;
    exportMenu_ = new QMenu(kMenuExportSub.str(), window);
    exportMenu_->setObjectName("Exportieren1");
    const std::pair<const char *, const Text3 *> entries[] = {
        {"N1", &kMenuBitmap}, {"PNGExport1", &kMenuPng}, {"JPGjpg1", &kMenuJpg}, {"SVGExport1", &kMenuSvg}};
    // k is cast straight to ImageKind and also indexes imageActions_, so the entries must follow
    // the order of the ImageKind values; otherwise imageAction(kind) would return an action with
    // the wrong label or handler.
    for (int k = 0; k < 4; ++k) {
        QAction *a = MakeAction(this, entries[k].first, entries[k].second->str());
        exportMenu_->addAction(a);
        imageActions_[size_t(k)] = a;
        const auto kind = ImageKind(k);
        // kind is captured by value, so each action keeps its own kind; SVG has its own handler
        // because it needs no size dialog.
        connect(a, &QAction::triggered, this, [this, kind] { kind == ImageKind::Svg ? exportSvg() : exportImage(kind); });
    }
    printDlg_ = new TPrint_Dlg(ini, window);
    printDlg_->message = message;
    print_ = MakeAction(this, "Drucken1", kMenuPrint.str(), {}, QKeySequence::Print);
    connect(print_, &QAction::triggered, this, &OutputActions::printBoard);

    // The default save prompt, which tests can replace. The "text|pattern" filter is turned into
    // Qt filters joined with ";;", and the suffix is added when the user types none. It returns an
    // empty string on cancel or when nothing was selected.
    askSaveFile = [this](const QString &folder, const QString &filter, const QString &suffix) {
        QFileDialog d(window_, QString(), folder, FileDialogFilters(filter).join(";;"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setDefaultSuffix(suffix);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
}

// An empty result lets the file dialog pick its own starting folder.
QString OutputActions::startFolder(const QString &folder) const
{
    // A folder that no longer exists is not offered.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void OutputActions::exportImage(ImageKind kind)
{
    StoreBoardState(project_, state_);
    const Board *b = project_.active();
    // Nothing happens without an active board or without a viewPicture source, because the export
    // context is built from the main view.
    if (!b || !viewPicture) return;
    exportDlg_->readSettings(ini_);
    exportDlg_->setKind(kind);
    exportDlg_->setBoardSize(b->record.Width, b->record.Height);
    const bool ok = exportDlg_->exec() == QDialog::Accepted;
    // The choice is kept for the next export, confirmed or not.
    exportDlg_->writeSettings(ini_);
    if (!ok) return;
    // SVG never gets here, since its action calls exportSvg, so any kind other than PNG or JPEG is
    // written as a bitmap.
    const Text3 &filter = kind == ImageKind::Png ? kPngFilter : kind == ImageKind::Jpeg ? kJpgFilter : kBmpFilter;
    const char *suffix = kind == ImageKind::Png ? "png" : kind == ImageKind::Jpeg ? "jpg" : "bmp";
    const QString path = askSaveFile(startFolder(places_.bitmapFolder()), filter.str(), suffix);
    if (path.isEmpty()) return;

    const ExportSize size = exportDlg_->size();
    const bool bw = !exportDlg_->colour();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // On failure the writer fills error, which is shown to the user, and the remembered folder
    // stays as it was.
    const bool written = WriteExportPicture(*b, ImageExportContext(viewPicture().ctx, size.dpi, bw),
                                            QSize(size.width, size.height), bw, kind, size.dpi, path, error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        Inform(message_, error);
        return;
    }
    places_.rememberBitmapFolder(QFileInfo(path).absolutePath());
}

void OutputActions::exportSvg()
{
    StoreBoardState(project_, state_);
    const Board *b = project_.active();
    if (!b || !viewPicture) return;
    const QString path = askSaveFile(startFolder(places_.bitmapFolder()), kSvgFilter.str(), "svg");
    if (path.isEmpty()) return;
    // The view as it is on screen, without selection, grid and markers.
    const ViewPicture view = viewPicture();
    // A copy of the view's context is changed, so the main view's own drawing state is left
    // untouched.
    DrawContext c = view.ctx;
    c.target = DrawTarget::ImageExport;
    c.showMarks = false;
    c.gridVisible = false;
    c.paintRect = {};
    c.index = nullptr;
    c.planeMasks = nullptr;
    // A view of zero size still gives a 1×1 picture.
    const QSize size = view.size.expandedTo(QSize(1, 1));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray svg = SvgOfBoard(*b, c, size, b->name.trimmed());
    // The clipboard also gets the picture itself, for programs that take no SVG.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A very large size can leave img null; the clipboard then gets only the SVG data.
    if (!img.isNull()) DrawBoard(img, *b, c);
    QApplication::restoreOverrideCursor();
    // An empty SVG is reported as a picture that is too large.
    if (svg.isEmpty()) {
        Inform(message_, kImageTooLarge.str());
        return;
    }
    QString error;
    if (!WriteSvgFile(svg, path, error)) {
        Inform(message_, error);
        return;
    }
    // The clipboard is set only after the file was written; QClipboard takes ownership of the mime
    // data.
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"), svg);
    if (!img.isNull()) mime->setImageData(img);
    QApplication::clipboard()->setMimeData(mime);
    places_.rememberBitmapFolder(QFileInfo(path).absolutePath());
}

void OutputActions::exportGerber()
{
    StoreBoardState(project_, state_);
    std::array<QColor, 7> layerColours;
    // The seven layer colours come from consecutive colour-table entries starting at ColC1.
    for (int i = 0; i < 7; ++i) layerColours[size_t(i)] = colours_.qColor(ColC1 + i);
    // The origin flag and the unit can change between exports, so both are passed again each time.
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
    // folder is passed in and out: runCommand replaces it with the folder it wrote to. An empty
    // result means nothing was written, and the shared Gerber folder stays unchanged.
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
    // The silkscreen warning comes first, and the drill list opens either way.
    const QString warning = SilkscreenDrillMessage(*b);
    if (!warning.isEmpty()) Inform(message_, warning);
    TBohrInfoDlg dlg(window_);
    dlg.setBoard(b, state_.unitMil);
    dlg.exec();
}

void OutputActions::printBoard()
{
    StoreBoardState(project_, state_);
    const Board *b = project_.active();
    if (!b) return;
    // Both hooks are optional; without templatePictures the print gets an empty pair.
    if (toStandardMode) toStandardMode();
    printDlg_->settings().unitMil = state_.unitMil;
    printDlg_->settings().templates = templatePictures ? templatePictures() : decltype(templatePictures())();
    printDlg_->prepare(b, project_.fileName, dataFolder);
    printDlg_->exec();
}

void OutputActions::writeSettings(IniFile &ini) const
{
    // The export dialog is left out here because exportImage already saves its settings after each
    // use.
    printDlg_->writeSettings(ini);
    gerberDlg_->writeSettings(ini);
    lochDlg_->writeSettings(ini);
}

}  // namespace tracora
