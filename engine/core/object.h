#pragma once

#include <cstdint>
#include <string>

namespace eng {

using ObjectId = uint64_t;
class Node;
class Object;

namespace detail {

struct PromiseBase;

// Shared liveness record: outlives its object so weak references and connections can see it die.
struct Life {
    Object* object = nullptr;
    uint32_t refs = 0;
};

// Single-threaded intrusive reference to a Life.
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(Life* life) : life_(life) {
        if (life_) ++life_->refs;
    }
    LifeRef(const LifeRef& o) : life_(o.life_) {
        if (life_) ++life_->refs;
    }
    LifeRef(LifeRef&& o) noexcept : life_(o.life_) { o.life_ = nullptr; }
    LifeRef& operator=(const LifeRef& o) {
        if (this != &o) {
            release();
            life_ = o.life_;
            if (life_) ++life_->refs;
        }
        return *this;
    }
    LifeRef& operator=(LifeRef&& o) noexcept {
        if (this != &o) {
            release();
            life_ = o.life_;
            o.life_ = nullptr;
        }
        return *this;
    }
    ~LifeRef() { release(); }

    Object* get() const { return life_ ? life_->object : nullptr; }
    bool empty() const { return life_ == nullptr; }
    const Life* life() const { return life_; }

private:
    void release() {
        if (life_ && --life_->refs == 0) delete life_;
        life_ = nullptr;
    }
    Life* life_ = nullptr;
};

}  // namespace detail

// Base of everything that can be referred to weakly, own tasks, or receive signal connections.
// Ids are 64-bit, handed out in increasing order and never reused within a run.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId get_instance_id() const { return id_; }
    // False once destruction has begun (connections and weak references already read it as gone).
    bool is_alive() const { return !dying_; }

    virtual std::string get_class_name() const { return "Object"; }
    // This object as a node, or nullptr: task waits ask it every frame, where a cast costs.
    virtual const Node* as_node() const { return nullptr; }

    detail::LifeRef life_ref() const;

    // The number of suspended tasks this object owns.
    size_t get_owned_task_count() const;

protected:
    // Marks the object gone for weak references and connections, and cancels the tasks it owns.
    // Runs again harmlessly from ~Object; nodes call it before their subtree is destroyed.
    void begin_destruction();

private:
    friend struct detail::PromiseBase;
    ObjectId id_;
    bool dying_ = false;
    mutable detail::Life* life_ = nullptr;
    detail::PromiseBase* tasks_ = nullptr;
};

// The live object with this id, or nullptr once it has been freed (or never existed).
Object* object_from_id(ObjectId id);
// How many objects are alive right now (tests use it to find leaks).
size_t live_object_count();

// A reference that reads empty once its object is freed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) {
        if (object && object->is_alive()) {
            life_ = object->life_ref();
            id_ = object->get_instance_id();
        }
    }

    T* get() const { return static_cast<T*>(life_.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_valid() const { return get() != nullptr; }
    ObjectId get_id() const { return id_; }
    void reset() {
        life_ = detail::LifeRef();
        id_ = 0;
    }
    bool operator==(const WeakRef& o) const { return id_ == o.id_; }

private:
    detail::LifeRef life_;
    ObjectId id_ = 0;
};

}  // namespace eng
