// Files that hold values no board can have: each is refused with a message, and the open
// project stays as it was. The reproducers live with the fuzz regression inputs.
#include "LayoutTestProject.h"
#include "TestSupport.h"
#include "base/Language.h"
#include "model/LayoutBounds.h"
#include "model/LayoutFile.h"
#include "model/ObjectBlock.h"
#include "model/StrokeFont.h"
#include "model/Texts.h"

#include <gtest/gtest.h>
#include <limits>

using namespace tracora;

namespace {

// The file is read from the folder given by the TRACORA_REGRESSIONS macro.
QByteArray regression(const char *name) { return test::readFile(QStringLiteral(TRACORA_REGRESSIONS "/") + name); }

// A version-6 file of one 100 x 50 mm board holding the given objects.
QByteArray v6File(const std::vector<TObjekt> &objects)
{
    Project p;
    auto b = std::make_unique<Board>();
    b->name = QStringLiteral("B");
    // At these sizes, 100 mm is 1000000 units, so one metre is 10000000. The bounds cases below
    // rely on this scale: 9 m is 90000000 and 11 m is 110000000.
    b->record.Width = 1000000;
    b->record.Height = 500000;
    for (const TObjekt &o : objects) b->add(o);
    p.boards.push_back(std::move(b));
    p.activeIndex = 0;
    // The whole project form is written, so each case goes through the same full read as a saved
    // file.
    return WriteLayout(p, LayoutForm::Project);
}

TObjekt track(FPoint a, FPoint b, int32_t width = 8000)
{
    TObjekt t = NewObject();
    InitTrack(t, width, C1);
    AddPoint(t, a);
    AddPoint(t, b);
    return t;
}

}  // namespace

TEST(LayoutBounds, ReproducersAreRefusedWithTheirVersionAndTheProjectStays)
{
    // The language is set to English so the expected message texts are fixed.
    const test::ScopedLanguage english(1);
    struct Case {
        const char *file;
        int version;
        // The message is held by reference because each case names one of the existing message
        // objects.
        const Text3 &message;
    } cases[] = {
        {"layout/v0-origin-overflow.trc", 0, kLayoutOutOfBounds},
        {"layout/v6-zone-count-min.trc6", 6, kLayoutDamaged},
        {"layout/v6-huge-values.trc6", 6, kLayoutOutOfBounds},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray data = regression(c.file);
        ASSERT_FALSE(data.isEmpty());
        EditingState s;
        Project p = test::makeRichProject(s);
        // The open project is serialised first; comparing bytes afterwards shows that neither the
        // failed read nor the failed append changed it.
        const QByteArray before = WriteLayout(p, LayoutForm::Project);
        const LayoutReadResult r = ReadLayout(data, QStringLiteral("x.trc6"), p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.version, c.version);
        // The message carries the name passed to the read, not the regression file's own name.
        EXPECT_EQ(r.message, c.message.str().arg(QStringLiteral("x.trc6")));
        const LayoutReadResult a = ReadLayoutAppend(data, QStringLiteral("x.trc6"), p, s);
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(WriteLayout(p, LayoutForm::Project), before);
    }
}

TEST(LayoutBounds, EveryCoordinateSizeAndAngleIsChecked)
{
    // One bad value per case, in an otherwise valid version-6 file.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto pad = [](float drill) {
        TObjekt o = NewObject();
        InitPad(o, {10000, -10000}, C1, 1, 9000, drill);
        return o;
    };
    auto circle = [](int32_t start, int32_t stop) {
        TObjekt o = NewObject();
        InitCircle(o, {10000, -10000}, C1, 9000, 8000);
        o.ParamB = start;
        o.ParamA = stop;
        return o;
    };
    struct Case {
        const char *what;
        TObjekt o;
        bool ok;
    };
    // 200000000 units is 20 m of clearance, beyond any board.
    TObjekt clearance = track({0, 0}, {1, 1});
    clearance.Clearance = 200000000;
    TObjekt idText = NewObject();
    InitText(idText, {10000, -10000}, QStringLiteral("R1"), S1, 15000, 1, 1, false, false, 0);
    GenerateStrokes(idText, false);
    idText.Form = 1;
    idText.ComponentNo = 1;
    TObjekt rotated = idText;
    // Copies of the valid ID text each get one bad value, so only that value can cause the
    // refusal.
    rotated.PlaceRotation = std::numeric_limits<double>::quiet_NaN();
    TObjekt wideStroke = idText;
    wideStroke.Strokes[0].ParamA = 2000000000;
    TObjekt spokes = pad(3000);
    spokes.ParamC = 2000000000;
    TObjekt oneNode = track({0, 0}, {1, 1});
    // A track with a single point lying out of range still reads, because the clean-up removes it.
    oneNode.Points = {{110000000, 0}};
    // For the arc angles, in thousandths of a degree, ten turns is 3600000, so 3600001 is refused.
    // The old whole-degree 999 is read as 999000 and accepted, and INT32_MIN is brought within
    // range as one turn.
    const Case cases[] = {
        {"plain track", track({0, 0}, {100000, -100000}), true},
        {"point at 9 m", track({0, 0}, {90000000, 0}), true},
        {"point at 11 m", track({0, 0}, {110000000, 0}), false},
        {"point NaN", track({0, 0}, {nan, 0}), false},
        {"point infinite", track({0, 0}, {0, -inf}), false},
        {"track width 2e9", track({0, 0}, {1, 1}, 2000000000), false},
        {"negative track width 2e9", track({0, 0}, {1, 1}, -2000000000), false},
        {"negative track width", track({0, 0}, {1, 1}, -1), false},
        {"clearance 20 m", clearance, false},
        {"pad drill NaN", pad(nan), false},
        {"pad drill 1e30", pad(1e30f), false},
        {"spoke width 2e9 %", spokes, false},
        {"arc 90..180 degrees", circle(90000, 180000), true},
        {"arc of old whole degrees, 999 turned into 999000", circle(0, 999000), true},
        {"arc angle beyond ten turns", circle(0, 3600001), false},
        {"arc angle at INT32_MAX", circle(0, std::numeric_limits<int32_t>::max()), false},
        {"negative arc angle at INT32_MIN, turned into one turn", circle(std::numeric_limits<int32_t>::min(), 0), true},
        {"ID text", idText, true},
        {"placement rotation NaN", rotated, false},
        {"text stroke width 2e9", wideStroke, false},
        {"a one-point track at 11 m, which the clean-up removes", oneNode, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        const LayoutReadResult r = ReadLayout(v6File({c.o}), QStringLiteral("x.trc6"), p);
        EXPECT_EQ(r.ok, c.ok) << r.message.toStdString();
        if (!c.ok) {
            // Every refusal here uses the out-of-bounds message, not the damaged one.
            EXPECT_EQ(r.message, kLayoutOutOfBounds.str().arg(QStringLiteral("x.trc6")));
        }
    }
    // A file cut short is damaged, whatever values it held before the cut.
    Project p;
    const QByteArray bad = v6File({track({0, 0}, {110000000, 0}), track({0, 0}, {1, 1})});
    // Dropping the last 200 bytes cuts off the second track, and the result is reported as damaged
    // even though the first track is already out of bounds.
    const LayoutReadResult r = ReadLayout(bad.left(bad.size() - 200), QStringLiteral("x.trc6"), p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kLayoutDamaged.str().arg(QStringLiteral("x.trc6")));
}

TEST(LayoutBounds, OldTextsKeep255CharactersAndAStrokeLimit)
{
    const test::ScopedLanguage english(1);
    {
        SCOPED_TRACE("version 4, one text of 1 MB");
        Project p;
        const LayoutReadResult r = ReadLayout(regression("layout/v4-long-text.trc"), QStringLiteral("x.trc"), p);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_EQ(p.active()->objects.size(), 1u);
        const TObjekt &t = *p.active()->objects[0];
        EXPECT_EQ(t.Kind, TEXT);
        // The 1 MB text is kept as its first 255 characters, and strokes are still generated for
        // it.
        EXPECT_EQ(t.Text, QString(255, u'W'));
        EXPECT_FALSE(t.Strokes.empty());
    }
    {
        SCOPED_TRACE("version 0, 65535 short texts");
        ByteWriter w;
        w.u32(0xFFAA3300u);
        w.i32(16000);
        w.i32(10000);
        // The 16-bit count announces 65535 records.
        w.u16(65535);
        for (int i = 0; i < 65535; ++i) {
            const qsizetype start = w.size();
            w.u8(LEGACYTEXT);
            // These five fields are written through int16, so negative values are stored as their
            // 16-bit two's-complement pattern.
            for (int v : {100 + i % 100, -100, 0, 0, -1200}) w.u16(uint16_t(int16_t(v)));
            w.u8(0);
            w.u8(S1);
            w.u8(0);
            WriteShortString(w, QStringLiteral("WWWWWWWWWWWWWWW"), 15);
            // Each record is zero-padded to exactly 49 bytes from its own start.
            w.zeros(49 - int(w.size() - start));
        }
        Project p;
        // 65535 texts of 15 characters each go past the stroke limit, so the read is refused with
        // the too-much-text message and the file is still reported as version 0.
        const LayoutReadResult r = ReadLayout(w.bytes(), QStringLiteral("x.trc"), p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.version, 0);
        EXPECT_EQ(r.message, kLayoutTooMuchText.str().arg(QStringLiteral("x.trc")));
    }
}

TEST(LayoutBounds, NegativeArcAnglesOfOldFilesStayPutAcrossSaves)
{
    // Found by fuzzing: -10 whole degrees read as -10000 counted as whole degrees again at the
    // next read, a thousandfold more with every save, until the file no longer opened.
    Project p;
    ASSERT_TRUE(ReadLayout(regression("layout/v3-negative-arc-angle-grows-on-save.trc"), QStringLiteral("x"), p).ok);
    const TObjekt *arc = nullptr;
    for (const auto &o : p.active()->objects)
        if (o->Kind == CIRCLE) arc = o.get();
    ASSERT_NE(arc, nullptr);
    // ParamA is in thousandths of a degree, so -10 degrees is stored as 350000, the same direction
    // as -10 but within one turn.
    EXPECT_EQ(arc->ParamA, 350000);  // -10 degrees, the same direction
    EXPECT_EQ(arc->ParamB, 0);
    QByteArray bytes = WriteLayout(p, LayoutForm::Project);
    // Three read-and-write rounds must each give the same bytes, so the angle cannot grow with
    // each save.
    for (int save = 0; save < 3; ++save) {
        Project q;
        ASSERT_TRUE(ReadLayout(bytes, QStringLiteral("x"), q).ok);
        const QByteArray again = WriteLayout(q, LayoutForm::Project);
        EXPECT_EQ(again, bytes);
        bytes = again;
    }
}
