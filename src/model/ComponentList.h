#pragma once
#include "base/DPoint.h"
#include "model/Board.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tracora {

// One line of the component list (and one entry of the component export).
struct ComponentRow {
    uint16_t number = 0;
    QString id, value;
    QString rotation;  // PlaceRotation to 0.1° with the decimal separator, "---" without placement data
    QString package;   // "---" without placement data
    QString comment;
    bool top = true;
    bool smd = true;
    bool usePickPlace = false;
    bool hasId = false, hasValue = false;  // whether the ID and value texts exist
    DPoint position;  // the pick-and-place position, when the rows were built with positions

    bool operator==(const ComponentRow &) const = default;
};

// The list order of two IDs: prefix (ignoring case), then the value of the trailing decimal
// digits (absent: 0, any length). Answers <0, 0 (R01, R1 and r1 are equal) or >0.
int CompareComponentIds(const QString &a, const QString &b);
// The list order of rows: by CompareComponentIds, equal IDs by component number (a strict
// weak order, so sorting never depends on the input order).
bool ComponentRowBefore(const ComponentRow &a, const ComponentRow &b);

// The rows of every component of the list in list order, built in one walk over the
// objects (plus, with `positions`, one walk over each component's members).
std::vector<ComponentRow> BuildComponentRows(const ObjectList &objects, bool positions = false);

// "90", "45.5", "-0.3": a placement rotation rounded to one decimal.
QString PlacementRotationText(double degrees);

// The columns of the list.
enum ComponentColumn { ColNumber = 0, ColId, ColValue, ColLayer, ColRotation, ColPackage, ColComment, ComponentColumns };
// What the list shows in a cell of row k (k from 1).
QString ComponentCellText(const ComponentRow &row, int column, int k);

// Stores a cell edit: the ID text's or value text's string (strokes rebuilt) or the ID text's
// comment; at most 255 characters. A missing text takes nothing. Answers whether anything
// changed; the caller holds the undo step.
bool SetComponentCell(ObjectList &objects, uint16_t component, int column, const QString &text);

// The component the list follows: the one component the selection touches, when all its
// members are selected (hidden ID and value texts, which are never selected, aside);
// 0 otherwise.
uint16_t FullySelectedComponent(const ObjectList &objects);

}  // namespace tracora
