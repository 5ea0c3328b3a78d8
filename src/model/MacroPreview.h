#pragma once
#include "model/MacroFile.h"

#include <QString>

namespace tracora {

// Turns a macro to the other board side: every object mirrored about x = 0, the whole macro
// moved so that its new reference point lies at (0, 0), the ID text's x offset negated,
// C1 ↔ C2 and S1 ↔ S2.
void FlipMacro(ObjectList &objects, const GridSnap &toGrid = {});

// Turns a macro by 90° clockwise about (0, 0) and moves its new reference point to (0, 0).
// With `labelsReadable` ID and value texts that would read upside down turn by another 180°.
// The ID text's placement rotation changes by −90° on the top side, +90° on the bottom side,
// its offsets stay. ID and value texts that stood in their automatic places go there again.
void RotateMacro(ObjectList &objects, bool top, bool labelsReadable, const GridSnap &toGrid = {});

// The macro shown in the panel: its objects, file, description lines and the side it is
// shown for. Changed lines and rotations are written back to the file before another macro
// is loaded.
class MacroPreview {
public:
    const ObjectList &objects() const { return objects_; }
    ObjectList &objects() { return objects_; }
    const QString &path() const { return path_; }
    const QString &line1() const { return line1_; }
    const QString &line2() const { return line2_; }
    bool modified() const { return modified_; }
    bool top() const { return top_; }

    void setGridSnap(GridSnap s) { toGrid_ = std::move(s); }

    // Reads the file (only ".tmk" files) and shows it for the side setting. False: the
    // preview is empty (the caller shows "The macro can not be loaded."). A modified macro
    // shown before is written back first; when that fails, `writeBackError` says why.
    bool load(const QString &path, QString *writeBackError = nullptr, const LayoutReadOptions &opt = {});
    void clear();
    // Writes the macro to its file with its current lines when it was modified.
    bool writeBack(QString *error = nullptr);
    // Writes the macro to its file now (after its component data changed).
    bool save(QString *error = nullptr);

    void setLines(const QString &line1, const QString &line2);
    // The side setting; the macro is flipped when it lies on the other side.
    void setTop(bool top);
    void rotate(bool labelsReadable);

private:
    void applySide();

    ObjectList objects_;
    QString path_;
    QString line1_, line2_;
    bool modified_ = false;
    bool top_ = true;
    GridSnap toGrid_;
};

}  // namespace tracora
