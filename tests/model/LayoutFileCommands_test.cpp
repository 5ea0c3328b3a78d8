/*
 * Tests the layout file commands: saving, auto-saving, changing the ".trc" extension, the
 * recent-files list, opening, and appending boards. SaveFixture builds one 100000 by 100000 board
 * with five objects: a track inside the work area, a two-track group 9 wholly outside it, and
 * component 3, which has a pad inside and a leg outside. A save removes the outside group only
 * after handing the board to the undo callback; the component stays whole, so three objects
 * remain. The open tests go through PrepareOpen, whose status decides whether AdoptProject or
 * AppendBoardsFromFile may take the result.
 */
#include "LayoutTestProject.h"
#include "TestSupport.h"
#include "base/Language.h"
#include "model/LayoutFileCommands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;
using namespace tracora::test;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // An ASSERT inside a void helper returns from this helper only; the calling test goes on
    // running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TObjekt trackAt(float x, float y)
{
    TObjekt t = NewObject();
    InitTrack(t, 1000, C1);
    t.Points = {{x, y}, {x + 1000, y}};
    return t;
}

struct SaveFixture : ::testing::Test {
    QTemporaryDir dir;
    Project p;
    EditingState s;

    void SetUp() override
    {
        // The board is 100000 square, so both trackAt(500000, …) and trackAt(600000, …) lie wholly
        // outside it.
        Board &b = AddBoard(p, s, QStringLiteral("B"), 100000, 100000);
        b.add(trackAt(1000, -1000));
        // a group wholly outside the work area
        TObjekt far1 = trackAt(500000, -1000), far2 = trackAt(600000, -2000);
        far1.Groups = far2.Groups = {9};
        b.add(far1);
        b.add(far2);
        // a component reaching into the work area stays whole
        TObjekt pad = NewObject();
        InitPad(pad, {5000, -5000}, C1, 1, 1000, 300);
        pad.ComponentNo = 3;
        TObjekt leg = trackAt(700000, -5000);
        leg.ComponentNo = 3;
        b.add(pad);
        b.add(leg);
        // The project is marked modified so the tests can see whether a save clears the flag.
        p.modified = true;
    }
    QString path(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    size_t objectCount() const { return p.boards[0]->objects.size(); }
};

}  // namespace

TEST_F(SaveFixture, FailedSaveChangesNothing)
{
    const QString target = path("missing/board.trc6");
    int undoSteps = 0;
    // The folder "missing" does not exist, so the write fails. The callback is never called, all
    // five objects stay, and the project stays modified.
    const SaveOutcome out = SaveLayout(p, s, target, SaveKind::Project, [&](Board &) { ++undoSteps; });
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains(target));
    EXPECT_EQ(undoSteps, 0);
    EXPECT_EQ(objectCount(), 5u);
    EXPECT_TRUE(p.modified);
}

TEST_F(SaveFixture, SaveRemovesUnitsOutsideTheAreaAfterWriting)
{
    writeFile(path("board.trc6"), "old contents");
    size_t countInCallback = 0;
    int undoSteps = 0;
    // The callback sees all five objects, so the undo step is taken before the two grouped tracks
    // are removed.
    const SaveOutcome out = SaveLayout(p, s, path("board.trc6"), SaveKind::Project, [&](Board &b) {
        ++undoSteps;
        countInCallback = b.objects.size();
    });
    ASSERT_TRUE(out.ok) << out.message.toStdString();
    EXPECT_TRUE(out.boardChanged);
    EXPECT_EQ(undoSteps, 1);
    EXPECT_EQ(countInCallback, 5u);  // the step is recorded before the board changes
    EXPECT_EQ(objectCount(), 3u);
    EXPECT_FALSE(p.modified);

    Project back;
    ASSERT_TRUE(ReadLayoutFile(path("board.trc6"), back).ok);
    // The file read back gives the same bytes as the cleaned project in memory.
    EXPECT_EQ(WriteLayout(back, LayoutForm::Project), WriteLayout(p, LayoutForm::Project));

    // Nothing left to clean: no undo step the second time.
    ASSERT_TRUE(SaveLayout(p, s, path("board.trc6"), SaveKind::Project, [&](Board &) { ++undoSteps; }).ok);
    EXPECT_EQ(undoSteps, 1);
}

TEST_F(SaveFixture, SingleBoardSaveKeepsFileNameAndModifiedFlag)
{
    p.fileName = path("project.trc6");
    // A single-board save still removes the outside group, but it leaves the project's file name
    // and modified flag alone.
    ASSERT_TRUE(SaveLayout(p, s, path("one.trc6"), SaveKind::SingleBoard).ok);
    EXPECT_TRUE(p.modified);
    EXPECT_EQ(p.fileName, path("project.trc6"));
    EXPECT_EQ(objectCount(), 3u);
}

TEST_F(SaveFixture, AutoSaveWritesBakAndKeepsEverything)
{
    p.fileName = path("board.trc6");
    // An auto-save writes only the ".bak" file, keeps every object, and leaves the file name and
    // modified flag as they were.
    const SaveOutcome out = AutoSaveLayout(p, s);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.path, path("board.trc6.bak"));
    EXPECT_TRUE(QFile::exists(path("board.trc6.bak")));
    EXPECT_FALSE(QFile::exists(path("board.trc6")));
    EXPECT_TRUE(p.modified);
    EXPECT_EQ(objectCount(), 5u);
    EXPECT_EQ(p.fileName, path("board.trc6"));

    // A name that already ends in ".bak", in any letter case, gets no auto-save path, and neither
    // does an empty name.
    p.fileName = path("board.trc6.BAK");
    EXPECT_FALSE(AutoSaveLayout(p, s).ok);
    p.fileName.clear();
    EXPECT_FALSE(AutoSaveLayout(p, s).ok);
}

TEST(AutoSave, PathRule)
{
    // ".trc" and ".trc6" are replaced by ".trc6.bak", and a name without an extension gets
    // ".trc6.bak" appended. The dot in the folder "a.b" is not taken for an extension.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"/a/board.trc6", "/a/board.trc6.bak"},
        {"/a/board.trc", "/a/board.trc6.bak"},
        {"/a.b/board", "/a.b/board.trc6.bak"},
        {"/a/board.bak", ""},
        {"/a/board.trc6.Bak", ""},
    };
    for (auto [file, expected] : cases) {
        Project p;
        p.fileName = QString::fromLatin1(file);
        EXPECT_EQ(AutoSavePath(p), QString::fromLatin1(expected)) << file;
    }
}

TEST_F(SaveFixture, SaveAsOldExtensionWritesTrc6AndDeletesTheOldFileAfterwards)
{
    writeFile(path("old.trc"), "version 5 bytes");
    ExtensionChange c = PlanExtensionChange(path("old.trc"));
    EXPECT_TRUE(c.changes);
    EXPECT_EQ(c.target, path("old.trc6"));
    EXPECT_FALSE(c.targetExists);

    // With false for keeping, the old ".trc" is deleted only after "old.trc6" has been written;
    // the project then takes the new name.
    const SaveOutcome out = SaveProjectTo(p, s, path("old.trc"), false);
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(out.deleteWarning.isEmpty());
    EXPECT_FALSE(QFile::exists(path("old.trc")));
    EXPECT_EQ(p.fileName, path("old.trc6"));
    Project back;
    EXPECT_TRUE(ReadLayoutFile(path("old.trc6"), back).ok);

    EXPECT_TRUE(PlanExtensionChange(path("old.trc")).targetExists);  // the window asks before replacing
    // The check is case-insensitive, so ".TRC6" needs no change.
    EXPECT_FALSE(PlanExtensionChange(path("new.TRC6")).changes);

    // Save of a project opened from a ".trc" passes the project's own name.
    writeFile(path("own.trc"), "x");
    p.fileName = path("own.trc");
    ASSERT_TRUE(SaveProjectTo(p, s, p.fileName, false).ok);
    EXPECT_FALSE(QFile::exists(path("own.trc")));
    EXPECT_TRUE(QFile::exists(path("own.trc6")));

    writeFile(path("keep.trc"), "x");
    // With true for keeping, the old ".trc" stays beside the new ".trc6".
    ASSERT_TRUE(SaveProjectTo(p, s, path("keep.trc"), true).ok);
    EXPECT_TRUE(QFile::exists(path("keep.trc")));
    EXPECT_TRUE(QFile::exists(path("keep.trc6")));
}

TEST_F(SaveFixture, FailedSaveAsKeepsTheOldFile)
{
    // A folder named "x.trc6" blocks the write, so the save fails, "x.trc" is not deleted, and the
    // project takes no name.
    QDir(dir.path()).mkdir(QStringLiteral("x.trc6"));  // a folder where the file should go
    writeFile(path("x.trc"), "old");
    EXPECT_FALSE(SaveProjectTo(p, s, path("x.trc"), false).ok);
    EXPECT_TRUE(QFile::exists(path("x.trc")));
    EXPECT_TRUE(p.fileName.isEmpty());
}

TEST(RecentFiles, MostRecentFirstAtMostFour)
{
    QStringList mru;
    // A repeated name moves to the front instead of being added twice, and the list is capped at
    // four: after a, b, c, d, e and c, the result is c, e, d, b.
    for (const char *f : {"a", "b", "c", "d", "e", "c"}) UpdateRecentFiles(mru, QString::fromLatin1(f));
    EXPECT_EQ(mru, (QStringList{"c", "e", "d", "b"}));
}

TEST(OpenLayout, OnlyACompleteReadIsAdopted)
{
    QTemporaryDir dir;
    const QString good = QDir(dir.path()).filePath(QStringLiteral("good.trc6"));
    const QString bad = QDir(dir.path()).filePath(QStringLiteral("bad.trc6"));
    EditingState s;
    Project source = makeRichProject(s);
    const QByteArray bytes = WriteLayout(source, LayoutForm::Project);
    writeFile(good, bytes);
    writeFile(bad, bytes.left(bytes.size() / 2));

    // The statuses are told apart: a missing file, a file that is not a layout, and half a valid
    // file, whose message names the file.
    EXPECT_EQ(PrepareOpen(QDir(dir.path()).filePath(QStringLiteral("none.trc6"))).status, OpenAttempt::Missing);
    writeFile(QDir(dir.path()).filePath(QStringLiteral("text.trc6")), "hello world");
    EXPECT_EQ(PrepareOpen(QDir(dir.path()).filePath(QStringLiteral("text.trc6"))).status, OpenAttempt::Refused);
    const OpenAttempt damaged = PrepareOpen(bad);
    EXPECT_EQ(damaged.status, OpenAttempt::Damaged);
    EXPECT_TRUE(damaged.message.contains(QStringLiteral("bad.trc6")));

    Project open;
    EditingState state;
    AddBoard(open, state, QStringLiteral("Mine"), 1000, 1000);
    OpenAttempt ready = PrepareOpen(good);
    ASSERT_EQ(ready.status, OpenAttempt::Ready);
    // Adopting replaces the open project: the board "Mine" is gone, two boards remain, and the
    // editing state takes the new active board's record.
    AdoptProject(open, state, std::move(ready.project), good);
    EXPECT_EQ(open.fileName, good);
    EXPECT_FALSE(open.modified);
    EXPECT_EQ(open.boards.size(), 2u);
    EXPECT_EQ(state.board, open.active()->record);
}

TEST(OpenLayout, AppendAddsBoardsAndKeepsTheProjectInformation)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("more.trc6"));
    EditingState s;
    Project source = makeRichProject(s);
    writeFile(file, WriteLayout(source, LayoutForm::Project));

    Project p;
    EditingState state;
    Board &mine = AddBoard(p, state, QStringLiteral("Mine"), 1000, 1000);
    // A value text without a component: the clean-up after reading would delete it, but it
    // belongs to a board that was open already and stays untouched.
    TObjekt orphan = NewObject();
    InitText(orphan, {0, 0}, QStringLiteral("47k"), S1, 10000, 1, 0, false, false, 0);
    orphan.Form = 2;
    orphan.OptA = 0;
    mine.add(orphan);
    // The grid is set only in the editing state, and the append stores it into board 0's record
    // before switching boards.
    state.board.Grid = 5000;
    p.info.title = QStringLiteral("kept");
    const AppendOutcome out = AppendBoardsFromFile(p, state, file);
    ASSERT_EQ(out.status, OpenAttempt::Ready);
    ASSERT_EQ(p.boards.size(), 3u);
    EXPECT_EQ(p.boards[0]->objects.size(), 1u);
    EXPECT_EQ(p.boards[0]->record.Grid, 5000);  // the editing state was stored first
    // The last appended board becomes active, and the editing state takes its record, while the
    // project title stays.
    EXPECT_EQ(p.activeIndex, 2);
    EXPECT_EQ(p.active()->name, QStringLiteral("Second"));
    EXPECT_EQ(state.board, p.active()->record);
    EXPECT_EQ(p.info.title, QStringLiteral("kept"));
    EXPECT_TRUE(p.modified);
}
