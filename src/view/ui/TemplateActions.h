#pragma once
#include "base/ui/WindowPrompts.h"
#include "model/Board.h"
#include "model/EditingState.h"
#include "view/Template.h"

#include <QDialog>
#include <QImage>
#include <QObject>
#include <array>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tracora {

class BoardRenderer;
class ColorTable;
class TemplateActions;

// The template dialog: one page per board side with the picture's file, the "shown" box,
// resolution, offsets and the ink colour of two-colour pictures. It edits the active board's
// record through its TemplateActions.
class TVorlageDlg : public QDialog {
    Q_OBJECT
public:
    TVorlageDlg(TemplateActions &actions, QWidget *parent);
    void setPage(int side);
    int page() const;  // 1 or 2
    // RefreshTemplateControls: enabled and visible states and values from the record.
    void refreshControls();

private:
    struct Page {
        QLabel *file = nullptr, *side = nullptr, *colourLabel = nullptr;
        QPushButton *load = nullptr, *remove = nullptr, *colour = nullptr;
        QCheckBox *shown = nullptr;
        QSpinBox *dpi = nullptr, *offsetX = nullptr, *offsetY = nullptr;
        std::vector<QWidget *> needFile;  // enabled only with a file
    };
    QWidget *buildPage(int side);
    void changed(int side);
    void chooseFile();
    void chooseColour(int side);

    TemplateActions &actions_;
    QTabWidget *tabs_ = nullptr;
    std::array<Page, 2> pages_;
    bool updating_ = false;
};

// Template pictures of the active board, the menu item, the tool and speed buttons and the
// status bar's hide and exclusive buttons. The pictures are held here (decoded anew on a board
// switch); the settings live in the active board's record.
class TemplateActions : public QObject {
    Q_OBJECT
public:
    TemplateActions(QWidget *window, BoardRenderer &renderer, Project &project, EditingState &state,
                    MessageFn message);

    QAction *action() const { return action_; }            // Vorlage1, also TB_Vorlage
    QToolButton *speedButton() const { return speed_; }    // SB_Vorlage
    QFrame *statusPanel() const { return panel_; }         // SB_HideVorlage, SB_NurVorlage

    // Vorlage1Click: the dialog on the active layer's page; marks the layout modified.
    void showDialog();
    // The pictures of a newly active board (ActivateBoard), found again beside the layout.
    void boardActivated();
    // UpdateTemplateButtons and the picture handed to the view.
    void updateTemplateButtons();

    // DateiLaden: on success the picture, the file actually used, the file's resolution and
    // the ticked box; on failure a message and nothing changes.
    bool loadPicture(int side, const QString &file);
    void removeTemplate(int side);
    const QImage &picture(int side) const { return pictures_[side == 2 ? 1 : 0]; }
    // The picture of side 1 or 2 with its placement, as the drawing takes it; nullptr when
    // that side has none.
    std::shared_ptr<const TemplatePicture> drawable(int side) const;
    BoardRecord &record() { return state_.board; }
    // Repaints when `side` is the active layer's side.
    void sideChanged(int side);
    QString &folder() { return folder_; }
    const ColorTable &colours() const;

signals:
    void modified();
    // A picture was loaded or removed: the dialog shows it.
    void templatesChanged();

private:
    void pushToView();

    QWidget *window_;
    BoardRenderer &renderer_;
    Project &project_;
    EditingState &state_;
    MessageFn message_;
    std::array<QImage, 2> pictures_;
    QAction *action_ = nullptr;
    QToolButton *speed_ = nullptr, *hide_ = nullptr, *exclusive_ = nullptr;
    QFrame *panel_ = nullptr;
    TVorlageDlg *dialog_ = nullptr;
    QString folder_;
    bool hideHeld_ = false, exclusiveHeld_ = false;
};

}  // namespace tracora
