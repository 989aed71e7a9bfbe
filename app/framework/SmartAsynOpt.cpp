#include "app/framework/SmartAsynOpt.h"

#include <QMutexLocker>

SmartAsynOpt::SmartAsynOpt() : QThread(nullptr)
{
    qRegisterMetaType<AsynOptParam*>("AsynOptParam*");
    connect(this, &SmartAsynOpt::OnExecuteEnd, this, &SmartAsynOpt::ExecuteEnd, Qt::AutoConnection);
}

SmartAsynOpt::~SmartAsynOpt()
{
    stop();
}

void SmartAsynOpt::post(AsynOptParam* job)
{
    if (!job)
        return;
    QMutexLocker locker(&lock);
    jobs.append(job);
    if (m_active)
        return; // the current run will still look at the list
    m_active = true;
    locker.unlock();
    // A run that has just decided to end may not have returned yet; wait
    // for it so start() is not a no-op.
    QThread::wait();
    start(QThread::InheritPriority);
}

bool SmartAsynOpt::isIdle(AsynOptParam* job)
{
    QMutexLocker locker(&lock);
    if (!job)
        return !m_active;
    return !jobs.contains(job);
}

void SmartAsynOpt::stop()
{
    // The run ends by itself once the list is empty, so every queued job
    // still runs; a job is never cut off in the middle.
    for (;;) {
        QThread::wait();
        QMutexLocker locker(&lock);
        if (!m_active)
            return;
        // A post from another thread marked a run but has not started it.
        locker.unlock();
        QThread::msleep(1);
    }
}

void SmartAsynOpt::ExecuteEnd(AsynOptParam* param)
{
    if (param && param->completion)
        param->completion(param);
}

void SmartAsynOpt::run()
{
    for (;;) {
        AsynOptParam* job = nullptr;
        {
            QMutexLocker locker(&lock);
            if (jobs.isEmpty()) {
                m_active = false;
                return;
            }
            job = jobs.takeFirst();
        }
        if (!job->job)
            continue; // nothing to run and nothing to complete
        job->job(job);
        emit OnExecuteEnd(job);
    }
}
