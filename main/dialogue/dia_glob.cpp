#include "main/dialogue/dia_glob.h"

#include <algorithm>

#include "main/dialogue/dialogue_handle.h"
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

eng::Task<void> DiaGlob::acquire_foreground(DialogueHandle* handle) {
    if (!handle || foreground_ == handle) co_return;
    if (!foreground_) {
        foreground_ = handle;
        // While any conversation holds the foreground the led hero carries exactly one block from it.
        PartyGlob::get().block_input_controller();
        foreground_started.emit(handle);
        co_return;
    }
    queue_.push_back(handle);
    co_await handle->slot_granted;
    foreground_started.emit(handle);
}

void DiaGlob::release_foreground(DialogueHandle* handle) {
    if (!handle) return;
    if (foreground_ != handle) {
        // A conversation that gives up while still queued just leaves the queue.
        std::erase(queue_, handle);
        return;
    }
    if (!queue_.empty()) {
        DialogueHandle* next = queue_.front();
        queue_.pop_front();
        foreground_ = next;
        foreground_finished.emit(handle);
        next->slot_granted.emit();
        return;
    }
    foreground_ = nullptr;
    PartyGlob::get().unblock_input_controller();
    foreground_finished.emit(handle);
}

}  // namespace quib
