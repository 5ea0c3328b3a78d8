#pragma once
#include "exchange/GerberImport.h"

#include <QByteArray>
#include <QString>

namespace tracora {

enum class DrillUnit { Inch, Mm };
// Which zeros the numbers of a drill file omit, or numbers with a decimal point.
enum class DrillZeros { None = 0, Leading = 1, Trailing = 2, Decimal = 3 };

struct DrillFormat {
    DrillUnit unit = DrillUnit::Inch;
    int intDigits = 2;  // 0..9
    int decDigits = 4;  // 0..9
    DrillZeros zeros = DrillZeros::None;
};

struct DrillOptions {
    DrillFormat format;
    bool createVias = true;
};

// A tool the file uses without defining it drills this diameter (0.8 mm).
inline constexpr int32_t kDefaultToolDiameter = 8000;
inline constexpr int kMaxToolNumber = 200;
// A hole drills the pads whose centre lies this close (each axis) in board units.
inline constexpr double kHolePadTolerance = 300;

// Reads one drill file and gives its holes to `target`: pads under a hole get its drill
// (stacked top and bottom pads become one via when createVias is set), an oblong track under
// it becomes an oblong pad, and a hole with nothing under it a bare pad on C2. On any status
// but Ok the list is as it was.
ImportFileResult ImportExcellonText(const QByteArray &bytes, const DrillOptions &opt, ImportList &target);
ImportFileResult ImportExcellonFile(const QString &path, const DrillOptions &opt, ImportList &target);

// True when the file defines at least one tool.
bool IsExcellonText(const QByteArray &bytes);
bool IsExcellonFile(const QString &path);

DrillUnit DetectExcellonUnit(const QByteArray &bytes);
// The number format the coordinates suggest; *certain is false when nothing decides it
// (the result is then None).
DrillZeros DetectExcellonFormat(const QByteArray &bytes, bool *certain = nullptr);
// Unit and number format of a file, as choosing it in the dialog sets them.
bool DetectExcellonFile(const QString &path, DrillFormat &format, bool *certain = nullptr);

// One coordinate of the file in board units; false for a malformed number.
bool ParseDrillNumber(QByteArrayView text, const DrillFormat &format, double &units);

// The sample the dialog shows for a format: "12,3456" for 2 and 4 digits.
QString DrillFormatSample(const DrillFormat &format);

}  // namespace tracora
