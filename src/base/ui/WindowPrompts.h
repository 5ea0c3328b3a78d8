#pragma once
#include <QMessageBox>
#include <functional>

namespace tracora {

// Every message box of the main window goes through one function, so tests can answer and
// count them; the window's action groups share it.
using MessageFn = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &title, const QString &text,
                                                            QMessageBox::StandardButtons buttons)>;
// Asks for a line of text (at most `maxLength` characters); false on Cancel.
using AskTextFn = std::function<bool(const QString &label, QString &text)>;

// The real message boxes, application-modal over `parent`.
MessageFn MessageBoxesOver(QWidget *parent);

// Shows an information box titled "Tracora".
void Inform(const MessageFn &message, const QString &text);

// Turns a line break written as "\r" into one Qt understands.
QString BoxText(const QString &text);

}  // namespace tracora
