#pragma once
#include "model/BoardRecord.h"
#include "model/Objekt.h"

#include <QString>
#include <memory>
#include <vector>

namespace tracora {

// A board's objects; each TObjekt lives at a stable address for as long as it is listed.
using ObjectList = std::vector<std::unique_ptr<TObjekt>>;

// One undo or redo step: a full snapshot of a board's objects, origin and size.
struct UndoStep {
    ObjectList objects;
    int32_t originX = 0, originY = 0;
    int32_t width = 0, height = 0;
};

struct ZoomHistoryEntry {
    double zoom = 0.001;
    int32_t scrollX = 0, scrollY = 0;
};

struct Board {
    QString name;  // the tab caption is name + " "
    BoardRecord record;
    ObjectList objects;
    std::vector<UndoStep> undo;
    std::vector<UndoStep> redo;
    std::vector<ZoomHistoryEntry> zoomHistory;

    TObjekt &add(TObjekt o);
    int indexOf(const TObjekt *o) const;
};

// Title, author and company at most 100 characters each, comment at most 1900.
struct ProjectInfo {
    QString title, author, company, comment;
    bool operator==(const ProjectInfo &) const = default;
};

// The open layout: its boards, which one is active, project information, file state.
struct Project {
    std::vector<std::unique_ptr<Board>> boards;
    int activeIndex = -1;
    ProjectInfo info;
    bool modified = false;
    QString fileName;

    Board *active() { return activeIndex >= 0 && activeIndex < int(boards.size()) ? boards[size_t(activeIndex)].get() : nullptr; }
    const Board *active() const { return const_cast<Project *>(this)->active(); }
};

// Copies objects with CopyObject and re-points every reference to the copies.
ObjectList CopyObjectList(const ObjectList &source);

// Removes an object from the board, dropping every connection and route reference to it.
void DeleteObject(Board &board, TObjekt *o);

// Group commands on the selected objects of a board.
void GroupSelected(Board &board);
void UngroupSelected(Board &board);

// Default name of a first board by language: "Platine 1", "Board 1", "Carte 1".
QString DefaultBoardName();

}  // namespace tracora
