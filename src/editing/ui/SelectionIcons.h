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
QIcon IconRemoveConnections();

}  // namespace tracora
