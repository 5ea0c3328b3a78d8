/*
 * Reads and writes the program's settings in an INI file. Most keys are listed in tables that pair
 * a key name with a member pointer into Settings, ViewOptions or EditingState, and read and write
 * walk the same tables, so every key that is read is also written. Reading uses each field's
 * current value as the default for a missing key, which means applyDefaults must run first for
 * missing keys to get the defaults. Reading also brings hand-edited values into range. Lists such
 * as presets, user grids and recent files are numbered keys in sections of their own, which
 * writing clears and fills again.
 */
#include "shell/Settings.h"

#include "base/Language.h"
#include "base/Rounding.h"
#include "model/EditingState.h"

#include <QDir>
#include <algorithm>

namespace tracora {
namespace {

const QString kWindow = QStringLiteral("Window");
const QString kOpt = QStringLiteral("Optionen");
const QString kSet = QStringLiteral("Settings");
const QString kDir = QStringLiteral("Ordner");

// A key whose value lives in the settings, the view options or the editing state.
struct BoolKey {
    const char *key;
    // Exactly one of the three pointers is meant to be set; `ref` and BoolPreference::of take the
    // first non-null in the order settings, view options, editing state.
    bool Settings::*field = nullptr;
    bool ViewOptions::*view = nullptr;
    bool EditingState::*state = nullptr;
};
struct IntKey {
    const char *key;
    int Settings::*field = nullptr;
    int ViewOptions::*view = nullptr;
    int32_t EditingState::*state = nullptr;
};

// The field a key names, for reading (const) and writing alike.
template <class Key, class S, class E> auto &ref(const Key &k, S &s, E &st)
{
    // All branches are lvalues of the same type, so a reference comes back; it is const when `s`
    // and `st` are, as in `write`.
    return k.field ? s.*k.field : k.view ? s.view.*k.view : st.*k.state;
}

// The key strings are the names stored in the file; renaming one loses its stored value at the
// next start.
const BoolKey kBoolOptions[] = {
    {"AutoSave", &Settings::autoSave}, {"PlatinenZoom", nullptr, &ViewOptions::thumbnailVisible},
    {"BlinkTest", &Settings::blinkTest}, {"TestLuftlinien", nullptr, nullptr, &EditingState::testFollowsConnections},
    {"SchrifthoeheBegrenzen", &Settings::schrifthoeheBegrenzen}, {"BezWertFlip", &Settings::bezWertFlip},
    {"TracksOptimieren", nullptr, nullptr, &EditingState::optimiseTracks}, {"NullpunktOben", nullptr, nullptr, &EditingState::originTop},
    {"StrgZumFangen", &Settings::strgZumFangen}, {"DoppelklickZumFangen", nullptr, nullptr, &EditingState::doubleClickTakesSizes},
    {"AutoMasseDunkel", &Settings::autoMasseDunkel}, {"AlleAutoMassen", &Settings::alleAutoMassen},
    {"CAM_Nullpunkt", &Settings::camNullpunkt}, {"FK_Diagonal", &Settings::fkDiagonal},
    {"FK_TextBox", &Settings::fkTextBox}, {"FK_TextBig", &Settings::fkTextBig},
    {"FK_Transparent", &Settings::fkTransparent}, {"FK_TextBlack", &Settings::fkTextBlack},
    {"MIL", nullptr, nullptr, &EditingState::unitMil}, {"Bauteil", &Settings::bauteil},
    {"BezSichtbarDefault", &Settings::bezSichtbarDefault}, {"WertSichtbarDefault", &Settings::wertSichtbarDefault},
    {"AutoUpdate", &Settings::autoUpdate}, {"Transparent", nullptr, &ViewOptions::transparent},
    {"Fang", nullptr, &ViewOptions::snapToObjects},
    {"Punktraster", nullptr, &ViewOptions::gridPoints}, {"RasterSichtbar", nullptr, &ViewOptions::gridVisible},
    {"Makro", &Settings::makro}, {"DRC", &Settings::drc}, {"Eigenschaften", &Settings::eigenschaften},
    {"Bauteile", &Settings::bauteile}, {"Selector", &Settings::selector},
};

const IntKey kIntOptions[] = {
    {"AutoSaveTime", &Settings::autoSaveTime}, {"Farbschema", &Settings::farbschema},
    {"Undo", &Settings::undo}, {"Imax_CU", &Settings::imaxCu}, {"Imax_DT", &Settings::imaxDt},
    {"BohrlochFarbe", &Settings::bohrlochFarbe}, {"Gummiband", nullptr, &ViewOptions::rubberBand},
    {"RasterMarkierung", nullptr, &ViewOptions::gridMark}, {"MakroBreite", &Settings::makroBreite},
    {"MakroHoehe", &Settings::makroHoehe}, {"BauteileBreite", &Settings::bauteileBreite},
};

// [Settings]: the sizes of new objects.
const IntKey kToolSizes[] = {
    {"Track", nullptr, nullptr, &EditingState::defaultTrackWidth},
    {"Circle1", nullptr, nullptr, &EditingState::defaultPadDiameter},
    {"Circle2", nullptr, nullptr, &EditingState::defaultPadDrill}, {"SMDX", nullptr, nullptr, &EditingState::defaultSmdX},
    {"SMDY", nullptr, nullptr, &EditingState::defaultSmdY},
};

// Rotation angles are kept in tenths of a degree.
struct AngleKey { const char *key; double EditingState::*field; };
// An angle of 12.5 degrees is stored as 125 and read back as 125 / 10.0.
const AngleKey kAngles[] = {{"RotWinkel", &EditingState::rotAngle}, {"UserRotWinkel", &EditingState::userRotAngle}};

struct DirKey { const char *key; QString Settings::*dir; QString Settings::*last; };
// Each folder is stored twice: the fixed folder under its key and the last one used under the key
// plus "_Last".
const DirKey kDirs[] = {
    {"Layout", &Settings::dirLayout, &Settings::lastLayout}, {"Gerber", &Settings::dirGerber, &Settings::lastGerber},
    {"Bitmap", &Settings::dirBitmap, &Settings::lastBitmap}, {"Vorlage", &Settings::dirVorlage, &Settings::lastVorlage},
    {"PLT", &Settings::dirPlt, &Settings::lastPlt},
};

// Converts the table's Latin-1 key names.
QString k(const char *s) { return QString::fromLatin1(s); }

// Each list becomes a menu with one entry per item: a hand-made file of thousands of keys
// would otherwise build menus of tens of thousands of entries at start-up.
constexpr int kMaxListEntries = 1000;

std::vector<int> readIntList(const IniFile &ini, const QString &section, const QString &prefix)
{
    std::vector<int> out;
    // Reading stops at the first missing index, so a gap in the numbering ends the list.
    for (int i = 0; i < kMaxListEntries; ++i) {
        const QString key = prefix + QString::number(i);
        if (!ini.hasKey(section, key)) break;
        out.push_back(ini.readInteger(section, key, 0));
    }
    return out;
}

// "%%%" + a + "x" + b
std::vector<std::pair<int, int>> readPairList(const IniFile &ini, const QString &section)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < kMaxListEntries; ++i) {
        const QString key = QStringLiteral("S") + QString::number(i);
        if (!ini.hasKey(section, key)) break;
        QString v = ini.readString(section, key);
        // The "%%%" prefix is optional: "%%%12x34" and "12x34" both give (12, 34). An entry that
        // is malformed or not positive is skipped, but reading goes on.
        if (v.startsWith(QLatin1String("%%%"))) v = v.mid(3);
        const QStringList parts = v.split(u'x');
        bool ok1 = false, ok2 = false;
        if (parts.size() == 2) {
            const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2);
            if (ok1 && ok2 && a > 0 && b > 0) out.emplace_back(a, b);
        }
    }
    return out;
}

// An empty list is written as an empty section: a missing section would bring the
// defaults back at the next start.
void writePairList(IniFile &ini, const QString &section, const std::vector<std::pair<int, int>> &list)
{
    // Erasing first keeps entries with higher indices from an earlier, longer list out of the
    // file.
    ini.eraseSection(section);
    ini.ensureSection(section);
    for (size_t i = 0; i < list.size(); ++i)
        // Built by concatenation: chained arg() would read a first value of 1 or 2 as the
        // next placeholder ("%%%1x%2" becomes "%%<second>x%2").
        ini.writeString(section, QStringLiteral("S") + QString::number(i),
                        QStringLiteral("%%%") + QString::number(list[i].first) + u'x' + QString::number(list[i].second));
}

void writeIntList(IniFile &ini, const QString &section, const std::vector<int> &list)
{
    ini.eraseSection(section);
    ini.ensureSection(section);
    // Written as "T0", "T1" and so on, the prefix that readIntList is called with.
    for (size_t i = 0; i < list.size(); ++i) ini.writeInteger(section, QStringLiteral("T") + QString::number(i), list[i]);
}

}  // namespace

bool &BoolPreference::of(Settings &s, EditingState &st) const { return field ? s.*field : view ? s.view.*view : st.*state; }
bool BoolPreference::of(const Settings &s, const EditingState &st) const
{
    return field ? s.*field : view ? s.view.*view : st.*state;
}

// The English defaults swap the letters of the Track and Text slots against the others.
QString DefaultHotkeys()
{
    return LanguageIndex == 1 ? QStringLiteral("ZTPSRQFNLCAXMVO") : QStringLiteral("ZLPSRQFNTCAXMVO");
}

bool ValidHotkeys(const QString &s)
{
    // Exactly fifteen characters; "_" may repeat, but each other character must be an upper-case
    // letter used once.
    if (s.size() != 15) return false;
    QString seen;
    for (QChar c : s) {
        if (c == u'_') continue;
        if (c < u'A' || c > u'Z' || seen.contains(c)) return false;
        seen += c;
    }
    return true;
}

void Settings::applyDefaults(const QString &dataFolder, const QString &documentsFolder)
{
    // The defaults read falls back on: the hotkeys, the macro root in the data folder, and the
    // documents folder as every last-used folder.
    hotkeys = DefaultHotkeys();
    makroRoot = QDir(dataFolder).filePath(QStringLiteral("Makros"));
    for (const DirKey &d : kDirs) this->*d.last = documentsFolder;
}

void Settings::read(const IniFile &ini, EditingState &st)
{
    windowMax = ini.readBool(kWindow, k("WindowMax"), windowMax);
    // A missing WindowX keeps the current value, and a negative one clears the position.
    if (ini.hasKey(kWindow, k("WindowX"))) {
        const int x = ini.readInteger(kWindow, k("WindowX"), -1);
        windowX = x >= 0 ? std::optional<int>(x) : std::nullopt;
    }
    windowY = ini.readInteger(kWindow, k("WindowY"), windowY);
    windowW = ini.readInteger(kWindow, k("WindowW"), windowW);
    windowH = ini.readInteger(kWindow, k("WindowH"), windowH);

    // Each key falls back on the field's current value.
    for (const BoolKey &b : kBoolOptions) ref(b, *this, st) = ini.readBool(kOpt, k(b.key), ref(b, *this, st));
    for (const IntKey &i : kIntOptions) ref(i, *this, st) = ini.readInteger(kOpt, k(i.key), ref(i, *this, st));
    for (const AngleKey &a : kAngles)
        st.*a.field = ini.readInteger(kOpt, k(a.key), roundToInt(st.*a.field * 10)) / 10.0;
    // Hand-edited values are brought into the ranges the options dialog allows.
    autoSaveTime = std::clamp(autoSaveTime, 60000, 3600000);
    undo = std::clamp(undo, 0, 49);
    imaxCu = std::clamp(imaxCu, 1, 299);
    imaxDt = std::clamp(imaxDt, 1, 299);
    farbschema = std::clamp(farbschema, 0, 3);
    const QString hk = ini.readString(kOpt, k("Hotkeys"), hotkeys);
    // An invalid string gives the language's defaults, not the value held before.
    hotkeys = ValidHotkeys(hk) ? hk : DefaultHotkeys();

    for (const IntKey &i : kToolSizes) ref(i, *this, st) = ini.readInteger(kSet, k(i.key), ref(i, *this, st));
    RestoreToolDefaults(st);

    for (const DirKey &d : kDirs) {
        this->*d.dir = ini.readString(kDir, k(d.key), this->*d.dir);
        // The last-used folder is only read when no fixed folder is set; `write` stores both
        // either way.
        if ((this->*d.dir).isEmpty())
            this->*d.last = ini.readString(kDir, k(d.key) + QStringLiteral("_Last"), this->*d.last);
    }
    equalDir = ini.readBool(kDir, k("EqualDir"), equalDir);
    makroRoot = ini.readString(kDir, k("Makro"), makroRoot);
    makroOrdner = ini.readString(kDir, k("MakroOrdner"), makroOrdner);

    mru.clear();
    // Read from MRU3 down to MRU0, each entry put in front, so MRU0 ends up first. For a
    // duplicate, the lowest-numbered occurrence decides its place; empty entries are skipped.
    for (int i = 3; i >= 0; --i) {
        const QString f = ini.readString(QStringLiteral("MRU"), QStringLiteral("MRU%1").arg(i));
        if (f.isEmpty()) continue;
        mru.removeAll(f);
        mru.prepend(f);
    }

    // The nine grid hotkeys are stored under the keys "1" to "9".
    for (int i = 0; i < 9; ++i)
        view.gridHotkeys[size_t(i)] =
            ini.readInteger(QStringLiteral("RasterHotkeys"), QString::number(i + 1), view.gridHotkeys[size_t(i)]);
    // Track, pad and SMD presets change only when their section exists, so a missing section keeps
    // the current lists and an empty one clears them; the user grids are always replaced.
    if (ini.hasSection(QStringLiteral("L_POPUP"))) trackPresets = readIntList(ini, QStringLiteral("L_POPUP"), QStringLiteral("T"));
    view.userGrids = readIntList(ini, QStringLiteral("R_POPUP"), QStringLiteral("T"));
    if (ini.hasSection(QStringLiteral("LA_POPUP"))) padPresets = readPairList(ini, QStringLiteral("LA_POPUP"));
    if (ini.hasSection(QStringLiteral("SMD_POPUP"))) smdPresets = readPairList(ini, QStringLiteral("SMD_POPUP"));
    printCorrectionX = ini.readInteger(QStringLiteral("PRINT_CORRECTION"), k("X"), printCorrectionX);
    printCorrectionY = ini.readInteger(QStringLiteral("PRINT_CORRECTION"), k("Y"), printCorrectionY);
    pluginExe = ini.readString(QStringLiteral("Plugin"), k("PluginExe"), pluginExe);
}

void Settings::write(IniFile &ini, const EditingState &st) const
{
    const Settings &self = *this;
    ini.writeBool(kWindow, k("WindowMax"), windowMax);
    if (windowX) ini.writeInteger(kWindow, k("WindowX"), *windowX);
    ini.writeInteger(kWindow, k("WindowY"), windowY);
    ini.writeInteger(kWindow, k("WindowW"), windowW);
    ini.writeInteger(kWindow, k("WindowH"), windowH);

    for (const BoolKey &b : kBoolOptions) ini.writeBool(kOpt, k(b.key), ref(b, self, st));
    for (const IntKey &i : kIntOptions) ini.writeInteger(kOpt, k(i.key), ref(i, self, st));
    // Angles go back as rounded tenths, the form read expects.
    for (const AngleKey &a : kAngles) ini.writeInteger(kOpt, k(a.key), roundToInt(st.*a.field * 10));
    ini.writeString(kOpt, k("Hotkeys"), hotkeys);
    for (const IntKey &i : kToolSizes) ini.writeInteger(kSet, k(i.key), ref(i, self, st));

    for (const DirKey &d : kDirs) {
        ini.writeString(kDir, k(d.key), this->*d.dir);
        ini.writeString(kDir, k(d.key) + QStringLiteral("_Last"), this->*d.last);
    }
    ini.writeBool(kDir, k("EqualDir"), equalDir);
    ini.writeString(kDir, k("Makro"), makroRoot);
    ini.writeString(kDir, k("MakroOrdner"), makroOrdner);

    // Cleared first, so that a shorter list leaves no stale entries behind.
    ini.eraseSection(QStringLiteral("MRU"));
    for (int i = 0; i < mru.size(); ++i) ini.writeString(QStringLiteral("MRU"), QStringLiteral("MRU%1").arg(i), mru[i]);
    for (int i = 0; i < 9; ++i)
        ini.writeInteger(QStringLiteral("RasterHotkeys"), QString::number(i + 1), view.gridHotkeys[size_t(i)]);
    // Every list is written even when empty, so its section exists and read takes the empty list
    // instead of keeping the current one.
    writeIntList(ini, QStringLiteral("L_POPUP"), trackPresets);
    writeIntList(ini, QStringLiteral("R_POPUP"), view.userGrids);
    writePairList(ini, QStringLiteral("LA_POPUP"), padPresets);
    writePairList(ini, QStringLiteral("SMD_POPUP"), smdPresets);
    ini.writeInteger(QStringLiteral("PRINT_CORRECTION"), k("X"), printCorrectionX);
    ini.writeInteger(QStringLiteral("PRINT_CORRECTION"), k("Y"), printCorrectionY);
    ini.writeString(QStringLiteral("Plugin"), k("PluginExe"), pluginExe);
}

}  // namespace tracora
