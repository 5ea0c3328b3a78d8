#pragma once
#include "model/BoardRecord.h"
#include "model/Objekt.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tracora {

// A board's objects; each TObjekt lives at a stable address for as long as it is listed.
using ObjectList = std::vector<std::unique_ptr<TObjekt>>;

// One undo or redo step: a full snapshot of a board's objects, origin and size.
struct UndoStep {
    ObjectList objects;
    int32_t originX = 0, originY = 0;
    int32_t width = 0, height = 0;
    uint8_t innerLayers = 0;  // inner-layer objects come back with the layers they lie on
};

struct ZoomHistoryEntry {
    double zoom = 0.001;
    int32_t scrollX = 0, scrollY = 0;
};

struct Board {
    Board();
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;
    // A moved board is a new board to every cache: it gets a serial of its own.
    Board(Board &&other) noexcept;
    Board &operator=(Board &&other) noexcept;

    QString name;  // the tab caption is name + " "
    BoardRecord record;
    ObjectList objects;
    std::vector<UndoStep> undo;
    std::vector<UndoStep> redo;
    std::vector<ZoomHistoryEntry> zoomHistory;

    // Appends an object as a new one (it gets a fresh id) and counts the change.
    TObjekt &add(TObjekt o);
    int indexOf(const TObjekt *o) const;

    // The listed object with this id, or nullptr. Constant time on average; never returns an
    // object that is not in the list, whatever happened to the list since the last call.
    TObjekt *find(ObjectId id);
    const TObjekt *find(ObjectId id) const { return const_cast<Board *>(this)->find(id); }

    // Counts every change of the objects: each committed edit, undo, redo, revert and each
    // step of a gesture in progress. Caches built from the objects (the drawing index, outline
    // polygons, a net trace) keep the revision they were built at and rebuild when it differs.
    uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }
    // Identity of this board for the life of the program (addresses can be reused).
    uint64_t serial() const { return serial_; }

private:
    uint64_t revision_ = 1;
    uint64_t serial_;
    mutable std::unordered_map<ObjectId, uint32_t> idIndex_;  // id -> position in the list
    mutable uint64_t indexedRevision_ = 0;
    mutable size_t indexedSize_ = 0;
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

// Copies objects with CopyObject and re-points every reference to the copies. The copies keep
// the ids of their sources (a snapshot of the same objects).
ObjectList CopyObjectList(const ObjectList &source);
// The same for some objects: references among them point to the copies, references to
// objects outside the list are dropped (a clipboard of part of a board).
ObjectList CopyObjects(const std::vector<TObjekt *> &sources);
// Gives every object of the list (and every stroke of a text) a new id: for copies that join
// a board as new objects beside their sources.
void RenewIds(ObjectList &objects);

// Removes an object from the board, dropping every connection and route reference to it.
void DeleteObject(Board &board, TObjekt *o);

// Group commands on the selected objects of a board.
void GroupSelected(Board &board);
void UngroupSelected(Board &board);

// A board name holds at most 30 characters (one byte each in the layout file). Longer names
// are cut here, where the user sees it, rather than silently by the file.
constexpr int kMaxBoardName = 30;
QString FittingBoardName(const QString &name);

// Default name of a first board by language: "Platine 1", "Board 1", "Carte 1".
QString DefaultBoardName();

}  // namespace tracora
