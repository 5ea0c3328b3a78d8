/*
 * Supplies the real message-box implementation of MessageFn and small helpers that build on it.
 */
#include "base/ui/WindowPrompts.h"

namespace tracora {

MessageFn MessageBoxesOver(QWidget *parent)
{
    // The lambda keeps the raw parent pointer, so it must not be called after that widget is gone.
    return [parent](QMessageBox::Icon icon, const QString &title, const QString &text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, title, BoxText(text), buttons, parent);
        box.setWindowModality(Qt::ApplicationModal);
        // exec returns the clicked standard button as an int, which is converted back here.
        return QMessageBox::StandardButton(box.exec());
    };
}

void Inform(const MessageFn &message, const QString &text)
{
    message(QMessageBox::Information, QStringLiteral("Tracora"), text, QMessageBox::Ok);
}

// "a\rb" becomes "a\nb", and "\r\n" becomes two line breaks.
QString BoxText(const QString &text) { return QString(text).replace(u'\r', u'\n'); }

}  // namespace tracora
