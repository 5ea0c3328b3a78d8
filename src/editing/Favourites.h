#pragma once
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace tracora {

struct EditingState;

// The favourite lists of the tool panel: track widths, pad diameter × drill, SMD width ×
// height (board units). One entry is a pair; a width uses the first value only.
enum class FavouriteKind { Track, Pad, Smd };
using Favourite = std::pair<int, int>;

// The menu text of an entry: values with two decimals in mm (a short one after two blanks)
// or as right-aligned mil with one decimal; a pad or SMD pad shows both, joined by "  x  ".
QString FavouriteCaption(FavouriteKind kind, Favourite v, bool mil);
// The entry that matches the current value: in mm equal to 0.01 mm, in mil within 25 units.
bool FavouriteMatches(FavouriteKind kind, Favourite entry, Favourite current, bool mil);
// The list in menu order: ascending by the first value, then the second.
void SortFavourites(std::vector<Favourite> &list);
// Inserts the current value before the first larger entry; false when it is already listed.
bool AddFavourite(std::vector<Favourite> &list, FavouriteKind kind, Favourite current, bool mil);

// The tool values of a kind as a favourite, and an entry chosen: current and default values.
Favourite CurrentFavourite(const EditingState &s, FavouriteKind kind);
void ApplyFavourite(EditingState &s, FavouriteKind kind, Favourite v);

}  // namespace tracora
