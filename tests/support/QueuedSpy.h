#pragma once
#include <QList>
#include <QObject>
#include <QVariant>

#include <type_traits>

// Records a signal's arguments like QSignalSpy, but on the thread that made
// the spy: QSignalSpy appends on the emitting thread, which races with a test
// reading it while a worker thread emits.
class QueuedSpy : public QObject, public QList<QList<QVariant>>
{
public:
    template <typename Sender, typename Owner, typename... Args>
    QueuedSpy(const Sender* sender, void (Owner::*signal)(Args...))
    {
        QObject::connect(sender, signal, this, [this](Args... args) {
            append(QList<QVariant>{QVariant::fromValue(std::decay_t<Args>(args))...});
        });
    }
};
