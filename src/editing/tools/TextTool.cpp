/*
 * Text placement keeps one floating text that follows the pointer inside an open gesture. nextText
 * asks for the dialog when needed, begins a gesture, makes the text at the origin and records its
 * bounds relative to its reference point. A left press commits that gesture and sets pending_, so
 * the next movement or left release makes the following text. A right press or end drops the
 * floating text and gives back its running number. TextEntry() holds the dialog values and the
 * running number, and EditTextObject shares them.
 */
#include "editing/tools/TextTool.h"

#include "editing/EditController.h"
#include "editing/TextEditing.h"
#include "editing/Texts.h"
#include "model/EditingState.h"
#include "view/Snap.h"

namespace tracora {

QString TextTool::helpText() const { return kHelpTextPlacement.str(); }

ToolResponse TextTool::begin(ToolContext &c)
{
    c.host.setCursor(ToolCursor::Arrow);
    if (!c.board()) return ToolResponse::switchTo(EditMode::Standard);
    // The remembered dialog values are adjusted to the active layer before the first dialog shows
    // them.
    MirrorForLayer(TextEntry().dialog, c.state.board.ActiveLayer);
    return nextText(c, true, nullptr);
}

ToolResponse TextTool::nextText(ToolContext &c, bool ask, const PointerEvent *at)
{
    pending_ = false;
    TextEntryMemory &memory = TextEntry();
    if (ask) {
        TextDialogValues v = memory.dialog;
        if (!c.host.editText(v)) return ToolResponse::switchTo(EditMode::Standard);
        memory.dialog = Bounded(v);
        // Each confirmed dialog restarts the running number at its start value.
        memory.number = memory.dialog.start;
    }
    Board *b = c.board();
    if (!b) return ToolResponse::switchTo(EditMode::Standard);
    // This gesture is closed by the commit of a left press, or undone by dropFloating, end's
    // revert or a failed creation.
    c.gesture.begin();
    TObjekt *t = CreateTextFromDialog(*b, c.state, memory.dialog, memory.number, {0, 0});
    if (!t) {
        c.gesture.revert();
        c.host.titledMessage(MessageKind::Warning, kTextWarningTitle.str(), kTextNotGenerated.str());
        return ToolResponse::switchTo(EditMode::Standard);
    }
    floating_ = t->Id;
    numbered_ = memory.dialog.addNumber;
    const DRect r = GetBounds(*t);
    // The bounds are stored relative to the reference point so KeepInsideWorkArea can hold the
    // whole text inside. For example, a text at X=100 whose bounds start at left=90 gives
    // box_.left=-10.
    box_ = {r.left - int32_t(t->X), r.top - int32_t(t->Y), r.right - int32_t(t->X), r.bottom - int32_t(t->Y)};
    if (at)
        follow(c, at->board, at->modifiers);
    else
        follow(c, {0, 0}, Modifiers{false, true, false});
    return ToolResponse::changed();
}

void TextTool::follow(ToolContext &c, DPoint pointer, Modifiers m)
{
    Board *b = c.board();
    // The text is looked up by id each time because it can vanish from outside. If it is gone, the
    // tool forgets it.
    TObjekt *t = b && floating_ ? b->find(*floating_) : nullptr;
    if (!t) {
        floating_.reset();
        return;
    }
    // CTRL skips the grid and uses the raw pointer position.
    DPoint p = m.ctrl ? pointer : SnapToGrid(c.state, c.host.grid(), pointer);
    p = KeepInsideWorkArea(p, box_, c.state.board.Width, c.state.board.Height);
    MoveBy(*t, p.x - t->X, p.y - t->Y);
}

void TextTool::dropFloating(ToolContext &c)
{
    if (!floating_) return;
    floating_.reset();
    if (numbered_) --TextEntry().number;  // the number was not used
    // No response is returned on this path, so after undoing the gesture the host is told directly
    // that the board changed.
    if (c.gesture.active()) {
        c.gesture.revert();
        c.host.boardChanged();
    }
}

ToolResponse TextTool::pointer(ToolContext &c, const PointerEvent &e)
{
    if (e.isPress(PointerButton::Right)) {
        dropFloating(c);
        pending_ = false;
        return ToolResponse::switchTo(EditMode::Standard);
    }
    // The next text is made on a later event rather than in the press. The commit returned for the
    // press closes the placed text's gesture before nextText begins a new one.
    if (pending_ && (e.type == PointerEvent::Type::Move || e.isRelease(PointerButton::Left)))
        return nextText(c, askPending_, &e);
    if (!floating_) return ToolResponse::nothing();
    if (e.type == PointerEvent::Type::Move) {
        follow(c, e.board, e.modifiers);
        return ToolResponse::changed();
    }
    if (e.isPress(PointerButton::Left)) {
        follow(c, e.board, e.modifiers);
        floating_.reset();
        pending_ = true;
        // A numbered text is followed at once by the next number. Otherwise the dialog is asked
        // for again.
        askPending_ = !numbered_;
        return ToolResponse::commit();
    }
    return ToolResponse::nothing();
}

ToolResponse TextTool::end(ToolContext &, EndReason why)
{
    const bool had = floating_.has_value();
    // The running number is given back as in dropFloating. The gesture is undone by the revert
    // response rather than here.
    if (had && numbered_) --TextEntry().number;
    floating_.reset();
    // A text lost to the window losing the keyboard, or to an undo, comes back with the
    // next movement; ESC and a change of mode end the placement.
    if (why == EndReason::FocusLost || why == EndReason::Abandon) {
        if (had) {
            pending_ = true;
            askPending_ = false;
        }
    } else {
        pending_ = false;
    }
    // Every end answers revert, so any text that was not placed is undone.
    return ToolResponse::revert();
}

ToolResponse EditTextObject(ToolContext &c, ObjectId id)
{
    Board *b = c.board();
    const TObjekt *t = b ? b->find(id) : nullptr;
    if (!t || t->Kind != TEXT) return ToolResponse::nothing();
    TextEntryMemory &memory = TextEntry();
    TextDialogValues v = DialogValuesOf(*t, memory.dialog);
    if (!c.host.editText(v)) return ToolResponse::nothing();
    memory.dialog = Bounded(v);
    memory.number = memory.dialog.start;
    c.gesture.begin();
    // The text is looked up again to get a writable object, and selecting it makes the new values
    // visible as the current selection.
    if (TObjekt *text = b->find(id)) {
        text->Selected = 1;
        ApplyDialogValues(*text, memory.dialog);
    }
    return ToolResponse::commit();
}

}  // namespace tracora
