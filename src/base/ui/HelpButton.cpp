/*
 * Connects dialogs to the help request. Both button forms and the help shortcut call requestHelp
 * with the topic, captured by value. Both buttons are named "B_Help" and carry the shared tip,
 * whose language is fixed when the button is made.
 */
#include "base/ui/HelpButton.h"

#include "base/HelpRequest.h"
#include "base/Texts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace tracora {

void installHelpKey(QWidget *dialog, int topic)
{
    // HelpContents is the platform's help key; with a window context it fires while any widget in
    // the dialog's window has focus.
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, dialog);
    shortcut->setContext(Qt::WindowShortcut);
    // The dialog is the context object, so the connection ends when the dialog is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, dialog, [topic] { requestHelp(topic); });
}

QToolButton *addHelpButton(QWidget *dialog, int topic)
{
    auto *button = new QToolButton(dialog);
    button->setObjectName(QStringLiteral("B_Help"));
    button->setText(QStringLiteral("?"));
    button->setToolTip(kHelpButtonTip.str());
    button->setMinimumWidth(28);
    QObject::connect(button, &QToolButton::clicked, dialog, [topic] { requestHelp(topic); });
    installHelpKey(dialog, topic);
    return button;
}

void addHelpButton(QDialogButtonBox *buttons, QWidget *dialog, int topic)
{
    QPushButton *help = buttons->addButton(QStringLiteral("?"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("B_Help"));
    help->setToolTip(kHelpButtonTip.str());
    QObject::connect(help, &QPushButton::clicked, dialog, [topic] { requestHelp(topic); });
    installHelpKey(dialog, topic);
}

}  // namespace tracora
