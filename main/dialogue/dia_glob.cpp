#include "main/dialogue/dia_glob.h"

#include <algorithm>

#include "main/dialogue/dialogue_handle.h"
#include "main/npc/npc_system.h"
#include "main/party/party_glob.h"

namespace quib {

DiaGlob& DiaGlob::get() {
    static DiaGlob glob;
    return glob;
}

std::string DiaGlob::wrap_with_val(const std::string& attribute, const std::string& value,
                                   const std::string& text) {
    return "[" + attribute + "='" + value + "']" + text + "[/" + attribute + "]";
}

DialogueHandle* DiaGlob::foreground_handle() const {
    NpcSystem* npcs = Glob::get().system<NpcSystem>();
    return npcs ? npcs->dialogue_foreground : nullptr;
}

eng::Task<void> DiaGlob::acquire_foreground(DialogueHandle* handle) {
    NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "acquire_foreground");
    if (!npcs || !handle || npcs->dialogue_foreground == handle) co_return;
    if (!npcs->dialogue_foreground) {
        npcs->dialogue_foreground = handle;
        // While any conversation holds the foreground the led hero carries exactly one block from it.
        PartyGlob::get().block_input_controller();
        foreground_started.emit(handle);
        co_return;
    }
    npcs->dialogue_queue.push_back(handle);
    co_await handle->slot_granted;
    foreground_started.emit(handle);
}

void DiaGlob::release_foreground(DialogueHandle* handle) {
    NpcSystem* npcs = Glob::get().owner<NpcSystem>(Log, "release_foreground");
    if (!npcs || !handle) return;
    auto& queue = npcs->dialogue_queue;
    if (npcs->dialogue_foreground != handle) {
        // A conversation that gives up while still queued just leaves the queue.
        std::erase(queue, handle);
        return;
    }
    if (!queue.empty()) {
        DialogueHandle* next = queue.front();
        queue.pop_front();
        npcs->dialogue_foreground = next;
        foreground_finished.emit(handle);
        next->slot_granted.emit();
        return;
    }
    npcs->dialogue_foreground = nullptr;
    PartyGlob::get().unblock_input_controller();
    foreground_finished.emit(handle);
}

}  // namespace quib
