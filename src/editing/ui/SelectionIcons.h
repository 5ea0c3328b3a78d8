#pragma once
#include <QIcon>

namespace tracora {

// The glyphs of the selection's tool buttons, drawn at 24 × 24.
QIcon IconCopy();
QIcon IconCut();
QIcon IconPaste();
QIcon IconDuplicate();
QIcon IconDelete();
QIcon IconGroup();
QIcon IconUngroup();
QIcon IconRotate();
QIcon IconAlignToGrid();
QIcon IconSelector();
// The component list (a list of rows with an IC beside them) and its fit-width button.
QIcon IconComponentList();
QIcon IconFitWidth();
QIcon IconRemoveConnections();

}  // namespace tracora
