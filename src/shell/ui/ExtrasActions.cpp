/*
 * Builds the Extras and Help menus and routes the Extras entries to one options dialog made in the
 * constructor, opened on the page each entry names. Colour changes from the dialog are copied into
 * the shared colour table at once and announced with coloursChanged, whether or not OK follows;
 * only an accepted dialog emits optionsApplied.
 */
#include "shell/ui/ExtrasActions.h"

#include "shell/WindowTexts.h"
#include "shell/ui/Help.h"
#include "shell/ui/OptionsDlg.h"

#include <QMenu>

namespace tracora {

ExtrasActions::ExtrasActions(QWidget *window, Settings &settings, EditingState &state, ColorTable &colours,
                             const QString &dataFolder, const MessageFn &message)
    : QObject(window), settings_(settings), state_(state), colours_(colours), message_(message)
{
    options_ = new TOptionsDlg(dataFolder, window);
    connect(options_, &TOptionsDlg::colorTableChanged, this, [this](const ColorTable &t) {
        // The table is assigned through the reference, so every holder of that table sees the new
        // colours before the signal fires.
        colours_ = t;
        emit coloursChanged();
    });
}

QMenu *ExtrasActions::createExtrasMenu(QWidget *parent)
{
    auto *m = new QMenu(kMenuExtras.str(), parent);
    m->setObjectName(QStringLiteral("Extras1"));
    m->addAction(kMenuOptions.str(), this, [this] { openOptions(TOptionsDlg::PageGeneral); })
        ->setObjectName(QStringLiteral("Einstellungen1"));
    m->addAction(kMenuWorkDirs.str(), this, [this] { openOptions(TOptionsDlg::PageDirs); })
        ->setObjectName(QStringLiteral("Arbeitsverzeichnisse1"));
    m->addAction(kMenuAutoSave.str(), this, [this] { openOptions(TOptionsDlg::PageAutoSave); })
        ->setObjectName(QStringLiteral("AutoSave1"));
    return m;
}

QMenu *ExtrasActions::createHelpMenu(QWidget *parent)
{
    auto *m = new QMenu(kMenuHelp.str(), parent);
    m->setObjectName(QStringLiteral("Hilfe1"));
    QAction *index = m->addAction(kMenuHelpIndex.str(), this, [] { showHelp(0); });
    index->setObjectName(QStringLiteral("Index1"));
    // The index entry shows help topic 0 and also answers the platform's standard help-contents
    // shortcut.
    index->setShortcut(QKeySequence::HelpContents);
    m->addAction(kMenuAbout.str(), this, [this] { Inform(message_, kAboutText.str()); })
        ->setObjectName(QStringLiteral("Info1"));
    return m;
}

void ExtrasActions::openOptions(int page)
{
    emit aboutToOpenOptions();
    if (options_->openOnPage(page, settings_, state_, colours_) == QDialog::Accepted) emit optionsApplied();
}

}  // namespace tracora
