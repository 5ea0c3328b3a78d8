#pragma once
#include "base/IniFile.h"
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "shell/MillingRun.h"
#include "shell/Settings.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace tracora {

class BoardRenderer;
class OutlinePanel;
class TUmrissDlg;

// "Isolation milling (HPGL, *.plt)" (UmrissHPGLplt1): the dialog, the run with its progress
// window, the save dialogs and the outline store, whose outlines the board view draws until
// "Delete outlines" or the next run. They do not follow later edits.
class MillingActions : public QObject {
    Q_OBJECT
public:
    MillingActions(QWidget *window, Project &project, EditingState &state, Settings &settings, BoardRenderer &renderer,
                   const MessageFn &message);

    QAction *action() const { return action_; }
    TUmrissDlg *dialog() const { return dialog_; }
    OutlinePanel *panel() const { return panel_; }

    // The edit mode goes back to Standard before the dialog opens.
    std::function<void()> toStandardMode;
    // The save question: start folder and suggested file; empty on Cancel. Tests replace it.
    std::function<QString(const QString &suggested)> askSaveFile;

    // UmrissHPGLplt1Click.
    void run();
    // SB_UmrisseEntfernenClick: hides the panel and frees the outlines.
    void removeOutlines();
    // The stored outlines (board units) and the width they are drawn with (0: hairlines).
    std::shared_ptr<const std::vector<std::vector<QPointF>>> outlines() const { return outlines_; }
    double drawnWidth() const;

    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

private:
    QString startFolder() const;
    void rememberFolder(const QString &folder);
    bool mayWrite(const QString &path) const;
    void showOutlines(const ContourList &outlines, int32_t width);
    void redraw();

    QWidget *window_;
    Project &project_;
    EditingState &state_;
    Settings &settings_;
    BoardRenderer &renderer_;
    const MessageFn &message_;
    QAction *action_ = nullptr;
    TUmrissDlg *dialog_ = nullptr;
    OutlinePanel *panel_ = nullptr;
    std::shared_ptr<const std::vector<std::vector<QPointF>>> outlines_;
    int32_t width_ = 0;
};

}  // namespace tracora
