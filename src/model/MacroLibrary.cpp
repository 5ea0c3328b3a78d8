/*
 * Builds the tree of macro folders and .tmk files in natural name order, installs the starter
 * library into an empty target, and checks names typed for renaming. scanInto walks folders
 * recursively and sorts each level with NaturalLess. SortMacroTree reapplies that order to a tree
 * whose names changed.
 */
#include "model/MacroLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace tracora {

bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    const qsizetype n = a.size(), m = b.size();
    while (i < n && j < m) {
        // Both runs compare by value: "007" and "7" count as equal and the comparison goes on
        // after them, while "2" and "10" differ in length, so "a2" < "A10".
        if (a[i].isDigit() && b[j].isDigit()) {
            // Compare the runs as numbers without converting: skip leading zeros, then a longer
            // run is larger, equal lengths compare digit by digit.
            qsizetype si = i, sj = j;
            while (si < n && a[si] == QLatin1Char('0')) ++si;
            while (sj < m && b[sj] == QLatin1Char('0')) ++sj;
            qsizetype ei = si, ej = sj;
            while (ei < n && a[ei].isDigit()) ++ei;
            while (ej < m && b[ej].isDigit()) ++ej;
            if (ei - si != ej - sj) return ei - si < ej - sj;
            for (qsizetype k = 0; k < ei - si; ++k)
                if (a[si + k] != b[sj + k]) return a[si + k] < b[sj + k];
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    // When one name runs out, the one with less left is smaller, so "R" < "R1". Equal names give
    // false, as std::sort requires.
    return n - i < m - j;
}

namespace {

void sortChildren(MacroTreeNode &node)
{
    std::sort(node.children.begin(), node.children.end(),
              [](const MacroTreeNode &x, const MacroTreeNode &y) { return NaturalLess(x.name, y.name); });
}

void scanInto(MacroTreeNode &node, int depth)
{
    // The depth limit stops recursion 32 folders below the root.
    if (depth > 32) return;
    const QDir dir(node.path);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Readable, QDir::NoSort);
    for (const QFileInfo &fi : entries) {
        if (fi.isDir()) {
            // Folder links are skipped, so a link back to a parent cannot loop.
            if (fi.isSymLink()) continue;
            MacroTreeNode child{fi.fileName(), fi.filePath(), false, {}};
            scanInto(child, depth + 1);
            node.children.push_back(std::move(child));
        } else if (fi.suffix().compare(QLatin1String("tmk"), Qt::CaseInsensitive) == 0) {
            // completeBaseName drops only the last suffix, so "a.b.tmk" is shown as "a.b".
            node.children.push_back({fi.completeBaseName(), fi.filePath(), true, {}});
        }
    }
    sortChildren(node);
}

}  // namespace

MacroTreeNode ScanMacroTree(const QString &root)
{
    MacroTreeNode node{QFileInfo(root).fileName(), root, false, {}};
    scanInto(node, 0);
    return node;
}

void SortMacroTree(MacroTreeNode &node)
{
    sortChildren(node);
    for (MacroTreeNode &c : node.children) SortMacroTree(c);
}

bool InstallStarterMacros(const QString &source, const QString &target)
{
    // The data folder may already hold an empty "Makros" folder; one with anything in it is
    // the user's library and stays as it is.
    if (!QDir(source).exists()) return false;
    if (QFileInfo::exists(target) && !QDir(target).isEmpty()) return false;
    if (!QDir().mkpath(target)) return false;
    QDirIterator it(source, {QStringLiteral("*.tmk"), QStringLiteral("*.TMK")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Relative paths keep the source's subfolder layout under target.
        const QString rel = QDir(source).relativeFilePath(file);
        const QString to = QDir(target).filePath(rel);
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
    return true;
}

bool PlainMacroName(const QString &name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..") && !t.contains(QLatin1Char('/')) &&
           !t.contains(QLatin1Char('\\'));
}

}  // namespace tracora
