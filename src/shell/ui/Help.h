#pragma once
#include <QStringList>

class QDialog;
class QToolButton;
class QWidget;

namespace tracora {

// Opens the bundled help page of `topic` (0: contents) in the help window, in the current
// language. A missing page does nothing: help is a convenience, never a reason for an error box.
// Returns whether a page was shown.
bool showHelp(int topic);

// The folders searched for help pages; by default those next to the executable. Tests and
// unusual installations may set their own.
void setHelpFolders(const QStringList &folders);
QStringList currentHelpFolders();

// The help window, if one was opened (for tests).
QWidget *helpWindow();

}  // namespace tracora
