// The properties panel of the main window: its dock at the right, the tool button that
// shows and hides it, "Board setup" and what the window does on the panel's notifications.
#include "editing/Selection.h"
#include "editing/Texts.h"
#include "editing/ui/EditActions.h"
#include "editing/ui/EigenschaftenDlg.h"
#include "exchange/ui/ImportActions.h"
#include "model/ui/BoardActions.h"
#include "model/ui/FileActions.h"
#include "shell/ui/ExtrasActions.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/OptionsDlg.h"
#include "view/ui/BoardView.h"
#include "view/ui/ViewActions.h"

#include <QDockWidget>
#include <QMenu>
#include <QToolBar>

namespace tracora {

// Dereferences edit_, boards_, files_, imports_, viewActions_, extras_ and view_, so those groups
// must already exist when this runs. macroDock_ may still be null.
void TForm1::createPropertiesPanel()
{
    properties_ = new TEigenschaftenDlg(project_, state_, edit_->controller());
    // Forwards to the window's message at call time, so a later replacement of message also
    // applies to the panel.
    properties_->message = [this](QMessageBox::Icon icon, const QString &title, const QString &text,
                                  QMessageBox::StandardButtons buttons) { return message(icon, title, text, buttons); };
    // Passes the current values in; the optionsApplied connection at the end re-sends them
    // whenever the options change.
    properties_->setImaxSettings(settings_.imaxCu, settings_.imaxDt);
    // The lambda reads the setting on every call, so changing it needs no further call here.
    properties_->setTextHeightLimit([this] { return settings_.schrifthoeheBegrenzen; });
    properties_->setLayerColour([this](int layer) { return QColor(toQRgb(colors_.layer(layer))); });
    // Passes pointers to the preset lists inside settings_, so the panel works on the same lists
    // that the window saves.
    properties_->setFavourites(&settings_.padPresets, &settings_.smdPresets);
    propertiesDock_ = new QDockWidget(kPropTitle.str(), this);
    propertiesDock_->setObjectName(QStringLiteral("P_Eigenschaften"));
    propertiesDock_->setAllowedAreas(Qt::RightDockWidgetArea);
    // With only the closable feature set, the dock can be neither moved nor floated, and it stays
    // at the right.
    propertiesDock_->setFeatures(QDockWidget::DockWidgetClosable);
    propertiesDock_->setWidget(properties_);
    addDockWidget(Qt::RightDockWidgetArea, propertiesDock_);
    // At the right edge, beside the macro panel rather than below it.
    if (macroDock_) splitDockWidget(macroDock_, propertiesDock_, Qt::Horizontal);
    // Restores visibility from settings_.eigenschaften, and the toggled connection below writes
    // every later change back to it.
    propertiesDock_->setVisible(settings_.eigenschaften);

    // The dock's own toggle action tracks its visibility, so closing the dock with its close
    // button unchecks the action and stores false.
    QAction *toggle = propertiesDock_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("TB_Eigenschaften"));
    toggle->setText(kPropTitle.str());
    // Keeps everything after the first '|': "A|B" gives "B", and "A|B|C" gives "B|C".
    toggle->setToolTip(kPropToggleHint.str().section(u'|', 1));
    toggle->setStatusTip(kPropToggleHint.str().section(u'|', 1));
    toggle->setIcon(IconProperties());
    toggle->setChecked(settings_.eigenschaften);
    connect(toggle, &QAction::toggled, this, [this](bool on) { settings_.eigenschaften = on; });
    // If no toolbar with that object name exists, the toggle goes on no toolbar, but the dock
    // still works.
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("ToolBar1"))) bar->addAction(toggle);

    if (auto *board = findChild<QMenu *>(QStringLiteral("Platine1"))) {
        auto *setup = new QAction(kPropBoardSetup.str(), board);
        setup->setObjectName(QStringLiteral("PlatineEinrichten1"));
        connect(setup, &QAction::triggered, this, &TForm1::boardSetup);
        QAction *before = nullptr;
        const QList<QAction *> items = board->actions();
        // Picks the item right after "PlatineUmbenennen1". For [New, Rename, Delete] it picks
        // Delete, so setup lands between Rename and Delete. If Rename is last or missing, before
        // stays null and insertAction appends the item.
        for (qsizetype i = 0; i + 1 < items.size(); ++i)
            if (items[i]->objectName() == QLatin1String("PlatineUmbenennen1")) before = items[i + 1];
        board->insertAction(before, setup);
    }

    // The panel follows the selection and the board; the window suppresses nothing here:
    // the panel ignores the refresh its own edits cause.
    connect(edit_, &EditActions::boardChanged, properties_, &TEigenschaftenDlg::refresh);
    connect(boards_, &BoardActions::boardSwitched, properties_, &TEigenschaftenDlg::refresh);
    connect(files_, &FileActions::projectReplaced, properties_, &TEigenschaftenDlg::refresh);
    connect(imports_, &ImportActions::boardAdded, properties_, &TEigenschaftenDlg::refresh);
    connect(imports_, &ImportActions::boardChanged, properties_, &TEigenschaftenDlg::refresh);
    connect(viewActions_, &ViewActions::unitChanged, properties_, &TEigenschaftenDlg::setMil);
    // Edits made in the panel mark the project modified and update the view, the layer controls,
    // the tabs and the title.
    connect(properties_, &TEigenschaftenDlg::boardChanged, this, [this] {
        project_.modified = true;
        view_->boardChanged();
        viewActions_->layersChanged();
        refreshTabs();
        updateTitle();
    });
    connect(properties_, &TEigenschaftenDlg::imaxSettingsRequested, this,
            [this] { extras_->openOptions(TOptionsDlg::PageImax); });
    connect(extras_, &ExtrasActions::optionsApplied, this,
            [this] { properties_->setImaxSettings(settings_.imaxCu, settings_.imaxDt); });
}

// "Board setup": nothing selected, the panel shows the board page.
void TForm1::boardSetup()
{
    // Drops any gesture in progress before the selection is cleared.
    edit_->abandonGesture();
    // Touches the board and reports a change only when DeselectAll returns true.
    if (Board *b = project_.active(); b && DeselectAll(*b)) {
        b->touch();
        edit_->boardChanged();
    }
    propertiesDock_->show();
    // Refreshes directly, without waiting for a signal, so the board page shows as soon as the
    // dock appears.
    properties_->refreshNow();
}

}  // namespace tracora
