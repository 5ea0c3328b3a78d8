// The bytes the layout writer produces for fixed projects, and the file the reader takes
// back in and writes out unchanged: any change of the stored form shows here.
#include "LayoutTestProject.h"
#include "model/LayoutFile.h"
#include "view/DemoBoard.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

std::string digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

TEST(LayoutGolden, WrittenBytesAreAsBefore)
{
    EditingState s;
    const Project rich = test::makeRichProject(s);
    Project dense;
    dense.boards.push_back(std::make_unique<Board>(MakeDenseBoard(2000)));
    dense.boards.push_back(std::make_unique<Board>(MakeDemoBoard()));
    dense.activeIndex = 1;
    dense.info.comment = QStringLiteral("Zeile 1\nZeile 2 – äöü");
    EXPECT_EQ(digest(WriteLayout(rich, LayoutForm::Project)), std::string("5ed14c4ab1d07ccd"));
    EXPECT_EQ(digest(WriteLayout(rich, LayoutForm::SingleBoard)), std::string("2bd62fa1f7e2e42a"));
    EXPECT_EQ(digest(WriteLayout(dense, LayoutForm::Project)), std::string("3e63b690e3d68ea0"));

    // Read back, every project writes the same bytes again.
    for (const Project *p : {&rich, static_cast<const Project *>(&dense)}) {
        const QByteArray bytes = WriteLayout(*p, LayoutForm::Project);
        Project q;
        ASSERT_TRUE(ReadLayout(bytes, QStringLiteral("golden.trc6"), q).ok);
        EXPECT_EQ(WriteLayout(q, LayoutForm::Project), bytes);
    }
}

TEST(LayoutGolden, DemoFileReadsAndWritesAsBefore)
{
    QFile f(QStringLiteral(TRACORA_REGRESSIONS "/../../data/demo.trc6"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    Project q;
    ASSERT_TRUE(ReadLayout(bytes, QStringLiteral("demo.trc6"), q).ok);
    EXPECT_EQ(WriteLayout(q, LayoutForm::Project), bytes);
    EXPECT_EQ(digest(bytes), std::string("d97885b00d646c61"));
}

}  // namespace
