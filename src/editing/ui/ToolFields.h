#pragma once
#include "base/Language.h"
#include "editing/EditMode.h"
#include "editing/Favourites.h"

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
// its exchange button ("SE_FlipSMD"). Only the fields of the current mode show.
class ToolFields : public QWidget {
    Q_OBJECT
public:
    explicit ToolFields(EditingState &state, QWidget *parent = nullptr);

    // Shows the fields of the mode with the current values, in mm or mil.
    void refresh(EditMode mode);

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

private:
    ValueSpinEdit *field(const char *name, const QString &caption, double min, double max, int32_t *value,
                         QToolButton *favourites = nullptr);
    QToolButton *favouriteButton(const char *name, const Text3 &tip, FavouriteKind kind);
    void fillFavourites(QMenu *menu, QToolButton *button, FavouriteKind kind);
    std::vector<Favourite> listOf(FavouriteKind kind) const;
    void storeList(FavouriteKind kind, const std::vector<Favourite> &list);

    EditingState &state_;
    EditMode mode_ = EditMode::Standard;
    struct Field {
        ValueSpinEdit *edit;
        QWidget *caption;  // the caption, with its favourite button where there is one
        int32_t *value;
    };
    std::vector<Field> fields_;
    QToolButton *form_ = nullptr;
    QAction *via_ = nullptr;
    QToolButton *flip_ = nullptr;
    FavouriteLists lists_;
};

// The picture of a pad form (1–9) as its outline draws it, plain or through-plated.
QIcon PadFormIcon(int form, bool plated);

}  // namespace tracora
