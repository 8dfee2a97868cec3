// Helper threads for the heavy moments of the world store: the chunks of a
// whole square (or a row of it) generated, read and meshed at once. They
// run only self-contained jobs that the main thread hands out and takes
// back in a fixed order; everything else stays on the main thread.
#pragma once

// Starts the helpers once: `threads` counts the main thread too (0: one per
// core this process may run on). With one thread nothing is started and
// every batch runs on the main thread alone. Returns the thread count.
int startWorkers(int threads);
// Ends and joins the helpers (at exit, or in tests before another count).
void stopWorkers();
// Threads a batch runs on, the main thread included (1 without helpers).
int workerThreads();
// Runs job(i, ctx) for every i in [0, count) on the helpers and the main
// thread together, each index exactly once, and returns when all are done.
// The main thread never blocks on a lock: it takes jobs itself and then
// waits for the last ones by polling. Not re-entrant.
void runJobs(int count, void (*job)(int index, void* ctx), void* ctx);
