/*
 * Formats, compares, orders and applies the tool panel's favourite values, held as pairs of board
 * units. Captions and matching depend on whether the panel shows mil, and AddFavourite uses the
 * same matching to refuse a near-duplicate before inserting the value at its sorted place.
 */
#include "editing/Favourites.h"

#include "model/EditingState.h"

#include <algorithm>
#include <cmath>

namespace tracora {

namespace {

QString mmText(int units)
{
    // 10000 units make one mm: 16000 gives "1.60", four characters, so two blanks are prepended;
    // 160000 gives "16.00" unpadded.
    QString t = QString::number(units / 10000.0, 'f', 2);
    if (t.size() <= 4) t.prepend(QStringLiteral("  "));
    return t;
}

// Millimetres times 39.37 give mil: 10000 units give "39.4", right-justified to "  39.4".
QString milText(int units) { return QString::number(units / 10000.0 * 39.37, 'f', 1).rightJustified(6, u' '); }

bool sameValue(int a, int b, bool mil)
{
    // In mil, values within 24 units match. In mm, both are rounded to hundredths of a mm: 16040
    // and 15960 both round to 160 and match.
    if (mil) return std::abs(a - b) < 25;
    return std::lround(a / 100.0) == std::lround(b / 100.0);
}

}  // namespace

QString FavouriteCaption(FavouriteKind kind, Favourite v, bool mil)
{
    const auto text = mil ? milText : mmText;
    if (kind == FavouriteKind::Track) return text(v.first) + (mil ? QStringLiteral("   mil") : QStringLiteral("   mm"));
    return text(v.first) + QStringLiteral("  x  ") + text(v.second) + (mil ? QStringLiteral(" mil") : QStringLiteral(" mm"));
}

bool FavouriteMatches(FavouriteKind kind, Favourite entry, Favourite current, bool mil)
{
    if (!sameValue(entry.first, current.first, mil)) return false;
    return kind == FavouriteKind::Track || sameValue(entry.second, current.second, mil);
}

void SortFavourites(std::vector<Favourite> &list) { std::stable_sort(list.begin(), list.end()); }

bool AddFavourite(std::vector<Favourite> &list, FavouriteKind kind, Favourite current, bool mil)
{
    for (const Favourite &f : list)
        if (FavouriteMatches(kind, f, current, mil)) return false;
    // Inserts before the first entry greater by pair ordering, after any equal ones, so an ordered
    // list stays ordered.
    const auto at = std::find_if(list.begin(), list.end(), [&](const Favourite &f) { return current < f; });
    list.insert(at, current);
    return true;
}

Favourite CurrentFavourite(const EditingState &s, FavouriteKind kind)
{
    switch (kind) {
    case FavouriteKind::Track: return {s.trackWidth, 0};
    case FavouriteKind::Pad: return {s.padDiameter, s.padDrill};
    case FavouriteKind::Smd: return {s.smdX, s.smdY};
    }
    return {};
}

void ApplyFavourite(EditingState &s, FavouriteKind kind, Favourite v)
{
    switch (kind) {
    // Both the current and the default value are set, so entering the mode later, which reloads
    // the defaults, keeps the chosen entry.
    case FavouriteKind::Track: s.trackWidth = s.defaultTrackWidth = v.first; break;
    case FavouriteKind::Pad:
        s.padDiameter = s.defaultPadDiameter = v.first;
        s.padDrill = s.defaultPadDrill = v.second;
        break;
    case FavouriteKind::Smd:
        s.smdX = s.defaultSmdX = v.first;
        s.smdY = s.defaultSmdY = v.second;
        break;
    }
}

}  // namespace tracora
