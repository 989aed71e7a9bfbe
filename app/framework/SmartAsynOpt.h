#pragma once
#include <QList>
#include <QMutex>
#include <QThread>

struct AsynOptParam;
typedef void (*AsynOptFunc)(AsynOptParam*);

// One job for a SmartAsynOpt queue. The poster allocates it; the completion
// function owns it once the job has run and deletes it as its last step.
struct AsynOptParam
{
    AsynOptFunc job = nullptr;        // runs on the queue's thread
    AsynOptFunc completion = nullptr; // runs afterwards on the GUI thread
    void* owner = nullptr;            // window or page object that posted
    int data1 = 0;
    int data2 = 0;
    int data3 = 0; // job kind for owners that branch on it
};

// Runs posted jobs one at a time, in posting order, on a thread of its own,
// and hands each finished job back to the thread that built the queue.
class SmartAsynOpt : public QThread
{
    Q_OBJECT
public:
    SmartAsynOpt();
    ~SmartAsynOpt() override;

    void post(AsynOptParam* job);
    // No job: true when no run is going on. A job: true when it is not
    // waiting in the list (never posted, or already taken by the thread).
    bool isIdle(AsynOptParam* job = nullptr);
    // Lets the thread drain the list and waits until it has ended.
    void stop();
    // At shutdown: the jobs not taken yet are dropped (never run, never
    // completed) and the running one is waited for, at most ms. False when
    // it still runs.
    bool stopWithin(int ms);
    // Deletes the queue once its thread has ended (at once when it is not
    // running), without waiting for it. GUI thread; the queue must not be
    // used afterwards.
    void deleteWhenFinished();

public slots:
    virtual void ExecuteEnd(AsynOptParam* param);

signals:
    void OnExecuteEnd(AsynOptParam* param);

protected:
    void run() override;

    QList<AsynOptParam*> jobs;
    QMutex lock;

private:
    // True from the moment a post decides to start a run until the run has
    // found the list empty; read and written only under `lock`, so a job is
    // never left in the list without a run that will look at it.
    bool m_active = false;
    // The thread's end, for ThreadSanitizer (see ThreadEndMark.h).
    QMetaObject::Connection m_endMark;
};

Q_DECLARE_METATYPE(AsynOptParam*)
