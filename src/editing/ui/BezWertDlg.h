#pragma once
#include "model/Board.h"
#include "model/Component.h"
#include "view/ColorTable.h"

#include <QDialog>
#include <functional>
#include <set>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tracora {

// The component dialog: the ID and value texts of one component (strings, layers,
// visibility, height, style, weight, alignment) and its pick-and-place data. Text changes
// take effect on the edited list at once; the caller keeps the whole run as one undo step
// and puts the list back on Cancel. When the selection touched several components, the
// controls the user changes are tinted and, after a question, applied to the others too.
class TBezWertDlg : public QDialog {
    Q_OBJECT
public:
    enum Outcome { Cancelled = 0, Accepted = 1, Dissolved = 2 };

    explicit TBezWertDlg(QWidget *parent = nullptr);

    // Fills the dialog from `objects` for the component under the pointer (`under`, 0 for
    // none): on the board from its selection, else (the macro preview) from the whole list.
    // Answers whether a component was found. The list must outlive the dialog's showing.
    bool fill(ObjectList &objects, bool onBoard, uint16_t under, const ColorTable &colours);
    uint16_t component() const { return component_; }
    bool severalComponents() const { return several_; }
    // "Apply texts" with the current settings (creates what is missing).
    void applyTexts();
    // Shows the dialog; Accepted, Cancelled or Dissolved.
    int run();
    // Puts the edited list back as it was when the dialog was filled (for callers that hold
    // no transaction of their own).
    void restoreBackup();
    void setVisibility(bool id, bool value);

    bool idVisible() const;
    bool valueVisible() const;
    // Questions (tests answer them): true for Yes or OK.
    void setAsk(std::function<bool(const QString &question, bool yesNo)> ask) { ask_ = std::move(ask); }

signals:
    // The edited objects changed (repaint).
    void objectsChanged();

private:
    void changedText(QWidget *control);
    void changedPlacement(QWidget *control);
    void alignTexts();
    void dissolve();
    void finishOk();
    void applyToOthers(bool dissolving);
    void tint(QWidget *control);
    void clearTint();
    void setExpanded(bool on);
    void enablePlacement();
    TObjekt *idText() const;
    LabelEdit labelEdit(bool onlyTinted) const;
    PlacementEdit placementEdit(bool onlyTinted) const;
    bool question(const QString &q, bool yesNo);

    ObjectList *objects_ = nullptr;
    ObjectList backup_;
    bool onBoard_ = true;
    uint16_t component_ = 0;
    bool several_ = false;
    bool expanded_ = false;
    bool filling_ = false;
    std::set<QWidget *> tinted_;
    QWidget *lastFocus_ = nullptr;
    std::function<bool(const QString &, bool)> ask_;

    QLineEdit *idEdit_, *valueEdit_, *heightEdit_, *packageEdit_, *commentEdit_;
    QComboBox *idLayer_, *valueLayer_, *style_, *weight_;
    QCheckBox *idVisible_, *valueVisible_, *usePlacement_;
    QPushButton *align_, *zeroOffset_, *dissolve_;
    QToolButton *expand_;
    QGroupBox *placement_;
    QDoubleSpinBox *rotation_, *offsetX_, *offsetY_;
    QPushButton *turns_[4];
    QRadioButton *copper_, *silkscreen_, *both_;
};

}  // namespace tracora
