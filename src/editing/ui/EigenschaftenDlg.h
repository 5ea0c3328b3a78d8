#pragma once
#include "base/Language.h"
#include "base/ui/WindowPrompts.h"
#include "editing/Favourites.h"
#include "editing/Properties.h"

#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace tracora {

class EditController;
class ValueSpinEdit;

// The picture of the tool button that shows and hides the panel.
QIcon IconProperties();

// The properties panel ("Panel1"): the selected objects of the active board by category
// ("LB1"), the page of the chosen category, or the board page when nothing is selected.
// Every edit applies at once to all objects of the shown category through the controller's
// field sessions (one undo step per typing session, drag or click). The panel reads and
// writes through the functions of editing/Properties.h and holds only object ids.
class TEigenschaftenDlg : public QWidget {
    Q_OBJECT
public:
    TEigenschaftenDlg(Project &project, EditingState &state, EditController &controller, QWidget *parent = nullptr);

    // The prompts (tests answer them); by default real message boxes.
    MessageFn message;
    // The copper thickness (µm) and temperature rise (°C) of the current estimate.
    void setImaxSettings(int copperMicrons, int riseDegrees);
    // Whether text heights are held at the class minimum ("SchrifthoeheBegrenzen").
    void setTextHeightLimit(std::function<bool()> on) { limitHeight_ = std::move(on); }
    // The colour of a layer (the frame of the spoke positions).
    void setLayerColour(std::function<QColor(int)> colour) { layerColour_ = std::move(colour); }
    // The pad and SMD pad favourites the pages offer.
    void setFavourites(std::vector<Favourite> *pads, std::vector<Favourite> *smds);

    // The category shown (-1: the board page) and the lines of the list.
    int shownCategory() const { return shown_; }
    const CategoryLists &lists() const { return lists_; }

public slots:
    // The selection or the selected objects changed: the lists are built afresh once the
    // events of the change are through (refreshNow: at once). A hidden panel waits until it
    // is shown; the panel's own edits refresh only their page.
    void refresh();
    void refreshNow();
    // Shows the category of a line of the list.
    void showLine(int row);
    void setMil(bool mil);

signals:
    // The objects changed through the panel (the tool panel shows the selection's values).
    void afterChange();
    // The board page changed the work area, the name or the inner layers.
    void boardChanged();
    // "SB_Imax": open the settings of the current estimate.
    void imaxSettingsRequested();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *buildPadPage();
    QWidget *buildSmdPage();
    QWidget *buildTextPage();
    QWidget *buildRingPage();
    QWidget *buildTrackPage();
    QWidget *buildZonePage();
    QWidget *buildBoardPage();

    void fillPage();
    void fillPad();
    void fillSmd();
    void fillText();
    void fillRing();
    void fillTrack();
    void fillZone();
    void fillBoard();
    void updateZoneEnabling();

    // Edits: begin a session, apply a change to the shown category, finish a one-click edit.
    void begin();
    void applyToCategory(const std::function<void(Board &, const std::vector<ObjectId> &)> &change);
    void applyBoard(const std::function<void(BoardProperties &)> &edit);
    void finish();
    void clickEdit(const std::function<void(Board &, const std::vector<ObjectId> &)> &change);

    // Field helpers.
    ValueSpinEdit *lengthField(const char *name, double min, double max, int decimals, QWidget *parent,
                               bool length = true);
    void onValue(ValueSpinEdit *f, std::function<void(double)> apply);
    void showValue(ValueSpinEdit *f, std::optional<double> v);
    QCheckBox *box(const char *name, const Text3 &caption, QWidget *parent);
    void onBox(QCheckBox *b, std::function<void(bool)> apply);
    static void showBox(QCheckBox *b, std::optional<bool> v);
    static void showRadio(QButtonGroup *g, std::optional<int> id);
    QWidget *spokeGrid(const char *prefix, const char *image, std::array<QToolButton *, 8> &buttons, QLabel *&picture,
                       QWidget *parent, bool smd);
    uint8_t spokeByte(const std::array<QToolButton *, 8> &buttons) const;
    static void showSpokes(const std::array<QToolButton *, 8> &buttons, std::optional<uint8_t> byte);
    void fillFavouriteMenu(QToolButton *button, FavouriteKind kind);

    Project &project_;
    EditingState &state_;
    EditController &controller_;
    CategoryLists lists_;
    std::vector<int> lineCategories_;
    int shown_ = -1;
    bool updating_ = false;  // filling the controls: no control applies anything
    bool applying_ = false;  // the panel's own edit: the window's refresh only refills the page
    bool pending_ = false, dirty_ = true;
    int imaxCu_ = 35, imaxDt_ = 20;
    std::function<bool()> limitHeight_;
    std::function<QColor(int)> layerColour_;
    std::vector<Favourite> *padFavouriteList_ = nullptr, *smdFavouriteList_ = nullptr;
    std::vector<ValueSpinEdit *> lengthFields_;

    QLabel *type_ = nullptr;
    QWidget *multi_ = nullptr;
    QListWidget *lines_ = nullptr;
    QStackedWidget *pages_ = nullptr;
    std::array<QWidget *, kPropertyCategories + 1> page_{};

    // Pad page.
    ValueSpinEdit *padX_ = nullptr, *padY_ = nullptr, *padOuter_ = nullptr, *padDrill_ = nullptr;
    QToolButton *padForm_ = nullptr, *padFavourites_ = nullptr;
    QCheckBox *padVia_ = nullptr, *padThermal_ = nullptr;
    QWidget *padThermalPanel_ = nullptr;
    QSlider *padSpokeWidth_ = nullptr;
    QLabel *padSpokeLabel_ = nullptr, *padPicture_ = nullptr;
    std::array<QToolButton *, 8> padSpokes_{};
    QFrame *padSpokeFrame_ = nullptr;
    QRadioButton *padEqual_ = nullptr, *padIndividual_ = nullptr;
    QButtonGroup *padLayers_ = nullptr;
    double padOuterRadius_ = 0;

    // SMD pad page.
    ValueSpinEdit *smdX_ = nullptr, *smdY_ = nullptr, *smdSizeX_ = nullptr, *smdSizeY_ = nullptr;
    QToolButton *smdFavourites_ = nullptr;
    QCheckBox *smdThermal_ = nullptr;
    QWidget *smdThermalPanel_ = nullptr;
    QSlider *smdSpokeWidth_ = nullptr;
    QLabel *smdSpokeLabel_ = nullptr, *smdPicture_ = nullptr;
    std::array<QToolButton *, 8> smdSpokes_{};
    double smdSmallerSide_ = 0;

    // Text page.
    QLineEdit *text_ = nullptr;
    ValueSpinEdit *textHeight_ = nullptr, *textAngle_ = nullptr;
    QLabel *textStroke_ = nullptr;
    QCheckBox *textMirrorH_ = nullptr, *textMirrorV_ = nullptr, *textCutout_ = nullptr;
    QButtonGroup *textStyle_ = nullptr, *textClass_ = nullptr;

    // Ring page.
    ValueSpinEdit *ringX_ = nullptr, *ringY_ = nullptr, *ringWidth_ = nullptr, *ringStart_ = nullptr,
                  *ringStop_ = nullptr, *ringDiameter_ = nullptr;
    QCheckBox *ringFilled_ = nullptr, *ringCutout_ = nullptr;

    // Track page.
    ValueSpinEdit *trackWidth_ = nullptr;
    QLabel *trackLength_ = nullptr, *trackNodes_ = nullptr, *trackImax_ = nullptr;
    QWidget *trackSingle_ = nullptr;
    QToolButton *trackImaxButton_ = nullptr, *trackFlatStart_ = nullptr, *trackFlatEnd_ = nullptr;
    QCheckBox *trackCutout_ = nullptr;

    // Zone page.
    ValueSpinEdit *zoneWidth_ = nullptr, *zoneSpacing_ = nullptr;
    QCheckBox *zoneHatch_ = nullptr, *zoneCutout_ = nullptr, *zoneMaskCutout_ = nullptr;
    QRadioButton *zoneAuto_ = nullptr, *zoneOwn_ = nullptr;
    QButtonGroup *zoneSpacingGroup_ = nullptr;
    QLabel *zoneNodes_ = nullptr;

    // Board page.
    ValueSpinEdit *boardX_ = nullptr, *boardY_ = nullptr;
    QLabel *boardArea_ = nullptr;
    QLineEdit *boardName_ = nullptr;
    QCheckBox *boardInner_ = nullptr;
};

}  // namespace tracora
