/*
 * Shows bundled help pages in one browser window shared by the whole program. showHelp looks up
 * the page for a topic in the current language among the help folders, makes the window on first
 * use, hangs it under any open modal dialog, then loads, shows and activates it. The window
 * deletes itself on close and the QPointer then reads null, so the next call builds a fresh one.
 */
#include "shell/ui/Help.h"

#include "shell/HelpPages.h"
#include "shell/Texts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tracora {
namespace {

QStringList &folderOverride()
{
    // An empty list means no override, and the folders beside the executable are searched.
    static QStringList folders;
    return folders;
}

// One help window for the whole program, reused for every topic.
class HelpWindow : public QWidget {
public:
    HelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(shelltexts::kHelpTitle.str());
        browser_ = new QTextBrowser(this);
        browser_->setObjectName(QStringLiteral("TB_Help"));
        browser_->setOpenExternalLinks(true);
        auto *back = new QPushButton(shelltexts::kHelpBack.str(), this);
        auto *index = new QPushButton(shelltexts::kHelpIndex.str(), this);
        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        // Back is enabled only while the browser has history to go back to.
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        back->setEnabled(false);
        connect(index, &QPushButton::clicked, this, [] { showHelp(kHelpIndexTopic); });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(back);
        buttons->addWidget(index);
        buttons->addStretch();
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(browser_);
        resize(640, 520);
    }
    void open(const QString &page) { browser_->setSource(QUrl::fromLocalFile(page)); }

private:
    QTextBrowser *browser_;
};

QPointer<HelpWindow> &theWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

}  // namespace

void setHelpFolders(const QStringList &folders) { folderOverride() = folders; }

QStringList currentHelpFolders()
{
    return folderOverride().isEmpty() ? helpFolders(QCoreApplication::applicationDirPath()) : folderOverride();
}

bool showHelp(int topic)
{
    const QString page = findHelpPage(topic, LanguageIndex, currentHelpFolders());
    // A page that is not found returns before any window is made, so no empty help window appears.
    if (page.isEmpty()) return false;
    if (!theWindow()) {
        theWindow() = new HelpWindow;
        // First shown beside the window the user is working in, at a readable size.
        theWindow()->resize(560, 640);
        if (const QWidget *owner = QApplication::activeWindow()) {
            const QRect r = owner->frameGeometry();
            // The left edge goes 600 pixels left of the owner's right edge, e.g. an owner spanning
            // x 0 to 1279 puts it at x 679, 80 pixels below the owner's top.
            theWindow()->move(r.right() - 600, r.top() + 80);
        }
    }
    // A window outside a running modal dialog would be blocked until that dialog closes, so the
    // help window hangs from the modal dialog while one is open.
    QWidget *modal = QApplication::activeModalWidget();
    if (theWindow()->parentWidget() != modal) {
        // setParent hides the widget and can move it, so the geometry is saved and put back to
        // keep the window where it was.
        const QRect geometry = theWindow()->geometry();
        theWindow()->setParent(modal, Qt::Window);
        theWindow()->setGeometry(geometry);
    }
    theWindow()->open(page);
    theWindow()->show();
    theWindow()->raise();
    theWindow()->activateWindow();
    return true;
}

QWidget *helpWindow() { return theWindow(); }

}  // namespace tracora
