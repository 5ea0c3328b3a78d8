#pragma once
#include "base/DPoint.h"
#include "model/Board.h"
#include "model/EditingState.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace tracora {

// The autorouter turns one Connection into a track on the active layer: a maze router on a
// grid of cells whose pitch follows the track width and the minimum distance. Cells whose
// test square (side width + 2 × distance around the grid point) meets foreign copper are
// blocked, a distance wave spreads from the start pad's cell and the track is traced back
// from the target with as few bends as possible.

// The settings of the "AutoRouter" section, board units.
struct AutoRouteSettings {
    int32_t width = 4000;     // "Width": width of the routed track
    int32_t distance = 2000;  // "Abstand": minimum distance to foreign copper
    bool orientOnGrid = true;  // "Raster": the routing grid follows the main grid
};

// The routing grid pitch G (board units): p = width + 2 × distance; with grid orientation the
// main grid is halved while it exceeds p, or doubled while twice it stays below p.
double RoutingPitch(const AutoRouteSettings &s, double mainGrid);
// The routing grid's origin: the user zero point reduced modulo G with grid orientation,
// otherwise (0, 0).
DPoint RoutingOrigin(const AutoRouteSettings &s, double pitch, double originX, double originY);
// G as the panel's label shows it: millimetres to 5 decimals, or mil to 3 decimals (2 above 10).
QString RoutingPitchText(double pitch, bool mil);

enum class RouteStatus {
    Successful,
    NotFound,     // no path, a failed trace or a path that fails the final test
    GridTooFine,  // start or target outside the window of at most 800 × 800 cells
    Cancelled,    // Escape or Cancel during the search
};

// The status line's text for a result (Cancelled shows as "Not found"), without the blank.
QString RouteStatusText(RouteStatus s);

// What the router tells the window while it searches. Both calls may process window events.
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    // Each search step: the search rectangle (board units) and its share of the window in
    // percent. Returning false cancels the search.
    virtual bool step(int percent, const DRect &searchRect)
    {
        (void)percent;
        (void)searchRect;
        return true;
    }
    // Asked now and then while cells are classified; true cancels the search.
    virtual bool cancelRequested() { return false; }
    // Around the search (after the obstacles are collected, and at its end).
    virtual void started() {}
    virtual void finished() {}
};

// A route request: the two pads (S, the start, and T, the target), the settings and the
// track defaults of the main window.
struct RouteRequest {
    ObjectId start = ObjectId::None;
    ObjectId target = ObjectId::None;
    AutoRouteSettings settings;
    int32_t trackClearance = kDefaultClearance;  // clearance of the new track (main window's default)
};

struct RouteStats {
    int attempts = 0;          // search rectangles tried
    int64_t classified = 0;    // cells classified
    size_t obstacles = 0;      // obstacle polygons collected (drill squares included)
    size_t obstaclesBuilt = 0; // of those, outlines actually built (near a searched cell)
    int windowWidth = 0, windowHeight = 0;  // in cells
};

struct RouteOutcome {
    RouteStatus status = RouteStatus::NotFound;
    std::optional<TObjekt> track;  // the routed track, not yet on the board (success only)
    RouteStats stats;
};

// Finds a route between the pads of `req` on the active layer of `record` (the editing
// state's copy while the board is active: layer, planes, inner layers, size, grid, origin).
// The board is left as it was: the net trace borrows the selection marks and gives them back.
// Pads that are missing or not pads give NotFound.
RouteOutcome FindRoute(Board &board, const BoardRecord &record, const RouteRequest &req,
                       RouteObserver *observer = nullptr);

// Puts a routed track on the board in place of the Connection S–T: the track is appended with
// its routed-connection flag and its pad references, and the Connection leaves both lists.
TObjekt *ApplyRoute(Board &board, TObjekt track, TObjekt &start, TObjekt &target);

// Turns a routed track back into its Connection and deletes the track; when a pad has gone
// meanwhile only the routed-connection flag is cleared. False for anything but a routed track.
bool ResolveRoute(Board &board, TObjekt &track);

// The first PAD or SMDPAD in list order that is selected and has a selected partner in its
// connection list, and that partner (the highlighted air wire's pads).
std::optional<std::pair<ObjectId, ObjectId>> SelectedRoutePair(const Board &board);

// The two commands on the active board, each one undo step; a route that fails or is
// cancelled leaves the board and the undo list untouched.
RouteOutcome RouteConnection(Project &p, EditingState &s, const RouteRequest &req,
                             RouteObserver *observer = nullptr);
bool ResolveAutoroute(Project &p, EditingState &s, ObjectId track);

}  // namespace tracora
