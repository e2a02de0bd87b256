#include "plugin/script/engine/helper_thread.h"

// The engine's header needs these declarations and does not include them.
// clang-format off
#include <js/TypeDecls.h>
#include <js/HelperThreadAPI.h>
// clang-format on
#include <pthread.h>

namespace folivo::forms::js {
namespace {

HelperThread* gHelper = nullptr;

void Dispatch(JS::DispatchReason /*reason*/) { gHelper->Dispatch(); }

}  // namespace

HelperThread::HelperThread() : thread_([this] { Serve(); }) {
    pthread_setname_np(thread_.native_handle(), "Script helper");
    gHelper = this;
    // Without its stack's size the engine keeps its own threads.
    if (const size_t stack = StackSize()) JS::SetHelperThreadTaskCallback(&js::Dispatch, 1, stack);
}

HelperThread::~HelperThread() {
    {
        const std::lock_guard lock{mutex_};
        ending_ = true;
    }
    wake_.notify_one();
}

void HelperThread::Dispatch() {
    {
        const std::lock_guard lock{mutex_};
        ++pending_;
    }
    wake_.notify_one();
}

void HelperThread::Serve() {
    std::unique_lock lock{mutex_};
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || pending_ > 0; });
        if (ending_) return;
        --pending_;
        lock.unlock();
        JS::RunHelperThreadTask();
        lock.lock();
    }
}

size_t HelperThread::StackSize() {
    pthread_attr_t attributes;
    size_t size = 0;
    if (pthread_getattr_np(thread_.native_handle(), &attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

}  // namespace folivo::forms::js
