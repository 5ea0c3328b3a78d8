#pragma once
#include "base/Language.h"

#include <QString>
#include <QStringList>
#include <span>

namespace tracora {

// The command line: an optional layout file, then options. Every unattended command
// (the batch export now; the design rule check, image, HPGL and import runs later) is one
// entry of the option table in CommandLine.cpp, so they share one parser and one usage text.
struct CommandLine {
    QString layoutFile;
    QString exportFolder;  // "/EXPORT=folder" or "--export=folder"; the last one counts
    QStringList imports;   // "--import=C1=file" or "--import=folder", each one given
    QString saveAs;        // "--save-as=file.trc6": where an import is saved
    QString drillFormat;   // "--drill-format=mm,decimal": the drill file's format, else detected
    QString imageFile;     // "--image=file": a picture of the active board, by the file's extension
    int dpi = 600;         // "--dpi=N"
    bool blackWhite = false;  // "--bw"
    bool drc = false;      // "--drc" or "--drc=report.txt": the design rule check
    QString drcReport;     // where its report goes; standard output when empty
    QString hpglFolder;    // "--hpgl=folder": the isolation milling files
    bool help = false;     // "--help": print the usage and exit 0
    bool version = false;  // "--version": print the version and exit 0
    // The first unknown option or stray argument; its message is made when shown, in the
    // language chosen by then.
    enum class Problem { None, UnknownOption, UnexpectedArgument, BadValue } problem = Problem::None;
    QString badArgument;

    bool exportMode() const { return !exportFolder.isEmpty(); }
    bool importMode() const { return !imports.isEmpty(); }
    bool imageMode() const { return !imageFile.isEmpty(); }
    bool drcMode() const { return drc; }
    bool hpglMode() const { return !hpglFolder.isEmpty(); }
    // Whether the run ends without a window: help, version, an unattended command or an error.
    bool unattended() const
    {
        return help || version || exportMode() || importMode() || imageMode() || drcMode() || hpglMode() ||
               problem != Problem::None;
    }
    QString problemText() const;

    static CommandLine parse(const QStringList &arguments);  // arguments without the program name

    void note(Problem p, const QString &argument);
};

// One option of the table. An option with a value is written "--name=value" (or in the
// slash form "/NAME=value" where it has one); names compare without regard to case.
struct CommandOption {
    const char *longName;   // "--export"
    const char *slashName;  // "/EXPORT" or nullptr
    bool takesValue;
    void (*apply)(CommandLine &c, const QString &value);
    Text3 help;             // one usage line (empty: the line of the option's other form says it)
};
std::span<const CommandOption> CommandOptions();

// "Tracora 6.0"
QString VersionText();
// The usage, every option with its line, in the chosen language.
QString UsageText();

// Exit statuses of every unattended command.
enum ExitStatus : int { ExitSuccess = 0, ExitFinding = 1, ExitError = 2 };

}  // namespace tracora
