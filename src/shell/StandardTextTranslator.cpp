/*
 * Supplies translations for the texts of Qt's standard buttons and file dialogs from a fixed table
 * of shelltexts entries. translate() compares the requested context and source text with each row
 * of kEntries and returns the matching Text3's str(). installStandardTextTranslator() registers
 * one instance with the application, once a QCoreApplication exists.
 */
#include "shell/StandardTextTranslator.h"

#include "shell/Texts.h"

#include <QCoreApplication>
#include <cstring>

namespace tracora {
namespace {

// One table row: Qt's translation context, Qt's exact source string and the shell text that
// answers it.
struct Entry {
    const char *context;
    const char *source;
    const Text3 *text;
};

using namespace shelltexts;

// The source texts are Qt's own (QPlatformTheme::defaultStandardButtonText and the file
// dialog form); they must match Qt's spelling exactly.
const Entry kEntries[] = {
    {"QPlatformTheme", "&Yes", &kStdYes},
    {"QPlatformTheme", "&No", &kStdNo},
    {"QPlatformTheme", "Yes to &All", &kStdYesToAll},
    {"QPlatformTheme", "N&o to All", &kStdNoToAll},
    {"QPlatformTheme", "Cancel", &kStdCancel},
    {"QPlatformTheme", "Close", &kStdClose},
    {"QPlatformTheme", "Save", &kStdSave},
    {"QPlatformTheme", "Save All", &kStdSaveAll},
    {"QPlatformTheme", "Open", &kStdOpen},
    {"QPlatformTheme", "Help", &kStdHelp},
    {"QPlatformTheme", "Apply", &kStdApply},
    {"QPlatformTheme", "Discard", &kStdDiscard},
    {"QPlatformTheme", "Abort", &kStdAbort},
    {"QPlatformTheme", "Retry", &kStdRetry},
    {"QPlatformTheme", "Ignore", &kStdIgnore},
    {"QPlatformTheme", "Reset", &kStdReset},
    {"QPlatformTheme", "Restore Defaults", &kStdRestoreDefaults},
    {"QFileDialog", "&Open", &kFileOpen},
    {"QFileDialog", "&Save", &kFileSave},
    {"QFileDialog", "&Choose", &kFileChoose},
    {"QFileDialog", "Look in:", &kFileLookIn},
    {"QFileDialog", "File &name:", &kFileName},
    {"QFileDialog", "Files of type:", &kFileTypes},
    {"QFileDialog", "Directory:", &kFileDirectory},
};

}  // namespace

QString StandardTextTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Null arguments match no row. An empty result tells Qt to keep its own English text.
    if (!context || !sourceText) return {};
    // A linear search over every row. Disambiguation and plural count are ignored, so a match
    // depends only on context and source text.
    for (const Entry &e : kEntries)
        if (std::strcmp(e.context, context) == 0 && std::strcmp(e.source, sourceText) == 0) return e.text->str();
    return {};
}

void installStandardTextTranslator()
{
    // The application object owns the translator through the parent passed below. This static only
    // prevents a second install, and a call made before the application exists does nothing.
    static StandardTextTranslator *installed = nullptr;
    if (installed || !QCoreApplication::instance()) return;
    installed = new StandardTextTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

}  // namespace tracora
