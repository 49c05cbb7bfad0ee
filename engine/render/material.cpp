/*
 * Holds the GLSL sources of the built-in canvas shaders and the lookup of a material's own values.
 * Each built-in is created on first use and then shared, so a default changed on one is seen by
 * every holder of that shader. Defaults live on the shader and overrides on the material, in
 * separate maps.
 */
#include "engine/render/material.h"

namespace eng {

namespace {

// Ids start at 1 and are not reused while the program runs.
uint64_t next_shader_id() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

// The last initializer reads the members, not the moved-from arguments, so reads_custom_ must stay
// declared after fragment_ and vertex_.
Shader::Shader(std::string name, std::string fragment, std::string vertex)
    : id_(next_shader_id()),
      name_(std::move(name)),
      fragment_(std::move(fragment)),
      vertex_(std::move(vertex)),
      // A vertex body always receives the custom data through its displace hook.
      reads_custom_(!vertex_.empty() || fragment_.find("v_custom") != std::string::npos) {}

// Setting a name again replaces its value, even with one of another type.
void Shader::set_default_parameter(const std::string& name, std::variant<double, Vector2, Color> value) {
    defaults_[name] = value;
}

std::shared_ptr<Shader> Shader::tint() {
    static auto shader = [] {
        auto s = std::make_shared<Shader>("tint", R"(
uniform vec4 tint;
uniform vec4 flash_color;
uniform float flash_amount;
vec4 shade(vec4 tex, vec4 color, vec2 uv) {
    vec4 c = tex * color * tint;
    c.rgb = mix(c.rgb, flash_color.rgb * c.a, clamp(flash_amount * flash_color.a, 0.0, 1.0));
    return c;
}
)");
        // White tint and zero flash leave the textured colour unchanged until a material overrides
        // them.
        s->set_default_parameter("tint", Color(1, 1, 1, 1));
        s->set_default_parameter("flash_color", Color(1, 1, 1, 1));
        s->set_default_parameter("flash_amount", 0.0);
        return s;
    }();
    return shader;
}

// Texels with alpha above 0.5 keep their colour. Others take the highest alpha of eight samples,
// 45 degrees apart at the outline's width, which is never less than one texel.
std::shared_ptr<Shader> Shader::outline() {
    static auto shader = [] {
        auto s = std::make_shared<Shader>("outline", R"(
uniform vec4 tint;
uniform vec4 outline_color;
uniform float width;
vec4 shade(vec4 tex, vec4 color, vec2 uv) {
    vec4 c = tex * color * tint;
    if (tex.a > 0.5) return c;
    float w = max(width, 1.0);
    float around = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.78539816;
        around = max(around, texture(u_texture, uv + vec2(cos(a), sin(a)) * u_texel * w).a);
    }
    vec4 o = outline_color * tint;
    return mix(c, vec4(o.rgb, o.a * around), step(0.01, around) * (1.0 - tex.a));
}
)");
        s->set_default_parameter("tint", Color(1, 1, 1, 1));
        s->set_default_parameter("outline_color", Color(1, 1, 1, 1));
        s->set_default_parameter("width", 1.0);
        return s;
    }();
    return shader;
}

std::shared_ptr<Shader> Shader::wind() {
    static auto shader = [] {
        auto s = std::make_shared<Shader>("wind", R"(
vec4 shade(vec4 tex, vec4 color, vec2 uv) { return tex * color; }
)",
                                          R"(
uniform float strength;
uniform float speed;
uniform float uv_top;
uniform float uv_bottom;
vec2 displace(vec2 pos, vec2 uv, vec4 custom) {
    float sway = sin(u_time * max(speed, 0.0001) + custom.r * 6.2831853) * strength;
    float height = clamp((uv_bottom - uv.y) / max(uv_bottom - uv_top, 0.0001), 0.0, 1.0);
    return pos + vec2(sway * height, 0.0);
}
)");
        s->set_default_parameter("strength", 4.0);
        s->set_default_parameter("speed", 1.5);
        s->set_default_parameter("uv_top", 0.0);
        s->set_default_parameter("uv_bottom", 1.0);
        return s;
    }();
    return shader;
}

// Looks only at values set on this material; a null result does not consult the shader's defaults.
const ShaderParam* ShaderMaterial::get_shader_parameter(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

}  // namespace eng
