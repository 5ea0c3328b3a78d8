/*
 * Manages the project's board list and the editing record of the active board. EditingState keeps
 * a working copy of that record in s.board: StoreBoardState writes it back, and ActivateBoard
 * stores it before loading the next board's record. Any switch of the active board must therefore
 * go through ActivateBoard, or edits to the origin are lost. ComputeNewBoard turns the millimetres
 * of the new-board input into units and an optional outline object, and AddNewBoard adds that
 * board and applies its origin.
 */
#include "model/BoardList.h"

#include "base/Rounding.h"

#include <algorithm>

namespace tracora {

Board &AddBoard(Project &p, EditingState &s, const QString &name, int32_t width, int32_t height)
{
    auto b = std::make_unique<Board>();
    b->name = FittingBoardName(name);
    b->record.Width = width;
    b->record.Height = height;
    b->record.OriginX = 0;
    // Y grows upward into negative values, so the origin lies at the top edge (0) or at the bottom
    // edge; with height 1000 the bottom is -1000.
    b->record.OriginY = s.originTop ? 0 : -height;
    p.boards.push_back(std::move(b));
    const int index = int(p.boards.size()) - 1;
    if (p.activeIndex != index) ActivateBoard(p, s, index);
    return *p.boards.back();
}

void StoreBoardState(Project &p, const EditingState &s)
{
    if (Board *b = p.active()) b->record = s.board;
}

void ActivateBoard(Project &p, EditingState &s, int index)
{
    StoreBoardState(p, s);
    // Cleared before the range check, so an invalid index leaves no board active once the old
    // record has been stored.
    p.activeIndex = -1;
    if (index < 0 || index >= int(p.boards.size())) return;
    p.activeIndex = index;
    s.board = p.boards[size_t(index)]->record;
}

void DeleteBoard(Project &p, EditingState &s, int index, bool activateNext)
{
    if (index < 0 || index >= int(p.boards.size())) return;
    // Keeps activeIndex on the same board when an earlier board goes. When the active board itself
    // is deleted, its record is not stored anywhere.
    if (index == p.activeIndex) p.activeIndex = -1;
    else if (index < p.activeIndex) --p.activeIndex;
    p.boards.erase(p.boards.begin() + index);
    if (!activateNext || p.boards.empty()) return;
    if (p.activeIndex < 0) {
        p.activeIndex = -1;
        // The board now at the same position becomes active, or the last one: with 3 boards,
        // deleting index 2 activates index 1.
        ActivateBoard(p, s, std::min(index, int(p.boards.size()) - 1));
    }
}

Board &CopyBoard(Project &p, EditingState &s, const QString &copyPrefix)
{
    StoreBoardState(p, s);
    // Requires an active board; the copy is inserted right after it.
    const Board &src = *p.active();
    auto b = std::make_unique<Board>();
    b->name = FittingBoardName(copyPrefix + src.name);
    b->record = src.record;
    b->objects = CopyObjectList(src.objects);
    RenewIds(b->objects);  // ids are unique in the project
    const int at = p.activeIndex + 1;
    p.boards.insert(p.boards.begin() + at, std::move(b));
    p.activeIndex = -1;  // the record was stored above
    ActivateBoard(p, s, at);
    p.modified = true;
    return *p.boards[size_t(at)];
}

bool MoveBoard(Project &p, int from, int to)
{
    const int n = int(p.boards.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
    // The active board is tracked by pointer: with A,B,C and B active, moving 0 to 2 gives B,C,A
    // and activeIndex 0.
    Board *active = p.active();
    auto b = std::move(p.boards[size_t(from)]);
    p.boards.erase(p.boards.begin() + from);
    p.boards.insert(p.boards.begin() + to, std::move(b));
    for (int i = 0; i < n; ++i)
        if (p.boards[size_t(i)].get() == active) p.activeIndex = i;
    p.modified = true;
    return true;
}

void ClearProject(Project &p)
{
    // modified and fileName are left as they are.
    p.activeIndex = -1;
    p.boards.clear();
    p.info = {};
}

bool SetOrigin(EditingState &s, int32_t x, int32_t y)
{
    // Returns whether the origin changed.
    if (s.board.OriginX == x && s.board.OriginY == y) return false;
    s.board.OriginX = x;
    s.board.OriginY = y;
    return true;
}

namespace {
int32_t mm(double v) { return roundToInt(v * kUnitsPerMm); }
}  // namespace

NewBoardResult ComputeNewBoard(const NewBoardInput &in, bool originTop)
{
    NewBoardResult r;
    switch (in.page) {
    case NewBoardPage::Empty:
        r.width = mm(in.widthMm);
        r.height = mm(in.heightMm);
        r.originX = 0;
        r.originY = originTop ? 0 : -r.height;
        break;
    case NewBoardPage::Rectangular: {
        const int32_t w = mm(in.widthMm), h = mm(in.heightMm), m = mm(in.marginMm);
        r.width = w + 2 * m;
        r.height = h + 2 * m;
        TObjekt t = NewObject();
        InitTrack(t, 0, O);
        t.Clearance = 0;
        // Five points close the rectangle inset by the margin. For w=100, h=50, m=5 units: width
        // 110, height 60, corners (5,-5), (105,-5), (105,-55), (5,-55).
        for (auto [x, y] : {std::pair{m, -m}, {m + w, -m}, {m + w, -m - h}, {m, -m - h}, {m, -m}})
            AddPoint(t, {float(x), float(y)});
        r.outline = std::move(t);
        r.originX = m;
        r.originY = originTop ? -m : -m - h;
        break;
    }
    case NewBoardPage::Round: {
        const int32_t d = mm(in.diameterMm), m = mm(in.roundMarginMm);
        const double radius = d / 2.0;
        r.width = r.height = d + 2 * m;
        TObjekt c = NewObject();
        // The centre lies radius+margin in from the left and top edges, so the circle touches the
        // margin on every side.
        InitCircle(c, {float(radius + m), float(-(radius + m))}, O, float(radius), float(radius));
        c.Clearance = 0;
        r.outline = std::move(c);
        r.originX = m;
        r.originY = originTop ? -m : -m - d;
        break;
    }
    }
    return r;
}

bool NewBoardTooBig(const NewBoardInput &in)
{
    if (in.page == NewBoardPage::Empty) return false;
    // The origin does not affect the size, so either origin setting gives the same answer. An
    // empty board is never reported as too big.
    const NewBoardResult r = ComputeNewBoard(in, false);
    return r.width > kMaxBoardSide || r.height > kMaxBoardSide;
}

Board &AddNewBoard(Project &p, EditingState &s, const QString &name, const NewBoardInput &in)
{
    const NewBoardResult r = ComputeNewBoard(in, s.originTop);
    Board &b = AddBoard(p, s, name, r.width, r.height);
    // add() gives the outline a fresh id.
    if (r.outline) b.add(*r.outline);
    s.board.OriginX = r.originX;
    s.board.OriginY = r.originY;
    // AddBoard loaded s.board from the new record, so the origin is set there and copied back,
    // keeping the board and the editing state in agreement.
    b.record = s.board;
    return b;
}

}  // namespace tracora
