#pragma once
#include "model/Board.h"
#include "model/EditingState.h"

#include <optional>

namespace tracora {

// Board list operations on a project. The window layer adds tabs, repaints and messages.
Board &AddBoard(Project &p, EditingState &s, const QString &name, int32_t width, int32_t height);
void StoreBoardState(Project &p, const EditingState &s);
void ActivateBoard(Project &p, EditingState &s, int index);
// Frees the board and activates the one whose tab is then selected (the same index, or the last).
void DeleteBoard(Project &p, EditingState &s, int index, bool activateNext = true);
// Copies the active board right after it and activates the copy.
Board &CopyBoard(Project &p, EditingState &s, const QString &copyPrefix);
// Moves the board at `from` to `to`, keeping it active when it was.
bool MoveBoard(Project &p, int from, int to);
// Deletes every board and clears the project information.
void ClearProject(Project &p);
// Sets the origin of the active board; returns false when it did not change.
bool SetOrigin(EditingState &s, int32_t x, int32_t y);

enum class NewBoardPage { Empty = 0, Rectangular = 1, Round = 2 };

struct NewBoardInput {
    NewBoardPage page = NewBoardPage::Rectangular;
    double widthMm = 160, heightMm = 100, marginMm = 20;  // empty and rectangular pages
    double diameterMm = 100, roundMarginMm = 20;           // round page
};

struct NewBoardResult {
    int32_t width = 0, height = 0;
    std::optional<TObjekt> outline;
    int32_t originX = 0, originY = 0;
};

constexpr int32_t kMaxBoardSide = 5000000;  // 500 mm

NewBoardResult ComputeNewBoard(const NewBoardInput &in, bool originTop);
bool NewBoardTooBig(const NewBoardInput &in);
// Adds a board built from the dialog's input, with its outline and origin, and activates it.
Board &AddNewBoard(Project &p, EditingState &s, const QString &name, const NewBoardInput &in);

}  // namespace tracora
