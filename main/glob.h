#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/timer.h"
#include "main/log_tag.h"

namespace eng {
class Node;
class Node2D;
}  // namespace eng

namespace quib {

class Main;

namespace detail {

// What the facades' signals hang their receiver-less listeners on: one per root scene, so that freeing
// it (when another root scene takes over) drops every listener made for the one before.
class SceneListeners final : public eng::Object {
public:
    // Listeners made while no root scene stands belong to the first one set after them.
    void bind(eng::Node* root);
    bool bound() const { return bound_; }
    // True once the root scene these listeners belong to is freed: they then hear nothing.
    bool scene_gone() const;

private:
    eng::WeakRef<eng::Node> root_;
    bool bound_ = false;
};

}  // namespace detail

// One developer console button of a facade: a label, the method it calls and its arguments.
struct DebugCommand {
    std::string label;
    std::string method;
    std::vector<std::string> args;
};
using DebugCommands = std::vector<DebugCommand>;

// The shell's process-wide facade: holds the root scene so every other facade can reach its system node.
class Glob {
public:
    static constexpr LogTag Log{"[Glob]"};
    static Glob& get();

    static constexpr const char* GameVersion = "0.24";
    static constexpr eng::Vector2 FullGameSizeVector{1408.0, 792.0};
    static constexpr eng::Vector2 HalfGameSizeVector{704.0, 396.0};

    // The root scene, or nullptr when none is set or it has been freed.
    eng::Node* root_scene() const;
    void set_root_scene(eng::Node* root);
    // The root scene when it is the game's `Main`, else nullptr (defined with Main, in main.cpp).
    Main* main() const;

    // The root scene's two top canvas layers, above every system's drawing.
    static constexpr std::string_view MaxLayerName = "MaxLayer";
    static constexpr std::string_view XMaxLayerName = "XMaxLayer";

    // The root scene's system node of type T, found by the node name its class carries; nullptr when
    // absent or of another type.
    template <class T>
    T* system() const {
        SystemMemo& memo = system_memo(system_slot<T>());
        if (!memo_holds(memo, T::NodeName)) {
            eng::Node* node = system_node<T>();
            memo.node = eng::WeakRef<eng::Node>(node);
            memo.typed = static_cast<void*>(node ? dynamic_cast<T*>(node) : nullptr);
        }
        return static_cast<T*>(memo.typed);
    }
    // The node under the name T's class carries, whatever its type: the save system copies the fields of
    // whatever owner stands there (the save tests put stand-ins in a system's place).
    template <class T>
    eng::Node* system_node() const {
        return find_system_node(T::NodeName);
    }
    // The owner of a facade's state, for a facade call named `call`. When T is not under the root scene
    // the call is to do nothing (or answer a safe default): the first such call of each name per root
    // scene logs through the facade's tag, and this returns nullptr.
    template <class T>
    T* owner(const LogTag& tag, std::string_view call) const {
        T* found = system<T>();
        if (!found) report_missing_owner(tag, call, T::NodeName);
        return found;
    }

    // Makes `timer` (or a new one) a one-shot child of `parent` that frees itself when it fires, starts it
    // for `time` seconds of game time and returns its time-out signal to await. When the parent is
    // freed first the timer goes with it and the wait ends as cancelled.
    static eng::Signal<>& new_timer_timeout(eng::Node& parent, double time,
                                            std::unique_ptr<eng::Timer> timer = nullptr);

    // Frees every current child of `node` not in `spare` at the end of the frame.
    static void free_children(eng::Node& node, const std::vector<const eng::Node*>& spare = {});

    // Calls `seen` for every node already in the watcher's tree, then for each node the tree announces
    // while the watcher stays in it: views that show every unit of the scene start it on entering the tree.
    static void watch_nodes_in_tree(eng::Node& watcher, std::function<void(eng::Node*)> seen);

    // Names of the fields the object's classes declare, own class first, minus `exclude`.
    static std::vector<std::string> get_list_of_variables(const eng::ClassInfo& info,
                                                          const std::vector<std::string>& exclude = {});
    template <class T>
    static std::vector<std::string> get_list_of_variables(T& object,
                                                          const std::vector<std::string>& exclude = {}) {
        const eng::ClassInfo* info = eng::FieldAccess::of(object).info();
        return info ? get_list_of_variables(*info, exclude) : std::vector<std::string>{};
    }

    // "IMPERIUM_PRISON" -> "Imperium Prison"; also splits where a lower-case letter meets an upper-case one.
    static std::string pretty_enum(std::string_view enum_string);
    // "IMPERIUM_PRISON" -> "imperium_prison": zone folders and effect names.
    static std::string dir_enum(std::string_view enum_string);

    // True only for a non-empty reference to an object that has not been freed.
    template <class T>
    static bool node_exists_and_is_valid(const eng::WeakRef<T>& ref) {
        return ref.is_valid();
    }
    static bool node_exists_and_is_valid(eng::ObjectId id) {
        return id != 0 && eng::object_from_id(id) != nullptr;
    }
    // True when a lies above b (smaller y): draw order of props.
    static bool sort_by_y_pos(const eng::Node2D& a, const eng::Node2D& b);

    // Whether the wiki has that page, for folders below the menus (a skill's description links to
    // pages). Defined beside the root scene, in menu_links.cpp.
    static bool has_wiki_page(const std::string& wiki_key);

    // Saves every system through the session; the act tracker and bonfire saves use it. False when
    // the save did not reach the files (the session shows that), or there is no session to save through.
    bool system_save_request();
    // The session system installs the save-all order here while it is in the tree, so the shell facade
    // needs no session code.
    void set_save_request_handler(std::function<bool()> handler);

    // What the facades' signals hang receiver-less listeners on: the current root scene's (see GlobSignal).
    detail::SceneListeners& scene_listeners();

private:
    // Where each system type was last found. Facades ask thousands of times a frame; the answer
    // stands while that node lives on as the root scene's child of that name (a node's type never
    // changes, and sibling names are unique).
    struct SystemMemo {
        eng::WeakRef<eng::Node> node;
        void* typed = nullptr;
    };
    static size_t new_system_slot();
    template <class T>
    static size_t system_slot() {
        static const size_t slot = new_system_slot();
        return slot;
    }
    SystemMemo& system_memo(size_t slot) const;
    bool memo_holds(const SystemMemo& memo, std::string_view name) const;

    Glob();
    eng::Node* find_system_node(std::string_view child_name) const;
    void report_missing_owner(const LogTag& tag, std::string_view call, std::string_view owner_name) const;
    eng::WeakRef<eng::Node> root_;
    // Calls already reported for a missing owner under the current root scene ("call/Owner"); a new
    // root scene starts it over.
    mutable std::vector<std::string> missing_owners_logged_;
    std::function<bool()> save_request_handler_;
    std::unique_ptr<detail::SceneListeners> listeners_;
    mutable std::vector<SystemMemo> system_memos_;
};

// A facade's signal. The facade lives for the run but its listeners belong to one root scene: a handler
// connected without a receiver object is dropped with the root scene it was connected under, so a new
// root scene starts with none of the last one's listeners. A handler bound to a receiver dies with the
// receiver, as for any signal; run-long systems listen that way.
template <class... Args>
class GlobSignal : public eng::Signal<Args...> {
    using Base = eng::Signal<Args...>;

public:
    template <class F>
    eng::Connection connect(F&& fn, eng::ConnectFlags flags = eng::ConnectFlags::NONE) {
        detail::SceneListeners* scene = &Glob::get().scene_listeners();
        return Base::connect(
            scene,
            [scene, f = std::forward<F>(fn)](eng::detail::emit_param_t<Args>... args) mutable {
                if (scene->scene_gone()) return;
                if constexpr (std::is_invocable_v<decltype(f)&, eng::detail::emit_param_t<Args>...>) {
                    f(args...);
                } else {
                    f();
                }
            },
            flags);
    }

    template <class R, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) eng::Connection
        connect(R* receiver, F&& fn, eng::ConnectFlags flags = eng::ConnectFlags::NONE) {
        static_assert(std::is_base_of_v<eng::Object, R>,
                      "a facade signal's receiver must be an object whose end ends the connection");
        return Base::connect(receiver, std::forward<F>(fn), flags);
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M> eng::Connection connect(
        T* obj, M method, eng::ConnectFlags flags = eng::ConnectFlags::NONE) {
        static_assert(std::is_base_of_v<eng::Object, T>,
                      "a facade signal's receiver must be an object whose end ends the connection");
        return Base::connect(obj, method, flags);
    }
    template <class T, class M, class E0, class... E>
    requires std::is_member_function_pointer_v<M> eng::Connection connect(T* obj, M method,
                                                                          eng::ConnectFlags flags, E0&& e0,
                                                                          E&&... extras) {
        static_assert(std::is_base_of_v<eng::Object, T>,
                      "a facade signal's receiver must be an object whose end ends the connection");
        return Base::connect(obj, method, flags, std::forward<E0>(e0), std::forward<E>(extras)...);
    }

    // A facade's own wiring to another facade: it captures nothing of any scene and lasts for the run.
    template <class F>
    eng::Connection connect_for_run(F&& fn) {
        return Base::connect(std::forward<F>(fn));
    }
};

}  // namespace quib
