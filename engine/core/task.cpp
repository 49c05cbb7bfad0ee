#include "engine/core/task.h"

#include <exception>

#include "engine/core/log.h"

namespace eng::detail {

PromiseBase::~PromiseBase() {
    detach_owner();
    if (task) {
        task->promise_ = nullptr;
        if (!finished || failed) task->cancelled_ = true;
        task = nullptr;
    }
}

void PromiseBase::attach_owner(Object* o) {
    detach_owner();
    if (!o || !o->is_alive()) {
        // A dead owner: nothing would ever cancel this task, so it runs unowned.
        return;
    }
    owner = o;
    owner_prev = nullptr;
    owner_next = o->tasks_;
    if (o->tasks_) o->tasks_->owner_prev = this;
    o->tasks_ = this;
}

void PromiseBase::detach_owner() {
    if (!owner) return;
    if (owner_prev) {
        owner_prev->owner_next = owner_next;
    } else {
        owner->tasks_ = owner_next;
    }
    if (owner_next) owner_next->owner_prev = owner_prev;
    owner = nullptr;
    owner_prev = owner_next = nullptr;
}

bool PromiseBase::begin_suspend(WaitHook* hook) {
    running = false;
    if (cancel_pending) {
        cancel(this);
        return false;
    }
    wait = hook;
    return true;
}

namespace {

// While a wait resumes its task, a finishing task hands its awaiting parent over here instead of
// resuming it inside its own end, so a long chain of finishing awaits unwinds flat even where the
// compiler does not turn the handover into a tail call (sanitizer builds).
struct ResumeLoop {
    PromiseBase* next = nullptr;
};
ResumeLoop* g_resume_loop = nullptr;

}  // namespace

void PromiseBase::resume_from_wait() {
    wait = nullptr;
    running = true;
    ResumeLoop loop;
    ResumeLoop* outer = g_resume_loop;
    g_resume_loop = &loop;
    handle.resume();
    while (PromiseBase* p = loop.next) {
        loop.next = nullptr;
        p->handle.resume();
    }
    g_resume_loop = outer;
}

void PromiseBase::log_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_error(strf("[Task] %s in %s (%s:%u)", what.c_str(), origin_function, origin_file, origin_line));
}

void PromiseBase::cancel(PromiseBase* p) {
    while (p) {
        if (p->running) {
            p->cancel_pending = true;
            return;
        }
        PromiseBase* parent = p->parent;
        p->parent = nullptr;
        if (p->wait) {
            WaitHook* w = p->wait;
            p->wait = nullptr;
            w->unregister_wait();
        }
        if (p->task) {
            p->task->cancelled_ = true;
            p->task->promise_ = nullptr;
            p->task = nullptr;
        }
        p->detach_owner();
        std::coroutine_handle<> h = p->handle;
        if (parent) parent->wait = nullptr;
        h.destroy();
        p = parent;
    }
}

std::coroutine_handle<> FinalAwaiter::finish(PromiseBase& p) noexcept {
    p.running = false;
    p.finished = true;
    p.detach_owner();
    if (p.failed) {
        PromiseBase::cancel(&p);
        return std::noop_coroutine();
    }
    PromiseBase* parent = p.parent;
    p.parent = nullptr;
    if (!p.task) {
        // Nobody holds the result.
        std::coroutine_handle<> h = p.handle;
        h.destroy();
        if (!parent) return std::noop_coroutine();
    }
    if (parent) {
        parent->wait = nullptr;
        parent->running = true;
        if (g_resume_loop && !g_resume_loop->next) {
            g_resume_loop->next = parent;
            return std::noop_coroutine();
        }
        return parent->handle;
    }
    return std::noop_coroutine();
}

void TaskBase::release() {
    if (!promise_) return;
    PromiseBase* p = promise_;
    promise_ = nullptr;
    p->task = nullptr;
    // A finished frame only kept the result; a running one goes on by itself.
    if (p->finished) p->handle.destroy();
}

FrameWaitList::~FrameWaitList() { cancel_all(); }

void FrameWaitList::resume_all() {
    if (empty()) return;
    FrameWaitNode local;
    local.next = head_.next;
    local.prev = head_.prev;
    local.next->prev = &local;
    local.prev->next = &local;
    head_.next = head_.prev = &head_;
    while (local.linked()) {
        auto* a = static_cast<FrameAwaiter*>(local.next);
        a->unlink();
        a->promise()->resume_from_wait();
    }
}

void FrameWaitList::cancel_all() {
    while (!empty()) {
        auto* a = static_cast<FrameAwaiter*>(head_.next);
        a->unlink();
        PromiseBase* p = a->promise();
        p->wait = nullptr;
        PromiseBase::cancel(p);
    }
}

}  // namespace eng::detail
