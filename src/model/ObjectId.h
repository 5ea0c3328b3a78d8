#pragma once
#include <cstdint>
#include <functional>

namespace tracora {

// The run-time identity of a drawn object. Every TObjekt gets a fresh id when it is made;
// copies keep it (an undo snapshot restores the same ids), and an object that is duplicated
// into a board as a new object gets a fresh one (`RenewIds`). Ids are never written to a
// file. Anything that refers to an object from outside its board's list holds its id and
// resolves it with `Board::find` when it acts: a deleted object's id resolves to nothing.
enum class ObjectId : uint64_t { None = 0 };

// A new id, unique for the life of the program.
ObjectId NewObjectId();

}  // namespace tracora

template <>
struct std::hash<tracora::ObjectId> {
    size_t operator()(tracora::ObjectId id) const noexcept { return std::hash<uint64_t>()(uint64_t(id)); }
};
