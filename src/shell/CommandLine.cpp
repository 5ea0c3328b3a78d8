/*
 * Parses the program's arguments against one table of options and builds the usage text from the
 * same table. Each table entry gives a long name, an optional slash name, whether a value follows
 * "=", a function that writes the option into a CommandLine, and its usage line. `parse` walks the
 * arguments in order: "--" ends the options, a non-option becomes the layout file, and an option
 * is matched and applied. The first problem found is kept through `note` and only turned into text
 * by `problemText`, so the message follows whatever language is set when it is shown.
 */
#include "shell/CommandLine.h"

#include "exchange/Texts.h"
#include "shell/Texts.h"

#include <QCoreApplication>

namespace tracora {
namespace {

using namespace shelltexts;

// `match` takes the first entry that fits, and "--drc" is in the table twice: the plain flag
// matches the entry without value, "--drc=file" the one with a value. The second entry's empty
// help keeps it out of the usage text.
const CommandOption kOptions[] = {
    {"--export", "/EXPORT", true,
     [](CommandLine &c, const QString &v) { c.exportFolder = v.trimmed(); }, kUsageExport},
    {"--import", nullptr, true, [](CommandLine &c, const QString &v) { c.imports << v.trimmed(); },
     exchangetexts::kUsageImport},
    {"--drill-format", nullptr, true, [](CommandLine &c, const QString &v) { c.drillFormat = v.trimmed(); },
     exchangetexts::kUsageDrillFormat},
    {"--save-as", nullptr, true, [](CommandLine &c, const QString &v) { c.saveAs = v.trimmed(); },
     exchangetexts::kUsageSaveAs},
    {"--image", nullptr, true, [](CommandLine &c, const QString &v) { c.imageFile = v.trimmed(); }, kUsageImage},
    {"--dpi", nullptr, true,
     [](CommandLine &c, const QString &v) {
         // A value that is not an integer records BadValue and leaves dpi at its earlier value
         // (600 unless set before); no range is checked here.
         bool ok = false;
         const int dpi = v.trimmed().toInt(&ok);
         if (ok) c.dpi = dpi;
         else c.note(CommandLine::Problem::BadValue, QStringLiteral("--dpi=") + v);
     },
     kUsageDpi},
    {"--bw", nullptr, false, [](CommandLine &c, const QString &) { c.blackWhite = true; }, kUsageBw},
    {"--drc", nullptr, false, [](CommandLine &c, const QString &) { c.drc = true; }, kUsageDrc},
    {"--drc", nullptr, true,
     [](CommandLine &c, const QString &v) {
         c.drc = true;
         c.drcReport = v.trimmed();
     },
     {"", "", ""}},
    {"--hpgl", nullptr, true, [](CommandLine &c, const QString &v) { c.hpglFolder = v.trimmed(); }, kUsageHpgl},
    {"--help", nullptr, false, [](CommandLine &c, const QString &) { c.help = true; }, kUsageHelp},
    {"--version", nullptr, false, [](CommandLine &c, const QString &) { c.version = true; }, kUsageVersion},
};

// Anything starting with "-" counts as an option, so "-x" is reported as unknown rather than taken
// as a file unless it comes after "--".
bool isOption(const QString &a)
{
    // "/path/board.trc6" is a file; only the slash forms of the table are options.
    if (a.startsWith(u'-')) return true;
    for (const CommandOption &o : kOptions)
        if (o.slashName && a.startsWith(QLatin1String(o.slashName) + u'=', Qt::CaseInsensitive)) return true;
    return false;
}

// The option `a` names, with its value; nullptr when none matches.
const CommandOption *match(const QString &a, QString &value)
{
    for (const CommandOption &o : kOptions) {
        // Both spellings are tried for each entry; an entry without a slash form skips the null
        // name.
        for (const char *name : {o.longName, o.slashName}) {
            if (!name) continue;
            const QString n = QLatin1String(name);
            // A value option only matches with its "=", so a bare "--export" is an unknown option;
            // a flag only matches exactly, so "--bw=1" is unknown too.
            if (o.takesValue && a.startsWith(n + u'=', Qt::CaseInsensitive)) {
                // For "/export=out" the name "/EXPORT" has 7 characters, so the value starts at
                // index 8 and is "out"; the name's case is ignored.
                value = a.mid(n.size() + 1);
                return &o;
            }
            if (!o.takesValue && a.compare(n, Qt::CaseInsensitive) == 0) return &o;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const CommandOption> CommandOptions() { return kOptions; }

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine c;
    // Only the first "--" ends the options; a later "--" is taken as a file name.
    bool optionsEnded = false;  // after "--" every argument is a file name
    bool haveFile = false;
    for (const QString &a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (optionsEnded || !isOption(a)) {
            // One layout file; a second one has no meaning and is not silently dropped.
            if (!haveFile) c.layoutFile = a;
            else c.note(Problem::UnexpectedArgument, a);
            // Set for the first file as well, so every later file is reported as unexpected.
            haveFile = true;
        } else {
            QString value;
            // Options apply in the order given, so a later value replaces an earlier one, except
            // "--import", which appends.
            if (const CommandOption *o = match(a, value)) o->apply(c, value);
            else c.note(Problem::UnknownOption, a);
        }
    }
    return c;
}

void CommandLine::note(Problem p, const QString &argument)
{
    // Only the first problem and its argument are kept; later ones are ignored.
    if (problem != Problem::None) return;
    problem = p;
    badArgument = argument;
}

QString CommandLine::problemText() const
{
    switch (problem) {
    case Problem::UnknownOption: return kUnknownOption.str().arg(badArgument);
    case Problem::UnexpectedArgument: return kUnexpectedArgument.str().arg(badArgument);
    case Problem::BadValue: return kBadValue.str().arg(badArgument);
    // Problem::None gives an empty text.
    default: return {};
    }
}

QString VersionText()
{
    // TRACORA_VERSION is a macro the build has to define; without it this line does not compile.
    return QStringLiteral("Tracora %1").arg(QStringLiteral(TRACORA_VERSION));
}

QString UsageText()
{
    QString text = kUsageHead.str() + u'\n';
    for (const CommandOption &o : kOptions)
        if (!o.help.str().isEmpty()) text += QStringLiteral("  ") + o.help.str() + u'\n';
    text += kUsageExitCodes.str() + u'\n';
    return text;
}

}  // namespace tracora
