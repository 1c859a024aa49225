#pragma once
// MenuService: the application menu of the stand-in host (AppPort). A menu is read from
// data/menus/<NAME>.json (format in data/README.md); a name with such a file is a menu's, and its load
// and unload are answered here, never by the scene model.
//   30013 {NAME}: loads the menu; it becomes the application's menu, hidden until 30014 {VISIBLE = 1}.
//   30014 {VISIBLE}: shows or hides the menu; {NAME, VISIBLE = 0}: hides that menu.
//   30014 {MESSAGE, ENABLED / CHECKED / TEXT}: changes the item that MESSAGE names.
//   30059 {NAME}: unloads the menu.
// The trace notes the menu set, each item change, and every choice. An input script chooses an item
// by its message (Choose), which the host then delivers to the scene's port as a message of that name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/port_router.h"

namespace vellum {

struct MenuItem {
    NameAtom message = 0;  // 0 for a separator
    std::string text;
    bool enabled = true;
    bool checked = false;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

struct MenuBar {
    NameAtom name = 0;
    std::vector<Menu> menus;
    bool visible = false;
};

// The menu file of `name` below data_root/menus, matched without regard to case; nullopt when none.
std::optional<std::filesystem::path> FindMenuFile(const std::filesystem::path& data_root, std::string_view name);
// Parses a menu file's text; nullopt (with the reason) when it does not keep to the format.
std::optional<MenuBar> ParseMenuFile(const std::string& text, std::string* error);

class MenuService {
  public:
    MenuService(PortRouter& app_port, std::filesystem::path data_root, NoteFunction note);
    MenuService(const MenuService&) = delete;
    MenuService& operator=(const MenuService&) = delete;

    // The application's menu; null while none is loaded.
    const MenuBar* menu() const { return menu_ ? &*menu_ : nullptr; }
    // The player chooses the item whose message is `message`: delivered to `port` as that message when
    // the menu is shown and the item is there and enabled, else only noted. True when delivered.
    bool Choose(std::string_view message, NameAtom port);

  private:
    bool Load(EDict& record);
    bool Set(EDict& record);
    bool Unload(EDict& record);
    MenuItem* FindItem(NameAtom message);

    std::filesystem::path data_root_;
    NoteFunction note_;
    std::optional<MenuBar> menu_;
};

}  // namespace vellum
