#pragma once

#include <QSocketNotifier>

#include <functional>

/// From its creation on, Ctrl-C, `kill` and a closed terminal no longer end the process, and neither does a
/// closed output pipe.
class StopSignals
{
public:
    /// Once one of the first three has come, `stop` is called at every turn of the event loop. So it does no
    /// harm if there is nothing to stop yet.
    explicit StopSignals(const std::function<void()> &stop);

    bool received() const;

private:
    QSocketNotifier m_notifier;
};
