#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Node;
class Node2D;
class Object;
}  // namespace eng

namespace quib {

class Main;

// The shell's process-wide facade: holds the root scene so every other facade can reach its system node.
class Glob {
public:
    static Glob& get();

    static constexpr const char* GameVersion = "0.24";
    static constexpr eng::Vector2 FullGameSizeVector{1408.0, 792.0};
    static constexpr eng::Vector2 HalfGameSizeVector{704.0, 396.0};

    // The root scene, or nullptr when none is set or it has been freed.
    eng::Node* root_scene() const;
    void set_root_scene(eng::Node* root);
    // The root scene when it is the game's `Main`, else nullptr.
    Main* main() const;

    // The root scene's uniquely named child cast to T, nullptr when absent or of another type.
    template <class T>
    T* system(std::string_view child_name) const {
        return dynamic_cast<T*>(find_system_node(child_name));
    }
    eng::Node* find_system_node(std::string_view child_name) const;

    // Frees every current child of `node` not in `spare` at the end of the frame.
    static void free_children(eng::Node& node, const std::vector<const eng::Node*>& spare = {});

    // Names of the fields the object's classes declare, own class first, minus `exclude`.
    static std::vector<std::string> get_list_of_variables(const eng::Object& object,
                                                          const std::vector<std::string>& exclude = {});

    // "IMPERIUM_PRISON" -> "Imperium Prison"; also splits where a lower-case letter meets an upper-case one.
    static std::string pretty_enum(std::string_view enum_string);
    // "IMPERIUM_PRISON" -> "imperium_prison": zone folders and effect names.
    static std::string dir_enum(std::string_view enum_string);

    // True only for a non-null node that is still alive (checked through its object id).
    static bool node_exists_and_is_valid(const eng::Node* node);
    // True when a lies above b (smaller y): draw order of props.
    static bool sort_by_y_pos(const eng::Node2D& a, const eng::Node2D& b);

    // Saves every system through the session; the act tracker and bonfire saves use it.
    void system_save_request();
    // The session facade installs the save-all order here, so this light library needs no session code.
    void set_save_request_handler(std::function<void()> handler);

private:
    Glob() = default;
    unsigned long long root_id_ = 0;
    std::function<void()> save_request_handler_;
};

}  // namespace quib
