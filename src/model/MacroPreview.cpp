/*
 * Turns macros to the other board side or by 90°, and keeps the macro shown in the preview panel
 * tied to its file. MacroPreview loads a file and flips it to the chosen side. It tracks edits in
 * modified_ and writes them back through WriteMacro before another macro replaces it; flips made
 * only for display do not count as edits.
 */
#include "model/MacroPreview.h"

#include "model/Component.h"
#include "model/StrokeFont.h"

#include <QFileInfo>
#include <cmath>

namespace tracora {
namespace {

void swapLayers(TObjekt &o)
{
    // Only copper and silk layers swap; any other layer stays.
    auto swap = [](uint8_t &l) {
        if (l == C1) l = C2;
        else if (l == C2) l = C1;
        else if (l == S1) l = S2;
        else if (l == S2) l = S1;
    };
    swap(o.Layer);
    for (TObjekt &s : o.Strokes) swap(s.Layer);
}

void moveToOrigin(ObjectList &objects, const GridSnap &toGrid)
{
    const DPoint ref = MacroReferencePoint(objects, false, toGrid);
    if (ref.x == 0 && ref.y == 0) return;
    for (auto &o : objects) MoveBy(*o, -ref.x, -ref.y);
}

}  // namespace

void FlipMacro(ObjectList &objects, const GridSnap &toGrid)
{
    for (auto &o : objects) {
        MirrorX(*o, 0);
        swapLayers(*o);
        if (IsIdText(*o)) o->PlaceOffsetX = -o->PlaceOffsetX;
    }
    // Mirroring changes which point is the reference, so the macro is moved back to the origin
    // afterwards.
    moveToOrigin(objects, toGrid);
}

void RotateMacro(ObjectList &objects, bool top, bool labelsReadable, const GridSnap &toGrid)
{
    // Texts that stood in their automatic places beside the part go there again.
    const bool aligned = AlignComponentTexts(objects, 0, false, false, true);
    for (auto &o : objects) {
        RotateAbout(*o, 0, 0, 90);
        if (o->Kind == TEXT) GenerateStrokes(*o, false);
        if (labelsReadable) TurnLabelReadable(*o);
    }
    moveToOrigin(objects, toGrid);
    // Strokes rebuilt from the reference point and angle where the text ends: moved strokes
    // would gather rounding, rebuilt ones come back the same after four turns.
    for (auto &o : objects)
        if (o->Kind == TEXT) GenerateStrokes(*o, false);
    if (aligned) AlignComponentTexts(objects, 0, true, false, true);
    for (auto &o : objects) {
        if (!IsIdText(*o)) continue;
        // fmod keeps the sign, so a negative result is wrapped. On the top side, 0° gives -90 and
        // then 270; on the bottom side, 270° gives 360, which fmod makes 0.
        double r = std::fmod(o->PlaceRotation + (top ? -90.0 : 90.0), 360.0);
        if (r < 0) r += 360.0;
        o->PlaceRotation = r;
    }
}

bool MacroPreview::load(const QString &path, QString *writeBackError, const LayoutReadOptions &opt)
{
    // The previous macro's edits are written first; a failure there is reported but does not stop
    // the load.
    if (modified_) {
        QString e;
        if (!writeBack(&e) && writeBackError) *writeBackError = e;
    }
    // State is reset before reading, so a failed read leaves an empty preview that keeps the new
    // path.
    path_ = path;
    objects_.clear();
    line1_.clear();
    line2_.clear();
    modified_ = false;
    MacroContents m;
    if (QFileInfo(path).suffix().compare(QLatin1String("tmk"), Qt::CaseInsensitive) != 0 ||
        !ReadMacroFile(path, m, opt))
        return false;
    objects_ = std::move(m.objects);
    line1_ = m.line1;
    line2_ = m.line2;
    applySide();
    modified_ = false;
    return true;
}

void MacroPreview::clear()
{
    objects_.clear();
    path_.clear();
    line1_.clear();
    line2_.clear();
    modified_ = false;
}

bool MacroPreview::writeBack(QString *error)
{
    if (!modified_) return true;
    // The flag is cleared before saving, and a file that no longer exists is not recreated.
    modified_ = false;
    if (path_.isEmpty() || !QFileInfo::exists(path_)) return true;
    return save(error);
}

bool MacroPreview::save(QString *error)
{
    modified_ = false;
    return WriteMacro(path_, objects_, line1_, line2_, false, error, toGrid_);
}

void MacroPreview::setLines(const QString &line1, const QString &line2)
{
    const QString a = line1.left(kMacroLineLength), b = line2.left(kMacroLineLength);
    // Lines are compared after cutting to 50 characters, so unchanged text marks nothing as
    // modified.
    if (a == line1_ && b == line2_) return;
    line1_ = a;
    line2_ = b;
    modified_ = true;
}

void MacroPreview::setTop(bool top)
{
    top_ = top;
    applySide();
}

void MacroPreview::rotate(bool labelsReadable)
{
    if (objects_.empty()) return;
    RotateMacro(objects_, top_, labelsReadable, toGrid_);
    modified_ = true;
}

void MacroPreview::applySide()
{
    if (!objects_.empty() && ListOnTop(objects_) != top_) FlipMacro(objects_, toGrid_);
}

}  // namespace tracora
