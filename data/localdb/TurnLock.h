#pragma once
// A recursive lock that gives itself to the threads waiting for it in the
// order they came. A plain mutex lets a thread that lets go and takes it
// again at once (a long read done slice by slice) keep it for as long as it
// likes, while the threads waiting for it wait all that time.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace localdb {

class TurnLock
{
public:
    void lock()
    {
        std::unique_lock<std::mutex> guard(m_state);
        const std::thread::id self = std::this_thread::get_id();
        if (m_depth > 0 && m_owner == self) {
            ++m_depth;
            return;
        }
        const std::uint64_t turn = m_next++;
        if (turn != m_serving || m_depth > 0) {
            ++m_waiting;
            m_turnCame.wait(guard, [&] { return turn == m_serving && m_depth == 0; });
            --m_waiting;
        }
        m_owner = self;
        m_depth = 1;
    }
    bool try_lock()
    {
        std::lock_guard<std::mutex> guard(m_state);
        const std::thread::id self = std::this_thread::get_id();
        if (m_depth > 0 && m_owner == self) {
            ++m_depth;
            return true;
        }
        if (m_depth > 0 || m_next != m_serving)
            return false;
        ++m_next;
        m_owner = self;
        m_depth = 1;
        return true;
    }
    void unlock()
    {
        std::lock_guard<std::mutex> guard(m_state);
        if (--m_depth > 0)
            return;
        m_owner = std::thread::id();
        ++m_serving;
        if (m_waiting > 0)
            m_turnCame.notify_all();
    }
    /// Threads waiting for their turn now.
    int waiting() const
    {
        std::lock_guard<std::mutex> guard(m_state);
        return m_waiting;
    }

private:
    mutable std::mutex m_state;
    std::condition_variable m_turnCame;
    std::uint64_t m_next = 0;    // the turn the next thread that comes takes
    std::uint64_t m_serving = 0; // the turn that may hold the lock
    std::thread::id m_owner;
    int m_depth = 0;
    int m_waiting = 0;
};

} // namespace localdb
