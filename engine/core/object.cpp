/*
 * Gives each object an id and a registry entry, and on destruction cuts it off from weak holders,
 * from id lookup and from its tasks.
 */
#include "engine/core/object.h"

#include <unordered_map>

#include "engine/core/task.h"

namespace eng {

namespace {

ObjectId g_next_id = 1;

std::unordered_map<ObjectId, Object*>& registry() {
    static std::unordered_map<ObjectId, Object*> map;
    return map;
}

}  // namespace

Object::Object() : id_(g_next_id++) { registry().emplace(id_, this); }

Object::~Object() {
    begin_destruction();
    if (life_) {
        // Release the object's own reference; weak holders keep the record until they go.
        if (--life_->refs == 0) delete life_;
        life_ = nullptr;
    }
}

void Object::begin_destruction() {
    // Runs once, before any task is cancelled, so code run by a cancellation already sees the
    // object as gone. The loop below runs on every call and catches tasks added in between.
    if (!dying_) {
        dying_ = true;
        if (life_) life_->object = nullptr;
        registry().erase(id_);
    }
    while (tasks_) {
        detail::PromiseBase* p = tasks_;
        p->detach_owner();
        detail::PromiseBase::cancel(p);
    }
}

detail::LifeRef Object::life_ref() const {
    if (!life_) {
        life_ = new detail::Life;
        // A record first asked for during destruction starts out empty.
        life_->object = dying_ ? nullptr : const_cast<Object*>(this);
        life_->refs = 1;
    }
    return detail::LifeRef(life_);
}

size_t Object::get_owned_task_count() const {
    size_t n = 0;
    for (detail::PromiseBase* p = tasks_; p; p = p->owner_next) ++n;
    return n;
}

Object* object_from_id(ObjectId id) {
    auto it = registry().find(id);
    return it == registry().end() ? nullptr : it->second;
}

size_t live_object_count() { return registry().size(); }

}  // namespace eng
