#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Service calls belong off the GUI thread: a call that waits for the
// platform there freezes the window for as long as the platform takes. The
// call layer reports every call it makes on the GUI thread, with the page
// object in charge at the time when there is one (the page host marks the
// object whose page takes an event, whose hook or whose result runs); the
// client logs it, the page tests turn it into a failure. The few places
// that must call there say so with an allowance.
namespace qk {

// True on the application's GUI thread (false without an application).
bool onGuiThread();

// Reports a service call about to be made (the call layer, for every
// binding): on the GUI thread and outside an allowance it goes to the hook.
void checkServiceCallThread(const char* what);

// Receives each reported call: what it calls, and the class of the page
// object in charge ("" when none is). Empty: a warning in the log. Gives the
// hook before.
using GuiThreadCallHook = std::function<void(const QString& what, const QString& pageClass)>;
GuiThreadCallHook setGuiThreadCallHook(GuiThreadCallHook hook);

// The page object in charge on the GUI thread while it lives (nests; the
// innermost counts). Nothing on other threads.
class PageInCharge
{
public:
    explicit PageInCharge(const QObject* page);
    ~PageInCharge();
    PageInCharge(const PageInCharge&) = delete;
    PageInCharge& operator=(const PageInCharge&) = delete;

private:
    bool m_marked = false;
    QPointer<QObject> m_before;
};

// Service calls on the GUI thread are expected while it lives (nests). The
// reason says why the call cannot wait for a worker.
class GuiThreadCallsAllowed
{
public:
    explicit GuiThreadCallsAllowed(const char* reason);
    ~GuiThreadCallsAllowed();
    GuiThreadCallsAllowed(const GuiThreadCallsAllowed&) = delete;
    GuiThreadCallsAllowed& operator=(const GuiThreadCallsAllowed&) = delete;

private:
    const char* m_reason;
};

} // namespace qk
