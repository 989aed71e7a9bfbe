#pragma once
#include <QQueue>
#include <QTimer>
#include <functional>
#include <optional>

// Test seam of a modal dialog class. A test queues what the next exec() of
// that class does, so that no exec() waits for a person:
//  - queueAnswer(r): the dialog is not shown; exec() ends at once and the
//    dialog's own answer handler applies r (e.g. the message box's result);
//  - queueAction(f): the dialog is shown and runs its real modal loop; f is
//    called once the loop runs and is expected to end it (press a button,
//    send a key, ...);
//  - setAutoAnswer(r): the answer of every exec() that finds the queue empty
//    (clearAutoAnswer() goes back to waiting for a person).
// Nothing is queued and no auto answer is set in a normal run, so exec()
// behaves as it always does.
template <class Dlg>
class ModalSeam
{
public:
    using Action = std::function<void(Dlg*)>;

    static void queueAnswer(int answer) { queue().enqueue(Entry{answer, {}}); }
    static void queueAction(Action action) { queue().enqueue(Entry{0, std::move(action)}); }
    static void setAutoAnswer(int answer) { autoAnswer() = answer; }
    static void clearAutoAnswer() { autoAnswer().reset(); }
    static void clearQueue() { queue().clear(); }
    static int pending() { return queue().size(); }

    // Called by the dialog's exec(). Returns the answer to apply without
    // showing the dialog, or nothing when the dialog must run its loop (an
    // action, if one was queued, is then scheduled on the loop).
    static std::optional<int> take(Dlg* dlg)
    {
        if (!queue().isEmpty()) {
            Entry e = queue().dequeue();
            if (!e.action)
                return e.answer;
            QTimer::singleShot(0, dlg, [dlg, act = std::move(e.action)] { act(dlg); });
            return std::nullopt;
        }
        return autoAnswer();
    }

private:
    struct Entry
    {
        int answer;
        Action action;
    };
    static QQueue<Entry>& queue()
    {
        static QQueue<Entry> q;
        return q;
    }
    static std::optional<int>& autoAnswer()
    {
        static std::optional<int> a;
        return a;
    }
};
