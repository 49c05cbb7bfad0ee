#pragma once

#include <concepts>
#include <coroutine>
#include <optional>
#include <source_location>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

// Suspended functions: a coroutine returning eng::Task<T> starts at once, like a call, and runs until
// its first wait. Dropping the Task lets it run on; keeping it lets the caller read or await the result.
//
// Ownership: a member-function coroutine of an Object subclass is owned by that object; a free
// coroutine may name its owner with a first parameter `eng::TaskOwner`, `eng::Object*` (or any
// pointer or reference to an Object subclass). When the owner is freed, its tasks are unregistered
// from every wait and their frames destroyed; they never resume.
//
// Cancellation: a task ends as cancelled when its owner is freed, when the signal it waits on is
// destroyed (timers and tweens included), or when it throws (the exception is logged with the
// task's origin). A task awaiting a cancelled task is cancelled too, so a chain of waits unwinds as
// a whole and nothing resumes without its result; the Task handle then reads is_cancelled().

namespace eng {

// Names the owner of a free coroutine: `Task<> blink(eng::TaskOwner owner, Node2D* n)`.
struct TaskOwner {
    Object* object = nullptr;
    explicit TaskOwner(Object* o) : object(o) {}
};

template <class T>
class TaskAwaiter;

namespace detail {

class TaskBase;

// The wait a suspended task is registered in; unregistering takes it out of that list.
struct WaitHook {
    virtual void unregister_wait() = 0;

protected:
    ~WaitHook() = default;
};

struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    ~PromiseBase();

    std::coroutine_handle<> handle;
    Object* owner = nullptr;
    PromiseBase* owner_prev = nullptr;
    PromiseBase* owner_next = nullptr;
    WaitHook* wait = nullptr;
    // The task awaiting this one.
    PromiseBase* parent = nullptr;
    TaskBase* task = nullptr;
    const char* origin_function = "";
    const char* origin_file = "";
    uint32_t origin_line = 0;
    bool running = true;
    bool cancel_pending = false;
    bool finished = false;
    bool failed = false;

    void attach_owner(Object* o);
    void detach_owner();

    // Called by every wait before suspending; false when the task was cancelled instead (the frame is
    // gone then and the awaiter must not touch it).
    bool begin_suspend(WaitHook* hook);
    // Resumes a task suspended on a wait that has just completed.
    void resume_from_wait();
    void log_exception();

    // Cancels p and, iteratively, every task awaiting it. A task that is running right now is
    // destroyed at its next wait instead.
    static void cancel(PromiseBase* p);
};

class TaskBase {
public:
    // Finished with a result.
    bool is_done() const { return promise_ && promise_->finished && !promise_->failed; }
    bool is_cancelled() const { return cancelled_; }
    bool is_running() const { return promise_ && !promise_->finished; }

protected:
    TaskBase() = default;
    explicit TaskBase(PromiseBase* p) : promise_(p) { p->task = this; }
    TaskBase(TaskBase&& o) noexcept : promise_(o.promise_), cancelled_(o.cancelled_) {
        o.promise_ = nullptr;
        if (promise_) promise_->task = this;
    }
    TaskBase& operator=(TaskBase&& o) noexcept {
        if (this != &o) {
            release();
            promise_ = o.promise_;
            cancelled_ = o.cancelled_;
            o.promise_ = nullptr;
            if (promise_) promise_->task = this;
        }
        return *this;
    }
    ~TaskBase() { release(); }
    void release();

    friend struct PromiseBase;
    template <class>
    friend class eng::TaskAwaiter;
    PromiseBase* promise_ = nullptr;
    bool cancelled_ = false;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        return finish(h.promise());
    }
    void await_resume() const noexcept {}
    static std::coroutine_handle<> finish(PromiseBase& p) noexcept;
};

template <class Derived>
struct PromiseCommon : PromiseBase {
    PromiseCommon() = default;
    // The owner is the coroutine's object (`*this` of a member, or a first argument that points to an
    // object), else a TaskOwner passed first or second. Decided in the body, not in a constraint: a
    // coroutine's class (a lambda's closure, a class whose members are coroutines) may still be
    // incomplete where the constructor is chosen, and the body is compiled once it is complete.
    template <class First, class... A>
    PromiseCommon(First& first, A&... rest) {
        using F = std::remove_const_t<First>;
        if constexpr (std::is_pointer_v<F> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<F>>>) {
            attach_owner(const_cast<Object*>(static_cast<const Object*>(first)));
        } else if constexpr (std::is_base_of_v<Object, F>) {
            attach_owner(const_cast<Object*>(static_cast<const Object*>(&first)));
        } else if constexpr (std::is_same_v<F, TaskOwner>) {
            attach_owner(first.object);
        } else if constexpr (sizeof...(A) > 0) {
            attach_second(rest...);
        }
    }

    std::suspend_never initial_suspend() noexcept { return {}; }

private:
    template <class Second, class... A>
    void attach_second(Second& second, A&...) {
        if constexpr (std::is_same_v<std::remove_const_t<Second>, TaskOwner>) attach_owner(second.object);
    }

public:
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept {
        failed = true;
        log_exception();
    }
    void set_origin(const std::source_location& loc) {
        origin_function = loc.function_name();
        origin_file = loc.file_name();
        origin_line = loc.line();
        handle = std::coroutine_handle<Derived>::from_promise(static_cast<Derived&>(*this));
    }
};

}  // namespace detail

template <class T = void>
class Task : public detail::TaskBase {
public:
    struct promise_type : detail::PromiseCommon<promise_type> {
        using detail::PromiseCommon<promise_type>::PromiseCommon;
        std::optional<T> value;
        Task get_return_object(std::source_location loc = std::source_location::current()) {
            this->set_origin(loc);
            return Task(this);
        }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    // The result of a finished task; a developer error otherwise.
    T& result() { return *static_cast<promise_type*>(promise_)->value; }

    TaskAwaiter<T> operator co_await() & { return TaskAwaiter<T>(*this); }
    TaskAwaiter<T> operator co_await() && { return TaskAwaiter<T>(*this); }

private:
    explicit Task(promise_type* p) : detail::TaskBase(p) {}
    template <class>
    friend class TaskAwaiter;
};

template <>
class Task<void> : public detail::TaskBase {
public:
    struct promise_type : detail::PromiseCommon<promise_type> {
        using detail::PromiseCommon<promise_type>::PromiseCommon;
        Task get_return_object(std::source_location loc = std::source_location::current()) {
            this->set_origin(loc);
            return Task(this);
        }
        void return_void() {}
    };

    Task() = default;
    Task(Task&&) noexcept = default;
    Task& operator=(Task&&) noexcept = default;

    TaskAwaiter<void> operator co_await() &;
    TaskAwaiter<void> operator co_await() &&;

private:
    explicit Task(promise_type* p) : detail::TaskBase(p) {}
    template <class>
    friend class TaskAwaiter;
};

template <class T>
class TaskAwaiter : public detail::WaitHook {
public:
    explicit TaskAwaiter(detail::TaskBase& task) : task_(&task) {}
    bool await_ready() const noexcept { return task_->is_done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        detail::PromiseBase& self = h.promise();
        if (!task_->promise_ || task_->promise_->failed) {
            // Awaiting a task that was already cancelled cancels the awaiter.
            self.running = false;
            detail::PromiseBase::cancel(&self);
            return true;
        }
        // One awaiter per task: a second would take the first one's resumption away.
        ENG_DEV_CHECK(task_->promise_->parent == nullptr, "co_await: the task is already awaited by another task");
        if (!self.begin_suspend(this)) return true;
        task_->promise_->parent = &self;
        return true;
    }
    T await_resume() {
        if constexpr (!std::is_void_v<T>) {
            return std::move(*static_cast<typename Task<T>::promise_type*>(task_->promise_)->value);
        }
    }
    void unregister_wait() override {
        if (task_->promise_) task_->promise_->parent = nullptr;
    }

private:
    detail::TaskBase* task_;
};

inline TaskAwaiter<void> Task<void>::operator co_await() & { return TaskAwaiter<void>(*this); }
inline TaskAwaiter<void> Task<void>::operator co_await() && { return TaskAwaiter<void>(*this); }

template <class... Args>
class SignalAwaiter : public detail::SignalWaiter, public detail::WaitHook {
public:
    explicit SignalAwaiter(Signal<Args...>& signal) : signal_(&signal) {}
    SignalAwaiter(const SignalAwaiter&) = delete;
    SignalAwaiter(SignalAwaiter&& o) noexcept : signal_(o.signal_) {}

    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        promise_ = &h.promise();
        if (!promise_->begin_suspend(this)) return true;
        conn_ = signal_->add_waiter(this, [this](detail::emit_param_t<Args>... args) {
            values_.emplace(args...);
            signal_ = nullptr;
            promise_->resume_from_wait();
        });
        return true;
    }
    auto await_resume() {
        if constexpr (sizeof...(Args) == 0) {
            return;
        } else if constexpr (sizeof...(Args) == 1) {
            return std::get<0>(std::move(*values_));
        } else {
            return std::move(*values_);
        }
    }
    void cancel_wait() override {
        // The emitter is going away; it has already dropped this connection.
        signal_ = nullptr;
        promise_->wait = nullptr;
        detail::PromiseBase::cancel(promise_);
    }
    void unregister_wait() override {
        if (signal_) signal_->disconnect(conn_);
        signal_ = nullptr;
    }

private:
    Signal<Args...>* signal_;
    Connection conn_;
    std::optional<std::tuple<std::decay_t<Args>...>> values_;
    detail::PromiseBase* promise_ = nullptr;
};

template <class... Args>
SignalAwaiter<Args...> Signal<Args...>::operator co_await() {
    return SignalAwaiter<Args...>(*this);
}

namespace detail {

// Intrusive list of tasks waiting for the next frame or physics tick.
struct FrameWaitNode {
    FrameWaitNode* prev = this;
    FrameWaitNode* next = this;
    void unlink() {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    bool linked() const { return next != this; }
};

class FrameWaitList {
public:
    FrameWaitList() = default;
    FrameWaitList(const FrameWaitList&) = delete;
    ~FrameWaitList();
    void push(FrameWaitNode* n) {
        n->prev = head_.prev;
        n->next = &head_;
        head_.prev->next = n;
        head_.prev = n;
    }
    bool empty() const { return !head_.linked(); }
    // Resumes every task waiting now; tasks that wait again land in the next round.
    void resume_all();
    // Cancels every waiting task (the tree is going away).
    void cancel_all();

private:
    FrameWaitNode head_;
};

// The lists of the tree the owner node lives in, else of the newest tree; nullptr when no tree exists.
FrameWaitList* current_frame_waits(bool physics, const Object* owner = nullptr);

}  // namespace detail

class FrameAwaiter : public detail::WaitHook, public detail::FrameWaitNode {
public:
    explicit FrameAwaiter(bool physics) : physics_(physics) {}
    FrameAwaiter(const FrameAwaiter&) = delete;
    FrameAwaiter(FrameAwaiter&& o) noexcept : physics_(o.physics_) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        promise_ = &h.promise();
        detail::FrameWaitList* list = detail::current_frame_waits(physics_, promise_->owner);
        if (!list) return false;  // no tree: carry on at once
        if (!promise_->begin_suspend(this)) return true;
        list->push(this);
        return true;
    }
    void await_resume() const noexcept {}
    void unregister_wait() override { unlink(); }
    detail::PromiseBase* promise() const { return promise_; }

private:
    bool physics_;
    detail::PromiseBase* promise_ = nullptr;
};

// co_await eng::next_frame(): resumes at the start of the next frame update.
inline FrameAwaiter next_frame() { return FrameAwaiter(false); }
// co_await eng::next_physics_frame(): resumes at the start of the next physics tick.
inline FrameAwaiter next_physics_frame() { return FrameAwaiter(true); }

}  // namespace eng
