#pragma once

#include <algorithm>
#include <array>
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace eng {

enum class ConnectFlags : uint32_t {
    NONE = 0,
    // Delivered at the end of the frame through the scene tree's deferred queue, first in first out.
    DEFERRED = 1,
    // Disconnected before its first delivery.
    ONE_SHOT = 2,
};
constexpr ConnectFlags operator|(ConnectFlags a, ConnectFlags b) {
    return static_cast<ConnectFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool has_flag(ConnectFlags set, ConnectFlags flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

// Names one connection of one signal; 0 is no connection.
struct Connection {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Connection&) const = default;
};

namespace detail {

// Runs fn at the end of the current tree's frame unless the receiver has died by then.
void queue_deferred_call(LifeRef receiver, std::function<void()> fn);

// A suspended task waiting on a signal; the signal cancels it when the signal itself goes away.
struct SignalWaiter {
    virtual void cancel_wait() = 0;

protected:
    ~SignalWaiter() = default;
};

template <class T>
using emit_param_t = std::conditional_t<std::is_reference_v<T> || std::is_scalar_v<T>, T, const T&>;

using MethodKey = std::array<unsigned char, 16>;

template <class M>
MethodKey method_key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer too large");
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}

template <class T>
Object* as_object(T* obj) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return obj;
    } else {
        return nullptr;
    }
}

}  // namespace detail

template <class... Args>
class SignalAwaiter;

// Handlers run at once, in connection order. Emission works on a snapshot: handlers may connect,
// disconnect, free their receiver, or free the object that owns the signal.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(detail::emit_param_t<Args>...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal();

    // fn may take the signal's arguments or none at all.
    template <class F>
    Connection connect(F&& fn, ConnectFlags flags = ConnectFlags::NONE) {
        return add(make_handler(std::forward<F>(fn)), nullptr, nullptr, {}, flags);
    }

    // The connection dies with `receiver`.
    template <class R, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) Connection
        connect(R* receiver, F&& fn, ConnectFlags flags = ConnectFlags::NONE) {
        return add(make_handler(std::forward<F>(fn)), detail::as_object(receiver), receiver, {}, flags);
    }

    // connect(obj, &T::method): the method takes the signal's arguments, then any bound extras.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> Connection
    connect(T* obj, M method, ConnectFlags flags = ConnectFlags::NONE) {
        return connect_bound(obj, method, flags);
    }
    template <class T, class M, class E0, class... E>
    requires std::is_member_function_pointer_v<M> Connection connect(T* obj, M method, ConnectFlags flags,
                                                                     E0&& e0, E&&... extras) {
        return connect_bound(obj, method, flags, std::forward<E0>(e0), std::forward<E>(extras)...);
    }

    bool disconnect(Connection c);
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool disconnect(T* obj, M method) { return disconnect_key(obj, detail::method_key(method)); }
    // Every connection whose receiver is `receiver`.
    void disconnect_all(const void* receiver);
    void disconnect_all();

    bool is_connected(Connection c) const;
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool is_connected(T* obj, M method) const { return find_key(obj, detail::method_key(method)) != nullptr; }

    size_t get_connection_count() const;
    bool has_connections() const { return get_connection_count() > 0; }

    // Nothing connected costs a test: hot setters emit on every change whether or not anyone listens.
    void emit(detail::emit_param_t<Args>... args) {
        if (!slots_.empty()) emit_to_slots(args...);
    }
    void operator()(detail::emit_param_t<Args>... args) { emit(args...); }

    // co_await signal: resumes with nothing, the single argument, or a tuple of the arguments.
    SignalAwaiter<Args...> operator co_await();

    // Tasks waiting on this signal end as cancelled (for emitters that know they will never emit).
    void cancel_waiters();

    // Internal: used by task waits.
    Connection add_waiter(detail::SignalWaiter* waiter, Handler fn);

private:
    struct Slot {
        Handler fn;
        detail::LifeRef receiver;
        const void* key_obj = nullptr;
        detail::MethodKey key_method{};
        bool has_key = false;
        ConnectFlags flags = ConnectFlags::NONE;
        uint64_t id = 0;
        bool dead = false;
        detail::SignalWaiter* waiter = nullptr;
    };
    // Marks an emission in progress; ends it on every way out, a throwing handler's included.
    struct EmitGuard {
        explicit EmitGuard(Signal* s) : signal(s), outer(s->emitting_) { s->emitting_ = this; }
        EmitGuard(const EmitGuard&) = delete;
        ~EmitGuard() {
            if (destroyed) return;
            signal->emitting_ = outer;
            if (!outer) signal->compact();
        }
        Signal* signal;
        bool destroyed = false;
        EmitGuard* outer = nullptr;
        std::vector<std::unique_ptr<Slot>> orphans;
    };

    template <class F>
    static Handler make_handler(F&& fn) {
        if constexpr (std::is_invocable_v<F&, detail::emit_param_t<Args>...>) {
            return Handler(std::forward<F>(fn));
        } else {
            static_assert(std::is_invocable_v<F&>, "handler must take the signal's arguments or none");
            return [f = std::forward<F>(fn)](detail::emit_param_t<Args>...) mutable { f(); };
        }
    }

    template <class T, class M, class... E>
    Connection connect_bound(T* obj, M method, ConnectFlags flags, E&&... extras) {
        Handler h = [obj, method, ... ex = std::forward<E>(extras)](detail::emit_param_t<Args>... args) {
            (obj->*method)(args..., ex...);
        };
        return add(std::move(h), detail::as_object(obj), obj, detail::method_key(method), flags, true);
    }

    void emit_to_slots(detail::emit_param_t<Args>... args);
    Connection add(Handler fn, Object* receiver, const void* key_obj, detail::MethodKey key,
                   ConnectFlags flags, bool has_key = false);
    const Slot* find_key(const void* obj, const detail::MethodKey& key) const;
    bool disconnect_key(const void* obj, const detail::MethodKey& key);
    void kill(Slot& s);
    void compact();
    void sweep_dead_receivers();

    std::vector<std::unique_ptr<Slot>> slots_;
    EmitGuard* emitting_ = nullptr;
    uint64_t next_id_ = 1;
    bool dirty_ = false;
    // A signal that rarely fires would otherwise keep every dead receiver's handler: connecting
    // past this many slots drops them first, so the held slots stay within twice the live ones.
    uint32_t sweep_at_ = 16;
};

template <class... Args>
Signal<Args...>::~Signal() {
    EmitGuard* outermost = nullptr;
    for (EmitGuard* g = emitting_; g; g = g->outer) {
        g->destroyed = true;
        outermost = g;
    }
    std::vector<std::unique_ptr<Slot>> slots = std::move(slots_);
    // Tasks waiting on a vanished emitter end as cancelled rather than hanging.
    for (auto& s : slots) {
        if (!s->dead && s->waiter) {
            s->dead = true;
            detail::SignalWaiter* w = s->waiter;
            s->waiter = nullptr;
            w->cancel_wait();
        }
    }
    if (outermost) {
        for (auto& s : slots) outermost->orphans.push_back(std::move(s));
    }
}

template <class... Args>
Connection Signal<Args...>::add(Handler fn, Object* receiver, const void* key_obj, detail::MethodKey key,
                                ConnectFlags flags, bool has_key) {
    if (!emitting_ && slots_.size() >= sweep_at_) sweep_dead_receivers();
    auto s = std::make_unique<Slot>();
    s->fn = std::move(fn);
    if (receiver) s->receiver = receiver->life_ref();
    s->key_obj = key_obj;
    s->key_method = key;
    s->has_key = has_key;
    s->flags = flags;
    s->id = next_id_++;
    Connection c{s->id};
    slots_.push_back(std::move(s));
    return c;
}

template <class... Args>
Connection Signal<Args...>::add_waiter(detail::SignalWaiter* waiter, Handler fn) {
    Connection c = add(std::move(fn), nullptr, nullptr, {}, ConnectFlags::ONE_SHOT);
    slots_.back()->waiter = waiter;
    return c;
}

template <class... Args>
void Signal<Args...>::cancel_waiters() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = *slots_[i];
        if (s.dead || !s.waiter) continue;
        detail::SignalWaiter* w = s.waiter;
        s.waiter = nullptr;
        s.dead = true;
        dirty_ = true;
        w->cancel_wait();
    }
    if (!emitting_) compact();
}

template <class... Args>
void Signal<Args...>::kill(Slot& s) {
    s.dead = true;
    s.waiter = nullptr;
    dirty_ = true;
    if (!emitting_) compact();
}

template <class... Args>
void Signal<Args...>::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return s->dead; });
}

template <class... Args>
void Signal<Args...>::sweep_dead_receivers() {
    for (auto& s : slots_) {
        if (!s->dead && !s->receiver.empty() && !s->receiver.get()) {
            s->dead = true;
            dirty_ = true;
        }
    }
    compact();
    const size_t next = std::max<size_t>(16, slots_.size() * 2);
    sweep_at_ = static_cast<uint32_t>(std::min<size_t>(next, UINT32_MAX));
}

template <class... Args>
bool Signal<Args...>::disconnect(Connection c) {
    for (auto& s : slots_) {
        if (s->id == c.id && !s->dead) {
            kill(*s);
            return true;
        }
    }
    return false;
}

template <class... Args>
const typename Signal<Args...>::Slot* Signal<Args...>::find_key(const void* obj,
                                                                const detail::MethodKey& key) const {
    for (auto& s : slots_) {
        if (s->dead || !s->has_key || s->key_obj != obj || s->key_method != key) continue;
        if (!s->receiver.empty() && !s->receiver.get()) continue;
        return s.get();
    }
    return nullptr;
}

template <class... Args>
bool Signal<Args...>::disconnect_key(const void* obj, const detail::MethodKey& key) {
    Slot* s = const_cast<Slot*>(find_key(obj, key));
    if (!s) return false;
    kill(*s);
    return true;
}

template <class... Args>
void Signal<Args...>::disconnect_all(const void* receiver) {
    bool any = false;
    for (auto& s : slots_) {
        if (!s->dead && s->key_obj == receiver) {
            s->dead = true;
            any = true;
        }
    }
    if (any) {
        dirty_ = true;
        if (!emitting_) compact();
    }
}

template <class... Args>
void Signal<Args...>::disconnect_all() {
    for (auto& s : slots_) {
        if (!s->dead && !s->waiter) s->dead = true;
    }
    dirty_ = true;
    if (!emitting_) compact();
}

template <class... Args>
bool Signal<Args...>::is_connected(Connection c) const {
    for (auto& s : slots_) {
        if (s->id == c.id) return !s->dead && (s->receiver.empty() || s->receiver.get());
    }
    return false;
}

template <class... Args>
size_t Signal<Args...>::get_connection_count() const {
    size_t n = 0;
    for (auto& s : slots_) {
        if (!s->dead && (s->receiver.empty() || s->receiver.get())) ++n;
    }
    return n;
}

template <class... Args>
void Signal<Args...>::emit_to_slots(detail::emit_param_t<Args>... args) {
    const size_t n = slots_.size();
    EmitGuard guard(this);
    for (size_t i = 0; i < n; ++i) {
        Slot* s = slots_[i].get();
        if (s->dead) continue;
        if (!s->receiver.empty() && !s->receiver.get()) {
            s->dead = true;
            dirty_ = true;
            continue;
        }
        if (has_flag(s->flags, ConnectFlags::ONE_SHOT)) {
            s->dead = true;
            s->waiter = nullptr;
            dirty_ = true;
        }
        if (has_flag(s->flags, ConnectFlags::DEFERRED)) {
            detail::queue_deferred_call(
                s->receiver, [fn = s->fn, values = std::tuple<std::decay_t<Args>...>(args...)]() mutable {
                    std::apply(fn, values);
                });
        } else {
            s->fn(args...);
        }
        if (guard.destroyed) return;
    }
}

}  // namespace eng
