// Every subsystem keeps its texts in src/<subsystem>/Texts.h with a table k<Subsystem>Texts.
// These tests walk each table and check all three languages of every entry, and check that no
// text of a Texts.h was left out of its table. A new Texts.h must be added to the list below.
#include "automation/Texts.h"
#include "base/Texts.h"
#include "editing/Texts.h"
#include "exchange/Texts.h"
#include "model/Texts.h"
#include "output/Texts.h"
#include "shell/Texts.h"
#include "shell/WindowTexts.h"
#include "view/Texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace tracora::texts_test {

// The two overloads let the checks walk tables of Text3 values as well as tables of pointers to
// them.
const Text3 &deref(const Text3 &t) { return t; }
const Text3 &deref(const Text3 *t) { return *t; }

// A null and an empty string both count as a missing translation.
bool filled(const char *s) { return s != nullptr && std::strlen(s) > 0; }

// Returns the entry count so that sizes can be summed per subsystem. An empty table fails on its
// own.
template <typename Table> int checkTable(const char *name, const Table &table)
{
    int index = 0;
    for (const auto &entry : table) {
        const Text3 &t = deref(entry);
        EXPECT_TRUE(filled(t.de) && filled(t.en) && filled(t.fr)) << name << "[" << index << "]";
        ++index;
    }
    EXPECT_GT(index, 0) << name;
    return index;
}

TEST(Texts, EveryTableEntryHasThreeLanguages)
{
    // Keys are the directory names directly under src, the same names the directory walk below
    // derives for each Texts.h.
    std::map<std::string, int> sizes;
    sizes["model"] = checkTable("kModelTexts", kModelTexts) + checkTable("kProjectInfoTexts", kProjectInfoTexts);
    sizes["view"] = checkTable("kViewTexts", kViewTexts) + checkTable("kLayerInfoTexts", kLayerInfoTexts);
    sizes["editing"] = checkTable("kEditingTexts", kEditingTexts) + checkTable("kTextToolTexts", kTextToolTexts) +
                         checkTable("kSelectorTexts", kSelectorTexts) + checkTable("kShapeTexts", kShapeTexts) +
                         checkTable("kTileTexts", kTileTexts) + checkTable("kComponentTexts", kComponentTexts) +
                         checkTable("kPropertyTexts", kPropertyTexts) + checkTable("kWizardTexts", kWizardTexts) +
                         checkTable("kComponentListTexts", kComponentListTexts);
    sizes["base"] = checkTable("kBaseTexts", kBaseTexts);
    sizes["automation"] = checkTable("kAutomationTexts", kAutomationTexts) +
                            checkTable("kDrcPanelTexts", kDrcPanelTexts);
    sizes["output"] = checkTable("kOutputTexts", kOutputTexts) +
                      checkTable("kComponentExportTexts", kComponentExportTexts);
    sizes["exchange"] = checkTable("kExchangeTexts", kExchangeTexts);
    sizes["shell"] = checkTable("kShellTexts", kShellTexts) + checkTable("kWindowTexts", kWindowTexts);

    // Every Texts.h in the tree must have been walked above.
    const QString src = QDir::cleanPath(QStringLiteral(TRACORA_TEST_DATA "/../../src"));
    // The filter matches the exact name Texts.h, so WindowTexts.h is never found by the walk. Its
    // table is covered by the explicit call above.
    QDirIterator it(src, {QStringLiteral("Texts.h")}, QDir::Files, QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        // The subsystem is the first part of the relative path, for example "automation". For a
        // subsystem missing from the map, operator[] inserts 0, so the expectation below fails
        // with its name.
        const QString subsystem = QDir(src).relativeFilePath(it.next()).section(u'/', 0, 0);
        ++found;
        EXPECT_GT(sizes[subsystem.toStdString()], 0) << "no k...Texts table walked for " << subsystem.toStdString();
    }
    EXPECT_GE(found, 1);
}

TEST(Texts, EveryDeclaredTextIsListedInItsTable)
{
    const QString src = QDir::cleanPath(QStringLiteral(TRACORA_TEST_DATA "/../../src"));
    QDirIterator it(src, {QStringLiteral("Texts.h")}, QDir::Files, QDirIterator::Subdirectories);
    // Captures the name of each constexpr Text3 declaration.
    const QRegularExpression declared(QStringLiteral(R"(constexpr\s+Text3\s+(k\w+)\s*\{)"));
    int files = 0;
    while (it.hasNext()) {
        ++files;
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The table starts at the first k<Capital>…Texts name followed by [, = or {. Names are
        // searched only from there on, so a declaration never counts as its own listing.
        const qsizetype tableAt = text.indexOf(QRegularExpression(QStringLiteral(R"(k[A-Z]\w*Texts\s*(\[|=|\{))")));
        ASSERT_GE(tableAt, 0) << path.toStdString();
        const QString table = text.mid(tableAt);
        for (auto m = declared.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            // The word boundaries keep a name from being found inside a longer one, such as kFoo
            // inside kFooBar.
            const QRegularExpression listed(QStringLiteral(R"(\b%1\b)").arg(name));
            EXPECT_TRUE(listed.match(table).hasMatch()) << name.toStdString() << " missing from the table in "
                                                         << path.toStdString();
        }
    }
    EXPECT_GE(files, 1);
}

// An English text that still carries a German word or letter was left untranslated.
TEST(Texts, EnglishTextsHaveNoGermanLeftOver)
{
    // The generic lambda accepts tables of values or of pointers through deref.
    const auto check = [](const char *name, const auto &table) {
        int index = 0;
        for (const auto &entry : table) {
            const QString en = QString::fromUtf8(deref(entry).en);
            // Marked static so it is compiled once. It flags umlauts, ß, or any of the listed
            // German words standing alone.
            static const QRegularExpression german(QStringLiteral("[äöüÄÖÜß]|\\b(Zoll|Platine|Datei|Bohrung|Ebene)\\b"));
            EXPECT_FALSE(german.match(en).hasMatch()) << name << "[" << index << "]: " << en.toStdString();
            ++index;
        }
    };
    check("kModelTexts", kModelTexts);
    check("kViewTexts", kViewTexts);
    check("kOutputTexts", kOutputTexts);
    check("kComponentExportTexts", kComponentExportTexts);
    check("kExchangeTexts", kExchangeTexts);
    check("kShellTexts", kShellTexts);
    check("kWindowTexts", kWindowTexts);
    check("kSelectorTexts", kSelectorTexts);
    check("kAutomationTexts", kAutomationTexts);
    check("kPropertyTexts", kPropertyTexts);
}

}  // namespace tracora::texts_test
