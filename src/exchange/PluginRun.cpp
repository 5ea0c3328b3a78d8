/*
 * Runs an external plug-in against the active board. DescribeBoard and PluginArguments build its
 * command line. start writes the objects to an exchange file in a private temporary folder and
 * launches the program. poll, called repeatedly, moves a phase machine from Running through Answer
 * to Done: ended reads the exit code once the program stops, the answer file is then read back,
 * and finish records the outcome and removes both files. cancel and end stop the plug-in together
 * with its process group, first by asking and later by force.
 */
#include "exchange/PluginRun.h"

#include "base/Rounding.h"
#include "exchange/Texts.h"
#include "view/LayerRules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tracora {

using namespace exchangetexts;

PluginBoardInfo DescribeBoard(const Board &board, const BoardRecord &record)
{
    PluginBoardInfo info;
    info.width = record.Width;
    info.height = record.Height;
    info.originX = record.OriginX;
    // The y origin is negated because the exchange file writes y the other way round from the
    // board.
    info.originY = -record.OriginY;
    info.grid = roundToInt(record.Grid);
    const int layers[] = {C1, C2, I1, I2};
    for (int i = 0; i < 4; ++i)
        if (record.PlaneOn[size_t(layers[i] - 1)]) info.flags |= 1 << i;
    if (record.InnerLayers) info.flags |= 16;
    // The whole board: nothing on a visible layer is selected, or everything is selected and
    // lies on a visible layer (a via wherever a copper layer shows).
    const LayerState s = LayerState::of(record);
    bool anyVisibleSelected = false, allSelectedVisible = true;
    for (const auto &o : board.objects) {
        const bool visible = IsVia(*o) ? s.anyCopperVisible() : s.isVisible(o->Layer);
        if (o->Selected && visible) anyVisibleSelected = true;
        if (!o->Selected || !visible) allSelectedVisible = false;
    }
    // With nothing visible selected, anyVisibleSelected stays false and the whole board counts.
    // With one visible object selected and another left unselected, neither test holds, so only
    // the selection is in the file.
    info.wholeBoard = !anyVisibleSelected || allSelectedVisible;
    return info;
}

QStringList PluginArguments(const QString &exchangeFile, const PluginBoardInfo &info, int language, qint64 pid)
{
    static const char *const kLanguages[] = {"/L:DE", "/L:UK", "/L:FR"};
    // A language index outside 0..2 falls back to /L:DE.
    QStringList a{exchangeFile, QString::fromLatin1(kLanguages[language >= 0 && language <= 2 ? language : 0])};
    a << QStringLiteral("/P:%1").arg(pid) << QStringLiteral("/W:%1").arg(info.width)
      << QStringLiteral("/H:%1").arg(info.height) << QStringLiteral("/M:%1").arg(info.flags)
      << QStringLiteral("/R:%1").arg(info.grid) << QStringLiteral("/X:%1").arg(info.originX)
      << QStringLiteral("/Y:%1").arg(info.originY);
    if (info.wholeBoard) a << QStringLiteral("/A");
    return a;
}

QString AnswerFileOf(const QString &exchangeFile)
{
    const QFileInfo f(exchangeFile);
    // completeBaseName drops only the last extension, so a.b.tmp gives a.b_out.tmp in the same
    // folder.
    return f.dir().filePath(f.completeBaseName() + QStringLiteral("_out.tmp"));
}

QString PluginPathProblem(const QString &path)
{
    const QFileInfo f(path);
    if (path.isEmpty() || !f.isAbsolute() || !f.isFile() || !f.isExecutable())
        return kPluginNotExecutable.str() + path;
    return {};
}

PluginRun::PluginRun()
{
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    // The plug-in leads a process group of its own, so that ending it also ends the programs
    // it started (a script's children would live on otherwise).
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
}

PluginRun::~PluginRun()
{
    if (process_.state() != QProcess::NotRunning) {
        // A plug-in that is still running is killed outright with its group, then given up to 2 s
        // to be reaped before the QProcess is destroyed.
        end(true);
        process_.waitForFinished(2000);
    }
    // dir_ goes now, with the exchange and answer files.
}

bool PluginRun::start(const QString &program, const Board &board, const BoardRecord &record, int language,
                      const TextImportDefaults &defaults)
{
    defaults_ = defaults;
    if (const QString e = PluginPathProblem(program); !e.isEmpty()) {
        error_ = e;
        finish(PluginOutcome::NotStarted);
        return false;
    }
    // Each run gets a folder of its own, and setPermissions below limits it to the owner.
    dir_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("tracora-plugin-XXXXXX")));
    if (!dir_->isValid()) {
        error_ = kPluginWriteFailed.str() + dir_->errorString();
        finish(PluginOutcome::NotStarted);
        return false;
    }
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    {
        QTemporaryFile name(QDir(dir_->path()).filePath(QStringLiteral("~tmXXXXXX.tmp")));
        // Opening the file reserves a unique name, and the file is kept when the QTemporaryFile
        // closes at the end of this block, so ExportTextFile can write to it.
        name.setAutoRemove(false);
        if (!name.open()) {
            error_ = kPluginWriteFailed.str() + name.errorString();
            finish(PluginOutcome::NotStarted);
            return false;
        }
        exchange_ = name.fileName();
    }
    bool anySelected = false;
    // When any object is selected, only the selected ones go into the file; DescribeBoard
    // separately decides the /A flag.
    for (const auto &o : board.objects) anySelected = anySelected || o->Selected;
    const PluginBoardInfo info = DescribeBoard(board, record);
    if (const QString e = ExportTextFile(exchange_, board.objects, anySelected); !e.isEmpty()) {
        error_ = kPluginWriteFailed.str() + e;
        finish(PluginOutcome::NotStarted);
        return false;
    }
    process_.setProgram(program);
    process_.setArguments(PluginArguments(exchange_, info, language, QCoreApplication::applicationPid()));
    process_.setWorkingDirectory(dir_->path());
    // The clock starts before the launch, so elapsedMs includes startup.
    clock_.start();
    process_.start();
    if (!process_.waitForStarted(5000)) {
        error_ = process_.errorString();
        finish(PluginOutcome::NotStarted);
        return false;
    }
    phase_ = Phase::Running;
    return true;
}

bool PluginRun::poll()
{
    if (phase_ == Phase::Running) {
        // A zero wait lets QProcess take in an exit that is already pending, so the state test
        // below is current.
        if (process_.state() != QProcess::NotRunning) process_.waitForFinished(0);
        if (process_.state() != QProcess::NotRunning) {
            // After cancel, the plug-in had graceMs_ to act on SIGTERM; past that it is killed,
            // and killed_ keeps the kill from repeating on later polls.
            if (cancelled_ && !killed_ && cancelClock_.elapsed() >= graceMs_) {
                end(true);
                killed_ = true;
            }
            return false;
        }
        ended();
    }
    if (phase_ == Phase::Answer) {
        const QString answer = AnswerFileOf(exchange_);
        if (QFileInfo::exists(answer)) {
            TextImportResult r = ImportTextFile(answer, defaults_);
            // The answer is removed as soon as it has been read, whatever the result.
            QFile::remove(answer);
            if (!r.ok()) {
                error_ = kPluginBadAnswer.str() + QStringLiteral("\r") + r.error;
                finish(PluginOutcome::Unchanged);
            } else {
                answer_ = std::move(r.objects);
                finish(PluginOutcome::Apply);
            }
        } else if (answerClock_.elapsed() >= kAnswerWaitMs) {
            error_ = kPluginNoAnswer.str();
            finish(PluginOutcome::Unchanged);
        }
    }
    return phase_ == Phase::Done;
}

void PluginRun::cancel(int graceMs)
{
    // While the run only waits for the answer, no process is left to stop, so it ends at once as
    // Cancelled.
    if (phase_ == Phase::Answer) {
        finish(PluginOutcome::Cancelled);
        return;
    }
    // Calls before start, after the end, or after an earlier cancel do nothing.
    if (phase_ != Phase::Running || cancelled_) return;
    cancelled_ = true;
    graceMs_ = graceMs;
    cancelClock_.start();
    end(false);
}

void PluginRun::end(bool force)
{
    // The group only while its leader lives: its number cannot have been given to another
    // group then. The leader itself directly too, should it not lead a group of its own.
    const qint64 pid = process_.processId();
    // The negated pid addresses the group set up by setpgid in the constructor. pid > 1 keeps the
    // argument away from 0 and -1, which kill reads as the caller's own group and as every
    // process.
    if (pid > 1 && process_.state() != QProcess::NotRunning) ::kill(-pid_t(pid), force ? SIGKILL : SIGTERM);
    if (force)
        process_.kill();
    else
        process_.terminate();
}

void PluginRun::ended()
{
    // The exchange file has served its purpose once the program has ended.
    QFile::remove(exchange_);
    if (cancelled_) {
        finish(PluginOutcome::Cancelled);
        return;
    }
    if (process_.exitStatus() == QProcess::CrashExit) {
        finish(PluginOutcome::Crashed);
        return;
    }
    // Only the low byte counts: 1..4 wait for an answer file, 128..255 are errors, and anything
    // else leaves the board unchanged. An exit code of 257, for example, counts as 1.
    code_ = process_.exitCode() & 0xFF;
    if (code_ >= 1 && code_ <= 4) {
        phase_ = Phase::Answer;
        answerClock_.start();
    } else {
        finish(code_ >= 128 ? PluginOutcome::ErrorCode : PluginOutcome::Unchanged);
    }
}

void PluginRun::finish(PluginOutcome o)
{
    outcome_ = o;
    phase_ = Phase::Done;
    // exchange_ is still empty when start failed before the file was named, and then nothing is
    // removed.
    if (!exchange_.isEmpty()) {
        QFile::remove(exchange_);
        QFile::remove(AnswerFileOf(exchange_));
    }
}

}  // namespace tracora
