/*
 * Drives the layout open and save commands against an in-memory project and temporary files on
 * disk. BoxAnswerer clicks through the modal message boxes the commands raise, in the given order,
 * and keeps their texts. TestPlaces holds the last folder and the recent file list in plain
 * members. After each command the tests check the return value, the project's file name and
 * modified flag, the files on disk and these two settings.
 */
#include "../LayoutTestProject.h"
#include "base/Language.h"
#include "model/ui/LayoutCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <deque>

using namespace tracora;

namespace {

// Answers the message boxes the commands show, in order, and records their texts.
// The folders and recent files the commands keep, as plain values.
struct TestPlaces : LayoutPlaces {
    QString lastLayout;
    QStringList mru;
    QString layoutFolder() const override { return lastLayout; }
    void rememberLayoutFolder(const QString &folder) override { lastLayout = folder; }
    QStringList &recentFiles() override { return mru; }
};

// A 10 ms timer looks for the active modal QMessageBox, which runs inside the command's own event
// loop. Each box found takes the next answer and is clicked with that button, or rejected if it
// has no such button. Boxes that appear after the answers run out are left open.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers) : answers_(std::move(answers))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || answers_.empty()) return;
            texts << box->text();
            QAbstractButton *b = box->button(answers_.front());
            answers_.pop_front();
            if (b) b->click();
            else box->reject();
        });
        timer_.start(10);
    }
    QStringList texts;
    bool allUsed() const { return answers_.empty(); }

private:
    std::deque<QMessageBox::StandardButton> answers_;
    QTimer timer_;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class LayoutCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Index 1 selects the English texts that the message comparisons expect.
    void initTestCase() { LanguageIndex = 1; }

    void damagedFileLeavesTheOpenProject()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.trc6"));
        EditingState s0;
        const QByteArray good = WriteLayout(test::makeRichProject(s0), LayoutForm::Project);
        // The file is a valid project write cut short by 10 bytes.
        writeFile(bad, good.left(good.size() - 10));

        Project p;
        EditingState s;
        TestPlaces settings;
        Board &b = AddBoard(p, s, QStringLiteral("Mine"), 1000, 1000);
        b.add(test::stroke(0, 0, 10, 10, C1));
        p.modified = true;
        BoxAnswerer answers({QMessageBox::Ok});
        // Only one answer is supplied and the first text is the damage message, so the file is
        // read and rejected before any save question. The open project, its modified flag and the
        // recent list stay as they were.
        QVERIFY(!OpenLayoutPath(nullptr, p, s, settings, bad, true));
        QVERIFY(answers.allUsed());
        QCOMPARE(answers.texts.value(0), QStringLiteral("\"bad.trc6\" is damaged or incomplete and can not be read."));
        QCOMPARE(p.boards.size(), size_t(1));
        QCOMPARE(p.boards[0]->name, QStringLiteral("Mine"));
        QVERIFY(p.modified);
        QVERIFY(settings.mru.isEmpty());
    }

    void openAsksToSaveAndCancelKeepsTheProject()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("good.trc6"));
        EditingState s0;
        writeFile(file, WriteLayout(test::makeRichProject(s0), LayoutForm::Project));

        Project p;
        EditingState s;
        TestPlaces settings;
        Board &b = AddBoard(p, s, QStringLiteral("Mine"), 1000, 1000);
        b.add(test::stroke(0, 0, 10, 10, C1));
        p.modified = true;
        {
            // Cancel at the save question stops the open and leaves the project untouched.
            BoxAnswerer answers({QMessageBox::Cancel});
            QVERIFY(!OpenLayoutPath(nullptr, p, s, settings, file, true));
            QCOMPARE(answers.texts.value(0), QStringLiteral("Save changes?"));
            QCOMPARE(p.boards[0]->name, QStringLiteral("Mine"));
        }
        {
            // No discards the changes. The open then succeeds and records the file name, the
            // recent entry and its folder.
            BoxAnswerer answers({QMessageBox::No});
            QVERIFY(OpenLayoutPath(nullptr, p, s, settings, file, true));
            QCOMPARE(p.boards.size(), size_t(2));
            QCOMPARE(p.fileName, file);
            QCOMPARE(settings.mru, QStringList{file});
            QCOMPARE(settings.lastLayout, dir.path());
        }
    }

    void saveOfAnOldExtensionAnsweredNoReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.trc"));
        writeFile(old, "old layout");
        Project p;
        EditingState s;
        TestPlaces settings;
        AddBoard(p, s, QStringLiteral("B"), 1000, 1000);
        p.fileName = old;
        p.modified = true;

        // No to the new-extension question writes old.trc6 and removes old.trc. The project then
        // points at the new file, is no longer modified and heads the recent list.
        BoxAnswerer answers({QMessageBox::No});
        QVERIFY(SaveLayoutCommand(nullptr, p, s, settings));
        QVERIFY(answers.texts.value(0).startsWith(QStringLiteral("The file will be saved with the new file extension")));
        QVERIFY(!QFile::exists(old));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("old.trc6"))));
        QCOMPARE(p.fileName, dir.filePath(QStringLiteral("old.trc6")));
        QVERIFY(!p.modified);
        QCOMPARE(settings.mru.value(0), p.fileName);
    }

    void existingTrc6IsReplacedOnlyWhenConfirmed()
    {
        QTemporaryDir dir;
        const QString old = dir.filePath(QStringLiteral("old.trc"));
        const QString target = dir.filePath(QStringLiteral("old.trc6"));
        writeFile(old, "old layout");
        writeFile(target, "another layout");
        Project p;
        EditingState s;
        TestPlaces settings;
        AddBoard(p, s, QStringLiteral("B"), 1000, 1000);
        p.fileName = old;
        p.modified = true;

        // The first No accepts the new extension as before. The second box names the existing
        // old.trc6, and No there cancels the save, leaving both files, the file name and the
        // modified flag unchanged.
        BoxAnswerer answers({QMessageBox::No, QMessageBox::No});
        QVERIFY(!SaveLayoutCommand(nullptr, p, s, settings));
        QCOMPARE(answers.texts.size(), 2);
        QVERIFY(answers.texts[1].contains(target));
        QCOMPARE(readFile(target), QByteArray("another layout"));
        QVERIFY(QFile::exists(old));
        QCOMPARE(p.fileName, old);
        QVERIFY(p.modified);
    }
};

QTEST_MAIN(LayoutCommandsTest)
#include "LayoutCommands_test.moc"
