#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

// A canvas shader in GLSL ES 3.0 terms. `fragment` defines
//   vec4 shade(vec4 tex, vec4 color, vec2 uv)
// where `tex` is the texture sample, `color` the vertex colour with modulation (components may
// exceed 1) and uv the texture coordinate; it may sample `u_texture` and read `u_texel` (one texel
// in uv units) and `u_time` (seconds). `vertex`, when given, defines
//   vec2 displace(vec2 pos, vec2 uv, vec4 custom)
// returning the moved canvas position; `custom` is a multi-mesh instance's custom data.
// Parameters are declared as uniforms in either part.
class Shader {
public:
    Shader(std::string name, std::string fragment, std::string vertex = {});

    uint64_t get_id() const { return id_; }
    const std::string& get_name() const { return name_; }
    const std::string& get_fragment() const { return fragment_; }
    const std::string& get_vertex() const { return vertex_; }
    // Whether the shader reads the vertices' custom data; the others get vertices without it.
    bool reads_custom_data() const { return reads_custom_; }

    // Values used for parameters a material leaves unset.
    void set_default_parameter(const std::string& name, std::variant<double, Vector2, Color> value);
    const std::map<std::string, std::variant<double, Vector2, Color>>& get_default_parameters() const {
        return defaults_;
    }

    // Flash and tint: "tint" multiplies (above 1 brightens), "flash_color" with "flash_amount" mixes in.
    static std::shared_ptr<Shader> tint();
    // An outline around the texture's opaque pixels: "outline_color", "width" in texels, "tint".
    static std::shared_ptr<Shader> outline();
    // Sways vertices by their height in the texture: "strength" in pixels, "speed"; per-instance phase
    // from the red channel of the custom data. "uv_top" and "uv_bottom" (0 and 1) bound the picture's
    // rows when it is a region of a larger image, so its feet stay put.
    static std::shared_ptr<Shader> wind();

private:
    uint64_t id_;
    std::string name_;
    std::string fragment_;
    std::string vertex_;
    bool reads_custom_ = false;
    std::map<std::string, std::variant<double, Vector2, Color>> defaults_;
};

using ShaderParam = std::variant<double, Vector2, Color, TextureRef>;

class ShaderMaterial {
public:
    explicit ShaderMaterial(std::shared_ptr<Shader> shader = nullptr) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& get_shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    void set_shader_parameter(const std::string& name, ShaderParam value) {
        params_[name] = std::move(value);
    }
    // The stored value, or nullptr when never set.
    const ShaderParam* get_shader_parameter(const std::string& name) const;
    const std::map<std::string, ShaderParam>& get_parameters() const { return params_; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, ShaderParam> params_;
};

using MaterialRef = std::shared_ptr<ShaderMaterial>;

}  // namespace eng
