#pragma once

class QDialogButtonBox;
class QToolButton;
class QWidget;

namespace tracora {

// A "?" button for `dialog` that asks for help on `topic` (through the help request of
// base/HelpRequest.h, which the main window answers); F1 anywhere in the dialog does the
// same. The caller puts the button into its layout.
QToolButton *addHelpButton(QWidget *dialog, int topic);
void installHelpKey(QWidget *dialog, int topic);
// The same "?" at the left end of a dialog's button row.
void addHelpButton(QDialogButtonBox *buttons, QWidget *dialog, int topic);

}  // namespace tracora
