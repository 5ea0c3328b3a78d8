#pragma once
#include "view/ColorTable.h"
#include "shell/Hotkeys.h"
#include "model/EditingState.h"
#include "shell/Settings.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace tracora {

class ColorSwatch;
class ElidedLabel;

// The options dialog: preferences that belong to the user, not to a layout. It shows the live
// values and writes back only what it edits; the owner then applies them to its widgets. The owner creates it
// once, connects colorTableChanged to "copy into the live table and repaint", and calls
// openOnPage; after it returns it compares the settings with their old values (unit, macro
// root, autosave) and repaints in any case.
class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    enum Page { PageGeneral, PageColors, PageDirs, PageMacro, PageUndo, PageImax, PageHotkeys, PageCrosshair,
                PageAutoSave, PageCount };

    // `dataFolder` holds the scheme files, "COLORS.DAT" and the default macro folder "Makros".
    explicit TOptionsDlg(const QString &dataFolder, QWidget *parent = nullptr);

    // Runs the dialog modally on `page` over the live values. OK writes the values the dialog
    // edits into `settings` and `state` (nothing else) and saves the chosen user scheme; Cancel
    // leaves both as they were and hands the original colours back through colorTableChanged.
    int openOnPage(int page, Settings &settings, EditingState &state, const ColorTable &liveColors);

    // The steps of openOnPage, for owners that run the dialog themselves and for tests.
    void loadFrom(const Settings &settings, const EditingState &state, const ColorTable &liveColors);
    void storeTo(Settings &settings, EditingState &state) const;
    void setPage(int page);
    int page() const;

    const ColorTable &colorTable() const { return table_; }
    int scheme() const { return scheme_; }
    bool schemeModified() const { return modified_; }
    const ModeHotkeys &hotkeys() const { return hotkeys_; }

    // User-interface services, replaceable so tests can run without modal boxes.
    std::function<void(QWidget *, const QString &)> showMessage;
    std::function<bool(QWidget *, const QString &)> askYesNo;
    std::function<std::optional<QColor>(QWidget *, const QColor &)> pickColor;
    std::function<QString(QWidget *, const QString &caption, const QString &start)> pickFolder;
    std::function<bool(const QString &folder)> openFolder;  // false: no file manager could be started

signals:
    // The colours to show on the board now: after every pick, scheme change and reset, after
    // OK, and the original colours again after Cancel.
    void colorTableChanged(const tracora::ColorTable &table);

protected:
    void done(int result) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildColorsPage();
    QWidget *buildDirsPage();
    QWidget *buildMacroPage();
    QWidget *buildUndoPage();
    QWidget *buildImaxPage();
    QWidget *buildHotkeysPage();
    QWidget *buildCrosshairPage();
    QWidget *buildAutoSavePage();

    void showColors();
    void schemeChosen(int index);
    void swatchClicked(int index);
    void resetScheme();
    bool saveScheme(int index);
    void updateEqualDir();
    void browseDir(int row);
    void showHotkeys();
    void hotkeyRowChosen();
    void hotkeyLetterChosen(QChar letter);
    void setMacroRoot(const QString &folder);

    QString dataFolder_;
    ColorTable table_, remembered_;
    int scheme_ = 0, rememberedScheme_ = 0;
    bool modified_ = false;
    ModeHotkeys hotkeys_;
    QString macroRoot_;

    QTreeWidget *tabs_ = nullptr;
    QLabel *title_ = nullptr;
    QStackedWidget *pages_ = nullptr;

    QRadioButton *unitMm_ = nullptr, *unitMil_ = nullptr;
    QComboBox *drillFill_ = nullptr;
    struct Flag { QCheckBox *box; BoolPreference pref; };
    std::vector<Flag> flags_;

    QComboBox *schemes_ = nullptr;
    std::array<ColorSwatch *, ColorCount> swatches_{};
    std::array<QLabel *, ColorCount> swatchLabels_{};
    QWidget *resetButton_ = nullptr;

    std::array<QLabel *, 5> dirLabels_{};
    std::array<QLineEdit *, 5> dirEdits_{};
    std::array<QToolButton *, 5> dirButtons_{};
    QCheckBox *equalDir_ = nullptr;

    ElidedLabel *macroLabel_ = nullptr;
    QSpinBox *undo_ = nullptr, *imaxCu_ = nullptr, *imaxDt_ = nullptr, *autoSaveMinutes_ = nullptr;
    QCheckBox *autoSave_ = nullptr, *fkTextBox_ = nullptr;
    std::array<QCheckBox *, 3> fkTextOptions_{};

    QTreeWidget *hotkeyList_ = nullptr;
    QLabel *hotkeyMode_ = nullptr;
    QToolButton *hotkeyButton_ = nullptr;
};

}  // namespace tracora
