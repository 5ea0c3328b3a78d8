#pragma once
#include "editing/EditMode.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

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

signals:
    // A value changed (the pad or track preview follows).
    void changed();

private:
    ValueSpinEdit *field(const char *name, const QString &caption, double min, double max, int32_t *value);

    EditingState &state_;
    EditMode mode_ = EditMode::Standard;
    struct Field {
        ValueSpinEdit *edit;
        QLabel *caption;
        int32_t *value;
    };
    std::vector<Field> fields_;
    QCheckBox *via_ = nullptr;
    QToolButton *flip_ = nullptr;
};

}  // namespace tracora
