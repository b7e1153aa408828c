#include "StopSignals.h"

#include "runtime/Exception.h"

#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>

namespace {

/// Readable from the first signal on, since nobody reads it. Like the handlers, it lasts as long as the
/// process.
int signalled = -1;

void noteSignal(int)
{
    eventfd_write(signalled, 1);
}

int catchSignals()
{
    signalled = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (signalled < 0)
        throw Exception("No se pudo preparar la atención de señales.");
    std::signal(SIGINT, noteSignal);
    std::signal(SIGTERM, noteSignal);
    if (std::signal(SIGHUP, SIG_IGN) != SIG_IGN) // Under nohup the run is meant to outlive its terminal.
        std::signal(SIGHUP, noteSignal);
    std::signal(SIGPIPE, SIG_IGN);
    return signalled;
}

} // namespace

StopSignals::StopSignals(const std::function<void()> &stop)
    : m_notifier(catchSignals(), QSocketNotifier::Read)
{
    QObject::connect(&m_notifier, &QSocketNotifier::activated, stop);
}

bool StopSignals::received() const
{
    pollfd waiting{.fd = signalled, .events = POLLIN};
    return poll(&waiting, 1, 0) > 0;
}
