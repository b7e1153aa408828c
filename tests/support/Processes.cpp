/*
 * Runs the host program, or forked copies of the test, side by side to check that concurrent work
 * neither posts a request twice nor draws a number twice. Processes are started before the first
 * is waited for, so that their work can overlap. Results come back as exit code and output, or
 * through a pipe.
 */
#include "Processes.h"

#include "UGnLibre.h"

#include <QDeadlineTimer>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

Finished waitFor(QProcess &process)
{
    // Waiting on a process that has already ended returns false, so its state is asked first.
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(120'000));
    // A program that never started still has a normal exit status, so the error is checked as
    // well.
    const bool exited =
        process.exitStatus() == QProcess::NormalExit && process.error() != QProcess::FailedToStart;
    return {exited ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

Finished run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return waitFor(process);
}

QStringList settleEverything()
{
    return {"--settle", "15/07/2000", "--accumulate"};
}

void expectOnePostingAcrossRuns(const QStringList &hostOptions, Connection &database)
{
    // With no range of type R left, every request gets legalised, and the slower run has to meet
    // some that are already settled.
    database.execute("UPDATE NM_RANCK SET TIP_RANG = 'F'");
    QProcess runs[2];
    for (QProcess &each : runs)
        each.start(HOST_PROGRAM, hostOptions);
    const QStringList lines = waitFor(runs[0]).lines() + waitFor(runs[1]).lines();
    EXPECT_THAT(lines, AllOf(Contains(Has("El viático ya fue liquidado.")),
                             Each(AnyOf(Has("El viático ya fue liquidado."), Has("Proceso terminado")))));
    EXPECT_THAT(database.select("SELECT count(*) FROM NM_ACUMU GROUP BY COD_EMPL, SEC_CONC").rows,
                AllOf(SizeIs(300), Each(ElementsAre(1))));
}

bool eventually(const std::function<bool()> &condition)
{
    for (const QDeadlineTimer deadline(60'000); !deadline.hasExpired(); QThread::msleep(5)) {
        if (condition())
            return true;
    }
    return false;
}

void expectDistinctNumbersAcrossProcesses(const ConnectionSettings &database)
{
    constexpr int processes = 4;
    constexpr int draws = 25;
    int numbers[2];
    ASSERT_EQ(pipe(numbers), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < processes; ++i) {
        children.push_back(fork());
        if (children.back() != 0)
            continue;
        try {
            QObject owner;
            TDtmGnLibre common(owner);
            common.DBGnLibre.settings = database;
            for (int draw = 0; draw < draws; ++draw) {
                const qint32 number = common.GenerarRMT(VarArray{7, "GN_DLOGF", "RMT_FLAG"});
                // Four bytes go into a pipe in one piece, so numbers from different children
                // cannot mix.
                std::ignore = write(numbers[1], &number, sizeof number);
            }
        } catch (const std::exception &error) {
            std::cerr << error.what() << std::endl;
        }
        // Leaves at once, so that the child does not go on with the parent's remaining tests or
        // its cleanup.
        _exit(0);
    }
    // The parent must give up its writing end, or the read below would wait forever after the last
    // child is done.
    close(numbers[1]);

    std::vector<qint32> drawn;
    for (qint32 number = 0; read(numbers[0], &number, sizeof number) > 0;)
        drawn.push_back(number);
    close(numbers[0]);
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);

    // Four processes with 25 draws each must give exactly 1 to 100, so a gap fails as well as a
    // repeat.
    std::vector<qint32> expected(processes * draws);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_THAT(drawn, WhenSorted(ContainerEq(expected)));
}
