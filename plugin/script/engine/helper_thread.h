// The one thread on which the engine does its work off the main thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace folivo::forms::js {

/// Runs the engine's work off the main thread (the sweeping and freeing after a collection, the compiling of code that
/// runs often) on one thread. Left to itself the engine keeps threads of its own, eight on a machine of fifteen cores,
/// and a form's heap is small: after each collection they spent more time waking and waiting for one another than
/// working. Made before the engine's first context, which would otherwise start the engine's own threads.
class HelperThread {
public:
    HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;
    /// After the library has shut down, which waits for every task that it handed over.
    ~HelperThread();

    /// The engine calls it with its own lock held, so it only counts the task and wakes the thread. Each call asks
    /// for one run, which takes whatever task is waiting then.
    void Dispatch();

private:
    void Serve();
    /// The engine bounds the helper's recursion by it.
    size_t StackSize();

    std::mutex mutex_;
    std::condition_variable wake_;
    size_t pending_ = 0;
    bool ending_ = false;
    std::jthread thread_;
};

}  // namespace folivo::forms::js
