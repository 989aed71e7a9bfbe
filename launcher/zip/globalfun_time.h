#pragma once
// Waiting in the launcher's helpers.

// Waits the given time while the calling thread's events are processed.
void waitWithEvents(int milliseconds);
