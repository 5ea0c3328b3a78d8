#pragma once
#include <QString>
#include <array>
#include <optional>

namespace tracora {

// A grid value with its unit packed into 8 decimal digits K DDDDDD P, as the settings
// file keeps it: K the unit, DDDDDD the digits, P the 1-based position of the decimal
// separator inside DDDDDD (0 = none).
enum class GridUnit { Mm = 1, Micrometre = 2, Mil = 3 };

// The decoded value in millimetres, or nothing for a code that is not a grid code.
std::optional<double> DecodeGridCode(int code);
// Grid in board units (mm × 10000), or nothing.
std::optional<double> GridCodeToUnits(int code);
// Builds the code from the text typed in the grid dialog ("," or "." as separator);
// nothing when the text holds no digits or does not fit into six digits.
std::optional<int> EncodeGridCode(const QString &text, GridUnit unit);

// The fixed grid menu: inch-based first group, then the metric submenu.
inline constexpr std::array<int, 8> kInchGrids{23968753, 20793754, 10158752, 10031753,
                                                10006354, 10001275, 10002545, 10005085};
inline constexpr std::array<int, 11> kMetricGrids{10000104, 10000204, 10000254, 10000504,
                                                   10000105, 10000205, 10000255, 10000505,
                                                   10001005, 10002005, 10002505};
inline constexpr std::array<int, 9> kDefaultGridHotkeys{10002545, 10001275, 10006354,
                                                         10031753, 10158752, 20793754,
                                                         23968753, 10001005, 10000105};

// Whether a menu value (mm) is the current grid (board units), as the check marks compare.
bool GridMatches(double valueMm, double gridUnits);

// "1.27 mm", "79.375 µm", "50 mil": the value in one unit, trailing zeros removed.
QString FormatGridValue(double mm, bool mil);
// Menu caption: the value in the current unit, then in the other one in parentheses.
QString GridMenuCaption(double mm, bool mil);
// Caption of the grid button: the value left-padded with blanks.
QString GridButtonCaption(double gridUnits, bool mil);

}  // namespace tracora
