// The Gerber and drill text of fixed boards, byte for byte: any change of the writers'
// output shows here. The expected digests were taken from the writers as they produced files
// that gerbv reads cleanly (see GerberJob_test and Excellon_test); a deliberate change of the
// output needs new digests and a new look at the files in gerbv.
#include "ExcellonOptionBits.h"
#include "output/Excellon.h"
#include "output/GerberJob.h"
#include "view/DemoBoard.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tracora;

namespace {

std::string digest(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(16).toStdString();
}

// The demo board (every kind and form of object, planes, texts, spokes) and a dense board
// (footprints, tracks on both sides, vias, labels) with a rotated pad and odd coordinates.
const Board &fixture(int k)
{
    static Board demo = MakeDemoBoard();
    static Board dense = [] {
        Board b = MakeDenseBoard(600);
        for (auto &o : b.objects)
            if (o->Kind == SMDPAD && o->X < 60000) RotateAbout(*o, o->X, o->Y, 30);
        b.record.OriginX = 12345;
        b.record.OriginY = -b.record.Height + 6789;
        return b;
    }();
    return k == 0 ? demo : dense;
}

struct GerberCase {
    int board;
    bool mirror, frame, punch, centrePunch, inverted, origin;
};

GerberOptions optionsOf(const GerberCase &c)
{
    GerberOptions opt;
    opt.mirror = c.mirror;
    opt.frame = c.frame;
    opt.punch = c.punch;
    opt.centrePunch = c.centrePunch;
    opt.maskInverted = c.inverted;
    opt.smdInverted = c.inverted;
    opt.smdOffset = c.inverted ? 5 : 0;
    return opt;
}

// Digest of every job's text of one case, joined with spaces.
std::string gerberDigests(const GerberCase &c)
{
    const Board &b = fixture(c.board);
    const GerberOptions opt = optionsOf(c);
    const ExportFrame frame = ExportFrame::forBoard(b.record, c.origin);
    std::string out;
    for (int job = 0; job < kGerberJobCount; ++job) out += (job ? " " : "") + digest(GerberJobText(job, b, opt, frame));
    return out;
}

TEST(ExportGolden, GerberJobsAreByteForByteAsBefore)
{
    const struct {
        GerberCase c;
        const char *expected;
    } cases[] = {
        {{0, false, true, false, false, false, false}, "9c7397c5517caf4f 9ea1ed4b7619ad90 ff6890502c0d6906 4abb3b078709a01b e5fb730455ba346c 7554b546790a19ec 4efceacec9bce815 e01675c378d90ddc 5154346ceeaf297c dc67e90bd359dd07 535c98db59b2b0c8"},
        {{0, true, false, true, true, true, true}, "c980323d0b00ba4d 6e2bf7b7b4ff77ca 7cc8270403cdd333 d537e1acc8fe0a43 405904790fb6dda7 48a79695a408a70e 79e4d88130b2f441 2191e452e65ab60b dbec96182541cb8e 90fa7016d825ee67 5b5dc914a00df433"},
        {{1, false, true, true, false, false, true}, "3b93e23a8182d855 e5be47bb4898d5fd 53d90873032947fb 72a469acdb5218e3 708107020027b6c8 60fe5fa133ceb389 2054785ba3694403 3fb400a2f641e97c 8e1fc8511789df3a 6573b031a9aa28bb 535c98db59b2b0c8"},
        {{1, true, true, false, true, true, false}, "770e74f97420f50c f93ebc3af512eb62 6614f16741179097 72a469acdb5218e3 f30e93adb8c1b719 40c9d1f1d9009833 8802d9cc2819252b be224dd158ff5b9f c0afd7dc650ec023 7ddbff2ad480e7ba 65c3a2647beeda7d"},
    };
    for (const auto &t : cases)
        EXPECT_EQ(gerberDigests(t.c), std::string(t.expected)) << "board " << t.c.board << " mirror " << t.c.mirror;

    // The file holds exactly the text.
    QTemporaryDir dir;
    const Board &b = fixture(1);
    const GerberOptions opt = optionsOf(cases[2].c);
    const ExportFrame frame = ExportFrame::forBoard(b.record, false);
    for (int job : {int(JobK1), int(JobU)}) {
        const QString path = dir.filePath(QStringLiteral("job%1.gbr").arg(job));
        ASSERT_TRUE(WriteGerberJob(job, path, b, opt, frame).isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), GerberJobText(job, b, opt, frame)) << job;
    }
}

TEST(ExportGolden, DrillFilesAreByteForByteAsBefore)
{
    // Every format with every combination of the zero, point, M71, G90 and comment options,
    // and the three mirror modes, on both boards: digests of all texts chained.
    std::string all[2];
    for (int board = 0; board < 2; ++board) {
        const Board &b = fixture(board);
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (int format : {ExcellonOptions::Inch24, ExcellonOptions::MM32, ExcellonOptions::MM33})
            for (int bits = 0; bits < 32; ++bits)
                for (int mirror = 0; mirror < 3; ++mirror) {
                    ExcellonOptions opt = test::optionsFromBits(format, bits);
                    opt.mirror = mirror;
                    opt.vias = mirror != 1;
                    opt.simpleHoles = bits & 1;
                    h.addData(ExcellonText(b, opt, ExportFrame::forBoard(b.record, bits & 2)));
                }
        all[board] = h.result().toHex().left(16).toStdString();
    }
    EXPECT_EQ(all[0], std::string("e54db5cad13aaca6"));
    EXPECT_EQ(all[1], std::string("901c3fd3d8363836"));
}

}  // namespace
