/*
 * Builds the rows of the component table and edits components through that table.
 * BuildComponentRows gathers every component's ID, value, side, SMD status and optional placement
 * position in one pass, then sorts the rows with ComponentRowBefore. That order compares ID
 * prefixes case-insensitively and trailing numbers numerically. ComponentCellText and
 * SetComponentCell read and write single cells. FullySelectedComponent finds the one component a
 * selection covers.
 */
#include "model/ComponentList.h"

#include "base/NumberFormat.h"
#include "base/Rounding.h"
#include "model/Component.h"
#include "model/StrokeFont.h"

#include <algorithm>
#include <cstdlib>

namespace tracora {

namespace {

constexpr int kMaxCellText = 255;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The ID split into its prefix and its trailing run of digits (without leading zeros).
struct IdParts {
    QStringView prefix, digits;
};

// The digit run is taken from the end, and its leading zeros are skipped. For example, "R010"
// gives prefix "R" and digits "10". "C0" and "R00" give empty digits, so an all-zero number equals
// no number, and an ID without digits also gets empty digits.
IdParts splitId(const QString &id)
{
    qsizetype end = id.size();
    while (end > 0 && isDigit(id[end - 1])) --end;
    qsizetype first = end;
    while (first < id.size() - 1 && id[first] == u'0') ++first;
    QStringView digits = QStringView(id).mid(first);
    if (digits == u"0") digits = {};
    return {QStringView(id).left(end), digits};
}

// Decimal digit runs without leading zeros compare by length first: no overflow, any length.
int compareNumbers(QStringView a, QStringView b)
{
    // A shorter run is a smaller number, so "9" sorts before "10". Equal lengths compare as text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Running totals of one component while the objects are walked once.
struct Tally {
    const TObjekt *id = nullptr, *value = nullptr;
    SideTally side;
    int smdPads = 0, pads = 0;
    std::vector<const TObjekt *> members;
};

}  // namespace

int CompareComponentIds(const QString &a, const QString &b)
{
    const IdParts pa = splitId(a), pb = splitId(b);
    // Case is ignored, so "r1" and "R1" compare equal, and ComponentRowBefore then orders them by
    // component number.
    const int prefix = pa.prefix.compare(pb.prefix, Qt::CaseInsensitive);
    if (prefix != 0) return prefix < 0 ? -1 : 1;
    const int number = compareNumbers(pa.digits, pb.digits);
    return number < 0 ? -1 : number > 0 ? 1 : 0;
}

bool ComponentRowBefore(const ComponentRow &a, const ComponentRow &b)
{
    const int c = CompareComponentIds(a.id, b.id);
    return c != 0 ? c < 0 : a.number < b.number;
}

QString PlacementRotationText(double degrees)
{
    // The value is rounded to tenths and printed without a trailing ".0", using the locale's
    // decimal separator. For example, -12.34 gives "-12" + separator + "3". -0.04 rounds to 0 and
    // prints "0" with no minus sign.
    const int64_t tenths = roundToInt64(degrees * 10);
    const int64_t whole = std::llabs(tenths) / 10, fraction = std::llabs(tenths) % 10;
    QString t = tenths < 0 ? QStringLiteral("-") : QString();
    t += QString::number(whole);
    if (fraction) t += numberFormat().decimal + QString::number(fraction);
    return t;
}

std::vector<ComponentRow> BuildComponentRows(const ObjectList &objects, bool positions)
{
    // Component numbers index the tallies through a table of 65536 slots, so each object is
    // looked at once and each component's tally is found in constant time.
    std::vector<int32_t> slot(65536, -1);
    std::vector<Tally> tallies;
    std::vector<uint16_t> numbers;
    for (const auto &o : objects) {
        const uint16_t n = o->ComponentNo;
        if (n == 0) continue;
        if (slot[n] < 0) {
            slot[n] = int32_t(tallies.size());
            tallies.emplace_back();
            numbers.push_back(n);
        }
        Tally &t = tallies[size_t(slot[n])];
        // The last ID and value texts in list order win, as in ComponentIdText.
        if (IsIdText(*o)) t.id = o.get();
        if (IsValueText(*o)) t.value = o.get();
        t.side.add(*o);
        if (o->Layer == C1 || o->Layer == C2) {
            t.smdPads += o->Kind == SMDPAD;
            t.pads += o->Kind == PAD;
        }
        if (positions) t.members.push_back(o.get());
    }
    std::vector<ComponentRow> rows;
    rows.reserve(tallies.size());
    const QString none = QStringLiteral("---");
    for (size_t i = 0; i < tallies.size(); ++i) {
        const Tally &t = tallies[i];
        ComponentRow r;
        r.number = numbers[i];
        r.hasId = t.id != nullptr;
        r.hasValue = t.value != nullptr;
        if (t.id) r.id = t.id->Text;
        if (t.value) r.value = t.value->Text;
        r.usePickPlace = t.id && t.id->UsePickPlace == 1;
        // Rotation and package show "---" unless the ID text has its placement data in use.
        r.rotation = r.usePickPlace ? PlacementRotationText(t.id->PlaceRotation) : none;
        r.package = r.usePickPlace ? t.id->Package : none;
        if (t.id) r.comment = t.id->Comment;
        r.top = t.side.top();
        // This applies the same rule as IsSmdComponent, where ties count as SMD.
        r.smd = t.smdPads >= t.pads;
        if (positions) r.position = PlacementPositionOf(t.members);
        rows.push_back(std::move(r));
    }
    // Rows without an ID text have an empty prefix and sort first.
    std::sort(rows.begin(), rows.end(), ComponentRowBefore);
    return rows;
}

QString ComponentCellText(const ComponentRow &row, int column, int k)
{
    switch (column) {
    // `k` is the display position the caller passes in, not the component number.
    case ColNumber: return QString::number(k);
    case ColId: return row.id;
    case ColValue: return row.value;
    case ColLayer: return row.top ? QStringLiteral("TOP") : QStringLiteral("BOT");
    // The degree sign is added only to a real rotation, never to "---".
    case ColRotation: return row.usePickPlace ? row.rotation + QChar(0x00B0) : row.rotation;
    case ColPackage: return row.package;
    case ColComment: return row.comment;
    default: return {};
    }
}

bool SetComponentCell(ObjectList &objects, uint16_t component, int column, const QString &text)
{
    if (component == 0) return false;
    // The text is cut before the comparison, so an edit that only differs beyond 255 characters
    // reports no change.
    const QString t = text.left(kMaxCellText);
    switch (column) {
    case ColId:
    case ColValue: {
        TObjekt *label = column == ColId ? ComponentIdText(objects, component) : ComponentValueText(objects, component);
        if (!label || label->Text == t) return false;
        label->Text = t;
        // Only ID and value texts are drawn, so only they need their strokes rebuilt.
        GenerateStrokes(*label, false);
        return true;
    }
    case ColComment: {
        TObjekt *id = ComponentIdText(objects, component);
        if (!id || id->Comment == t) return false;
        id->Comment = t;
        return true;
    }
    default: return false;
    }
}

uint16_t FullySelectedComponent(const ObjectList &objects)
{
    uint16_t touched = 0;
    // Indexed by component number. This marks components that have a visible member left
    // unselected. Unselected hidden texts do not block full selection.
    std::vector<bool> incomplete(65536, false);
    for (const auto &o : objects) {
        const uint16_t n = o->ComponentNo;
        if (n == 0) continue;
        if (!o->Selected) {
            if (!IsHiddenText(*o)) incomplete[n] = true;
            continue;
        }
        // A selection touching two numbered components has no single component. Selected objects
        // with number 0 do not count against it.
        if (touched != 0 && touched != n) return 0;
        touched = n;
    }
    return touched != 0 && !incomplete[touched] ? touched : 0;
}

}  // namespace tracora
