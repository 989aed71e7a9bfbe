/*
 * Prints a timestamped trace line to stderr when an environment variable is set.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
inline void qkTrace(const char* what, long v = -1)
{
    /* Read at the first call only; later changes go unseen. */
    static const bool on = std::getenv("QK_DURING_TRACE") != nullptr;
    if (!on)
        return;
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "[T] %.3f %lx %s %ld\n", ns / 1e6, (unsigned long)pthread_self() % 100000, what, v);
}
