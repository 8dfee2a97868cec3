// The helper threads and the batches they share with the main thread.
#include "shell/gWorkers.h"

#include <sched.h>
#include <semaphore.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

struct Pool {
    std::vector<std::thread> threads;
    sem_t wake;
    bool ready = false;
    std::atomic<bool> stopping{false};
    // The batch under way. `next` holds the batch number in its high half
    // and the next index to hand out in its low half, so a helper that
    // wakes late (or for a token left over from an earlier batch) cannot
    // take an index of a batch it did not read: its claim fails once the
    // number has moved on. The fields below are written before the number
    // is published and stay unchanged until every index of the batch is
    // done.
    std::atomic<void (*)(int, void*)> job{nullptr};
    std::atomic<void*> ctx{nullptr};
    std::atomic<int> count{0};
    std::atomic<uint64_t> next{0};
    std::atomic<int> done{0};
    uint32_t batch = 0;
    ~Pool();
};

Pool pool;

void takeJobs() {
    uint64_t v = pool.next.load(std::memory_order_acquire);
    for (;;) {
        void (*job)(int, void*) = pool.job.load(std::memory_order_relaxed);
        void* ctx = pool.ctx.load(std::memory_order_relaxed);
        const int count = pool.count.load(std::memory_order_relaxed);
        const int index = static_cast<int>(v & 0xFFFFFFFFu);
        if (index >= count) return;
        if (!pool.next.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;  // v now holds the current value: try again
        job(index, ctx);
        pool.done.fetch_add(1, std::memory_order_release);
        v = pool.next.load(std::memory_order_acquire);
    }
}

void helperMain() {
    for (;;) {
        while (sem_wait(&pool.wake) != 0) {
        }
        if (pool.stopping.load(std::memory_order_acquire)) return;
        takeJobs();
    }
}

int coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

}  // namespace

int startWorkers(int threads) {
    if (pool.ready) return workerThreads();
    if (threads <= 0) threads = coresAvailable();
    if (sem_init(&pool.wake, 0, 0) != 0) return 1;
    pool.ready = true;
    pool.stopping.store(false);
    for (int i = 1; i < threads; i++) {
        try {
            pool.threads.emplace_back(helperMain);
        } catch (...) {
            break;  // fewer helpers; the batches still run
        }
    }
    return workerThreads();
}

void stopWorkers() {
    if (!pool.ready) return;
    pool.stopping.store(true, std::memory_order_release);
    for (size_t i = 0; i < pool.threads.size(); i++) sem_post(&pool.wake);
    for (std::thread& t : pool.threads) t.join();
    pool.threads.clear();
    sem_destroy(&pool.wake);
    pool.ready = false;
}

// A program that ends without stopWorkers (an early return from start-up)
// still joins its helpers rather than abort on running threads.
Pool::~Pool() { stopWorkers(); }

int workerThreads() { return 1 + static_cast<int>(pool.threads.size()); }

void runJobs(int count, void (*job)(int, void*), void* ctx) {
    if (count <= 0) return;
    pool.job.store(job, std::memory_order_relaxed);
    pool.ctx.store(ctx, std::memory_order_relaxed);
    pool.count.store(count, std::memory_order_relaxed);
    pool.done.store(0, std::memory_order_relaxed);
    pool.batch++;
    pool.next.store(static_cast<uint64_t>(pool.batch) << 32, std::memory_order_release);
    // A few jobs each at least: the fewer helpers a short batch (a row of
    // the square) waits for, the less a helper the system has put aside
    // can hold it up.
    int helpers = static_cast<int>(pool.threads.size());
    if (helpers > count / 4) helpers = count / 4;
    for (int i = 0; i < helpers; i++) sem_post(&pool.wake);
    takeJobs();
    // The last jobs may still run on helpers; nothing here waits on a lock.
    while (pool.done.load(std::memory_order_acquire) < count) sched_yield();
}
