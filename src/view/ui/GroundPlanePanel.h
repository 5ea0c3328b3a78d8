#pragma once
#include <QWidget>
#include <cstdint>

class QToolButton;

namespace tracora {

class ValueSpinEdit;

// The status-bar panel of the automatic ground plane ("P_AutoMasse"): the plane switch of
// the active copper layer, the clearance for new and selected objects and the two cutout
// tools. It holds no board data: the owner tells it the active layer and plane state and
// applies what it signals.
class GroundPlanePanel : public QWidget {
    Q_OBJECT
public:
    explicit GroundPlanePanel(QWidget *parent = nullptr);

    // After every change of the active layer or of its plane flag. The button works only on
    // copper layers; with the plane on the clearance edit and the cutout buttons show. The
    // panel is 90 pixels wide either way.
    void setLayerState(int activeLayer, bool planeOn);

    // Shows a clearance (board units) without signalling. `ofSelection` marks the value as
    // the common value of the selection (white on red); edits of such a value are not the
    // user's own clearance. Without `colours` the field keeps the colours it has.
    void setClearance(int32_t units, bool ofSelection = false, bool colours = true);
    // The selected objects' clearances differ: the field keeps its number, silver on red.
    void markClearanceDiffering(bool colours = true);
    bool clearanceOfSelection() const { return ofSelection_; }
    int32_t clearance() const;
    // Shows the clearance in mil instead of mm (the unit button of the main window).
    void setMil(bool mil);

    // Lets both cutout buttons up (the owner does so when the plane is switched or the mode changes).
    void releaseCutoutButtons();
    bool polygonCutoutDown() const;
    bool rectCutoutDown() const;

signals:
    // SB_AutoMasse was pressed on a copper layer: the plane of `layer` is to become `on`.
    void planeToggled(int layer, bool on);
    // Emitted once before the clearance edit changes the value (typing, a wheel click or drag),
    // so the owner can record one undo step.
    void clearanceAboutToChange();
    // The clearance edit changed: round(mm × 10000). `userValue` is false while the edit shows
    // the selection's value.
    void clearanceChanged(int32_t units, bool userValue);
    // A cutout button went down (polygon or rectangle tool) or both are up again.
    void cutoutToolChosen(bool polygon);
    void cutoutToolReleased();

private:
    void onAutoMasse();
    void onCutout(QToolButton *button, bool polygon);

    QToolButton *autoMasse_;
    ValueSpinEdit *clearanceEdit_;
    QToolButton *cutoutPolygon_;
    QToolButton *cutoutRect_;
    int activeLayer_ = 3;
    bool planeOn_ = false;
    bool ofSelection_ = false;
};

}  // namespace tracora
