#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

/// The one application object that a host and its modules share. It goes when Qt's own does, and with it
/// whatever it still owns.
class TApplication : public QObject
{
public:
    /// The company code, which the host sets.
    int tag = 0;

    /// Creates a window or a data module, and runs its creation handler once `variable` points at it.
    /// An object whose creation fails is not kept.
    template <typename Form>
    void createForm(QPointer<Form> &variable)
    {
        auto form = std::make_unique<Form>(*this);
        variable = form.get();
        if constexpr (requires { form->FormCreate(); })
            form->FormCreate();
        variable = form.release();
    }

    /// Lets the windows paint, and takes the clicks that are waiting.
    void processMessages();

private:
    TApplication();
    friend TApplication &application();
};

TApplication &application();

/// Shows the hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    Q_DISABLE_COPY_MOVE(WaitCursor)
};
