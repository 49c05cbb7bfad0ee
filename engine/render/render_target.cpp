/*
 * Keeps a view and the texture other items show in step: the texture points back at its view,
 * follows its size and is emptied when the view goes.
 */
#include "engine/render/render_target.h"

#include "engine/render/backend.h"

namespace eng {

namespace {
Vector2i clamp_size(Vector2i s) {
    return {std::clamp<int64_t>(s.x, 1, 8192), std::clamp<int64_t>(s.y, 1, 8192)};
}
}  // namespace

RenderTarget::RenderTarget(Vector2i size) : size_(clamp_size(size)) {
    set_draw_role(DrawRole::VIEW);
    texture_ =
        std::shared_ptr<Texture>(new Texture(static_cast<int>(size_.x), static_cast<int>(size_.y), this));
}

RenderTarget::~RenderTarget() {
    // Comes before the fields below are zeroed, so the backend still finds the texture's handle.
    if (RenderBackend* b = get_active_backend()) b->release_target(*this);
    // A texture still shown elsewhere outlives the view; it then draws as nothing.
    texture_->target_ = nullptr;
    texture_->gpu_handle = 0;
    texture_->width_ = 0;
    texture_->height_ = 0;
}

void RenderTarget::set_size(Vector2i size) {
    size_ = clamp_size(size);
    // Changed in place, so holders of the shared texture see the new size.
    texture_->width_ = static_cast<int>(size_.x);
    texture_->height_ = static_cast<int>(size_.y);
}

Image RenderTarget::get_image() {
    if (frames_drawn_ == 0) return {};
    RenderBackend* b = get_active_backend();
    return b ? b->read_target(*this) : Image();
}

void RenderTarget::mark_drawn() {
    ++frames_drawn_;
    if (update_mode_ == UpdateMode::ONCE) update_mode_ = UpdateMode::DISABLED;
}

}  // namespace eng
