#pragma once
#include "base/Language.h"
#include "editing/EditMode.h"
#include "editing/Favourites.h"
#include "editing/ToolValues.h"

#include <QWidget>

class QAction;
class QIcon;
class QLabel;
class QToolButton;
class QMenu;

namespace tracora {

struct EditingState;
class ValueSpinEdit;

// The value fields of the tool panel: the sizes the drawing modes use for new objects —
// track width ("SE_Breite"), pad diameter and drill, the via switch, the SMD pad size with
// its exchange button ("SE_FlipSMD"). They also show the values of the selected objects
// (white on red, silver on red where they differ); an edit of such a field is meant for the
// selection, an edit of a field in its own colours also sets the mode default. The fields
// of the current mode show, and every field that shows the selection's values.
class ToolFields : public QWidget {
    Q_OBJECT
public:
    explicit ToolFields(EditingState &state, QWidget *parent = nullptr);

    enum class Field { Width, Diameter, Drill, SmdX, SmdY };

    // Shows the fields of the mode with the current values, in mm or mil.
    void refresh(EditMode mode);
    // Shows what the selection carries; a field no selected object carries returns to the
    // mode default. Without `colours` the fields keep their colours (Connection, Autoroute).
    void showSelection(const SelectionValues &v, bool colours);
    bool showsSelection(Field f) const;

    // The stored favourite lists the three favourite buttons offer and edit.
    struct FavouriteLists {
        std::vector<int> *widths = nullptr;
        std::vector<Favourite> *pads = nullptr;
        std::vector<Favourite> *smds = nullptr;
    };
    void setFavourites(FavouriteLists lists) { lists_ = lists; }

signals:
    // A value changed (the pad or track preview follows).
    void changed();
    // A field is about to change (its backup event) and has changed; the value is in the
    // editing state.
    void aboutToEdit(tracora::ToolFields::Field f);
    void edited(tracora::ToolFields::Field f);
    // The pad form menu, its via item and the SMD exchange button were used.
    void formChosen(int form);
    void viaChosen(bool on);
    void smdFlipped();
    // A favourite was chosen: its values are the tool values and the mode defaults.
    void favouriteChosen(tracora::FavouriteKind kind);

private:
    ValueSpinEdit *field(Field kind, const char *name, const QString &caption, double min, double max, int32_t *value,
                         int32_t *fallback, QToolButton *favourites = nullptr);
    void fieldEdited(Field kind);
    void updateVisibility();
    QToolButton *favouriteButton(const char *name, const Text3 &tip, FavouriteKind kind);
    void fillFavourites(QMenu *menu, QToolButton *button, FavouriteKind kind);
    std::vector<Favourite> listOf(FavouriteKind kind) const;
    void storeList(FavouriteKind kind, const std::vector<Favourite> &list);

    EditingState &state_;
    EditMode mode_ = EditMode::Standard;
    struct Entry {
        Field kind;
        ValueSpinEdit *edit;
        QWidget *caption;   // the caption, with its favourite button where there is one
        int32_t *value;     // the current tool value
        int32_t *fallback;  // the mode default
        FieldSource shown = FieldSource::Tool;
    };
    Entry &entry(Field kind);
    std::vector<Entry> fields_;
    bool formOfSelection_ = false;
    QToolButton *form_ = nullptr;
    QAction *via_ = nullptr;
    QToolButton *flip_ = nullptr;
    FavouriteLists lists_;
};

// The picture of a pad form (1–9) as its outline draws it, plain or through-plated.
QIcon PadFormIcon(int form, bool plated);

}  // namespace tracora
