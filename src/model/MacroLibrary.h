#pragma once
#include <QString>
#include <vector>

namespace tracora {

// Natural order of library names: case-blind, runs of digits compared as numbers, a name
// that is a prefix of the other first ("a2" < "A10" < "b", "R" < "R1").
bool NaturalLess(const QString &a, const QString &b);

// One node of the macro library: a folder or a ".tmk" file (named without its extension).
struct MacroTreeNode {
    QString name;
    QString path;  // folder path, or the file's path with its extension
    bool isFile = false;
    std::vector<MacroTreeNode> children;  // folders only, in natural order
};

// The folders and ".tmk" files (extension compared case-blind) below `root`, recursively,
// children in natural order. Links to folders are not followed.
MacroTreeNode ScanMacroTree(const QString &root);
void SortMacroTree(MacroTreeNode &node);

// Copies the ".tmk" files of `source` (the starter library) into `target` when `target` does
// not exist yet or is empty (a first start). Answers whether it copied.
bool InstallStarterMacros(const QString &source, const QString &target);

// A name the user typed for renaming a macro or folder: not empty, no path separators, not
// "." or "..".
bool PlainMacroName(const QString &name);

}  // namespace tracora
