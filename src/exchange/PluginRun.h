#pragma once
#include "exchange/TextExchange.h"
#include "model/Board.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace tracora {

// What a plug-in is told about the board on its command line.
struct PluginBoardInfo {
    int32_t width = 0, height = 0;
    int32_t originX = 0, originY = 0;  // originY as in the exchange file (negated)
    int32_t grid = 0;
    int flags = 0;  // 1, 2, 4, 8: plane on C1, C2, I1, I2; 16: inner layers
    bool wholeBoard = false;  // the exchange file holds the whole board (" /A")
};
// `record` holds the active board's switches (the editing state's copy).
PluginBoardInfo DescribeBoard(const Board &board, const BoardRecord &record);

// The arguments, one each: the exchange file, "/L:DE|UK|FR", "/P:", "/W:", "/H:", "/M:",
// "/R:", "/X:", "/Y:" and "/A" when the whole board is in the file.
QStringList PluginArguments(const QString &exchangeFile, const PluginBoardInfo &info, int language, qint64 pid);
// The answer file: the exchange file's path without its extension + "_out.tmp".
QString AnswerFileOf(const QString &exchangeFile);
// A plug-in must be an absolute path to a regular, executable file; empty when it is.
QString PluginPathProblem(const QString &path);

// The low 8 bits of a plug-in's exit code decide what happens.
enum class PluginOutcome {
    Unchanged,     // 0, 5–127, or an answer that never came or could not be read (as code 12)
    Apply,         // 1–4 with an answer read
    ErrorCode,     // 128–255: "Plugin-Error -> ExitCode = " + code
    NotStarted,    // the program could not be started
    Crashed,       // ended by a signal
    Cancelled,     // ended by the user
};

// One run of a plug-in. The exchange and answer files live in a private folder (mode 0700)
// made for the run; the folder goes with everything in it when the run is destroyed. The
// plug-in is started directly with its argument list, never through a shell. The caller
// polls (every 100 ms) until finished(); nothing here waits or blocks.
class PluginRun {
public:
    PluginRun();
    ~PluginRun();
    PluginRun(const PluginRun &) = delete;
    PluginRun &operator=(const PluginRun &) = delete;

    // Writes the board's objects (the selected ones when any is selected) and starts the
    // program. False when the folder or file could not be made (error() says why) or the
    // program could not be started (outcome NotStarted).
    bool start(const QString &program, const Board &board, const BoardRecord &record, int language,
               const TextImportDefaults &defaults);
    // Advances the run: notices the end of the program, waits up to 5 s for the answer of
    // codes 1–4 and reads it. True once the run has finished.
    bool poll();
    // Ends the plug-in and whatever it started: terminate at once, kill after `graceMs`. Nothing
    // of its answer is used.
    void cancel(int graceMs = 2000);

    bool finished() const { return phase_ == Phase::Done; }
    bool waitingForAnswer() const { return phase_ == Phase::Answer; }
    qint64 elapsedMs() const { return clock_.isValid() ? clock_.elapsed() : 0; }
    PluginOutcome outcome() const { return outcome_; }
    int code() const { return code_; }  // low 8 bits of the exit code, or -1
    // For Unchanged after codes 1–4: the message ("Keine Ausgabedatei vorhanden!" or
    // "Fehlerhafte Ausgabedatei!" with the reader's reason); else empty.
    const QString &error() const { return error_; }
    ObjectList takeAnswer() { return std::move(answer_); }
    QString folder() const { return dir_ ? dir_->path() : QString(); }
    QString exchangeFile() const { return exchange_; }

    // How long the answer may be late after the program ended, in milliseconds.
    static constexpr int kAnswerWaitMs = 5000;

private:
    enum class Phase { Idle, Running, Answer, Done };
    void ended();
    void finish(PluginOutcome o);
    // Ends the plug-in and the programs it started (its process group): asks them to end, or
    // kills them with `force`.
    void end(bool force);

    std::unique_ptr<QTemporaryDir> dir_;
    QString exchange_;
    QProcess process_;
    QElapsedTimer clock_, answerClock_, cancelClock_;
    TextImportDefaults defaults_;
    Phase phase_ = Phase::Idle;
    PluginOutcome outcome_ = PluginOutcome::Unchanged;
    int code_ = -1;
    int graceMs_ = 0;
    bool cancelled_ = false, killed_ = false;
    QString error_;
    ObjectList answer_;
};

}  // namespace tracora
