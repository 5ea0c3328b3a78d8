#pragma once
#include "base/IniFile.h"
#include "view/ViewOptions.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace tracora {

struct EditingState;

// Every key of "TRACORA60.INI" that the program itself keeps, with its default. Each value
// lives in one place while the program runs: the preferences here, the view switches in
// `view`, the tool values (sizes, unit, rotation angles, origin rule) in the editing state,
// which read() and write() fill and store directly. Dialogs with sections of their own read
// and write them through the same IniFile.
struct Settings {
    // [Window]
    bool windowMax = false;
    std::optional<int> windowX;  // missing or negative: no placement stored
    int windowY = 10, windowW = 800, windowH = 600;

    // [Optionen]
    bool autoSave = false;
    int autoSaveTime = 300000;
    int farbschema = 0;
    int undo = 49;
    int imaxCu = 35, imaxDt = 20;
    int bohrlochFarbe = 0;
    bool blinkTest = true, schrifthoeheBegrenzen = false;
    bool bezWertFlip = true;
    bool strgZumFangen = true;
    bool autoMasseDunkel = true, alleAutoMassen = true, camNullpunkt = true;
    bool fkDiagonal = true, fkTextBox = true, fkTextBig = false, fkTransparent = true, fkTextBlack = true;
    QString hotkeys;  // 15 characters
    bool bauteil = true, bezSichtbarDefault = true, wertSichtbarDefault = true;
    bool autoUpdate = false;
    int makroBreite = 176, makroHoehe = 350;
    bool makro = true, drc = false, eigenschaften = false, bauteile = false, selector = false;
    int bauteileBreite = 124;

    // [Ordner]
    QString dirLayout, dirGerber, dirBitmap, dirVorlage, dirPlt;
    bool equalDir = true;
    QString makroRoot;
    QString lastLayout, lastGerber, lastBitmap, lastVorlage, lastPlt;
    QString makroOrdner;

    ViewOptions view;  // "RasterSichtbar", "Punktraster", "Fang", …, [RasterHotkeys], [R_POPUP]

    QStringList mru;  // most recent first, at most 4 survive a restart
    std::vector<int> trackPresets{1500, 2000, 3000, 4000, 6000, 8000, 10000, 12000, 14000};
    std::vector<std::pair<int, int>> padPresets{{8000, 4000},   {10000, 5000}, {14000, 8000},  {14000, 10000},
                                                {16000, 8000},  {16000, 10000}, {20000, 8000}, {20000, 10000},
                                                {24000, 12000}, {30000, 14000}};
    std::vector<std::pair<int, int>> smdPresets{{3000, 3000},   {5000, 6000},   {6000, 9000},
                                                {8000, 9000},   {9000, 16000},  {10000, 12000},
                                                {12000, 17000}, {12000, 27000}, {12000, 32000}};
    int printCorrectionX = 1000000, printCorrectionY = 1000000;
    QString pluginExe;

    // Defaults that depend on folders and language.
    void applyDefaults(const QString &dataFolder, const QString &documentsFolder);
    void read(const IniFile &ini, EditingState &state);
    void write(IniFile &ini, const EditingState &state) const;
};

// A yes/no preference wherever it lives: the settings, the view options or the editing state.
struct BoolPreference {
    bool Settings::*field = nullptr;
    bool ViewOptions::*view = nullptr;
    bool EditingState::*state = nullptr;
    bool &of(Settings &s, EditingState &st) const;
    bool of(const Settings &s, const EditingState &st) const;
};

QString DefaultHotkeys();  // "ZLPSRQFNTCAXMVO" (German, French) or "ZTPSRQFNLCAXMVO" (English)
// A hotkey string is 15 characters, each "A".."Z" or "_", no letter twice.
bool ValidHotkeys(const QString &s);

}  // namespace tracora
