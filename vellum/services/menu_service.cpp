/*
 * Keeps the one application menu and answers the host messages that load, change, show and unload
 * it. Load parses a menu file into menu_, Set and Unload work on what it left there, and Choose
 * delivers an item's message to a port if the menu's present state allows it. The handlers return
 * false for a record they do not take as a menu's, and true once they have answered it, even if
 * the answer is only a note.
 */
#include "vellum/services/menu_service.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/record_text.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/atomic_file.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/request_entries.h"
#include "vellum/services/request_text.h"

namespace vellum {

namespace {

using Json = nlohmann::json;
using entries::Has;
using entries::Long;
using entries::Name;

// A menu file is small; anything larger is refused unread.
constexpr std::size_t kMaxMenuFile = 1 << 20;
// Counted per menu, separators included: the 256th item is taken, the 257th fails the whole file.
constexpr std::size_t kMaxItems = 256;

std::string ItemText(const MenuItem& item) {
    if (item.message == 0) return "-";
    std::string out = QuoteText(item.text.c_str());
    if (!item.enabled) out += " [disabled]";
    if (item.checked) out += " [checked]";
    return out;
}

// Menus are parted by "; " and items by ", ": a menu T of items a and b, then an empty menu U,
// gives T (a, b); U () with the titles quoted.
std::string Describe(const MenuBar& bar) {
    std::string out;
    for (const Menu& menu : bar.menus) {
        if (!out.empty()) out += "; ";
        out += QuoteText(menu.title.c_str()) + " (";
        for (std::size_t i = 0; i < menu.items.size(); ++i) out += (i ? ", " : "") + ItemText(menu.items[i]);
        out += ")";
    }
    return out;
}

// Throws on anything wrong in the item; ParseMenuFile turns that into its error text.
MenuItem ParseItem(const Json& item) {
    if (!item.is_object()) throw std::runtime_error("an item is not an object");
    MenuItem out;
    // Leaves message at 0, the mark of a separator, and looks at no other field.
    if (item.value("separator", false)) return out;
    const std::string message = item.at("message").get<std::string>();
    if (message.empty() || !IsSingleName(message)) throw std::runtime_error("an item's message is not a name");
    out.message = KoNameGet(message.c_str());
    // An item with message 0 would pass for a separator, so it is refused.
    if (out.message == 0) throw std::runtime_error("no name for " + message);
    // These defaults stand in for absent fields only; a field of the wrong type, such as
    // "enabled": 1, throws.
    out.text = item.value("text", message);
    out.enabled = item.value("enabled", true);
    out.checked = item.value("checked", false);
    return out;
}

}  // namespace

std::optional<std::filesystem::path> FindMenuFile(const std::filesystem::path& data_root, std::string_view name) {
    return FindJsonFile(data_root / "menus", name);
}

// All or nothing: the first bad item or missing field discards the menus parsed so far. `error`
// must not be null. The bar's name stays 0 for the caller to fill in.
std::optional<MenuBar> ParseMenuFile(const std::string& text, std::string* error) {
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
        MenuBar bar;
        for (const Json& menu : root.at("menus")) {
            Menu out;
            out.title = menu.at("title").get<std::string>();
            for (const Json& item : menu.at("items")) {
                if (out.items.size() == kMaxItems) throw std::runtime_error("a menu has too many items");
                out.items.push_back(ParseItem(item));
            }
            bar.menus.push_back(std::move(out));
        }
        return bar;
    } catch (const std::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
}

// The handlers capture `this`, so the service must live for as long as the router may call them.
MenuService::MenuService(PortRouter& app_port, std::filesystem::path data_root, NoteFunction note)
    : data_root_(std::move(data_root)), note_(std::move(note)) {
    app_port.On(hostmsg::kLoad, [this](EDict& record) { return Load(record); });
    app_port.On(hostmsg::kMenu, [this](EDict& record) { return Set(record); });
    app_port.On(hostmsg::kUnload, [this](EDict& record) { return Unload(record); });
}

bool MenuService::Load(EDict& record) {
    const NameAtom name = Name(record, hostkey::NAME);
    if (name == 0) return false;
    const auto file = FindMenuFile(data_root_, KoNameGetString(name));
    if (!file) return false;
    std::string error;
    std::optional<MenuBar> bar;
    if (const auto text = ReadWholeFile(*file, kMaxMenuFile, error)) bar = ParseMenuFile(*text, &error);
    // menu_ is untouched here, so a menu loaded earlier stays in use with its state.
    if (!bar) {
        // The name is a menu's all the same: a damaged menu file never turns into a scene.
        note_("menu " + FormatName(name) + " not loaded: " + error);
        EDictSetBool(&record, hostkey::STATUS, false);
        return true;
    }
    // The file's text gives no name, so the bar takes the requested one, which Set and Unload
    // later compare with. Its `visible` is still false, so a menu that replaces a shown one starts
    // hidden.
    bar->name = name;
    menu_ = std::move(*bar);
    note_("menu " + FormatName(name) + " loaded: " + Describe(*menu_));
    EDictSetBool(&record, hostkey::STATUS, true);
    return true;
}

// The first item with the message wins, so a later one with the same message is never changed or
// chosen. Message 0 is turned away because it would match a separator. The pointer leads into
// menu_ and ends with it.
MenuItem* MenuService::FindItem(NameAtom message) {
    if (!menu_ || message == 0) return nullptr;
    for (Menu& menu : menu_->menus) {
        for (MenuItem& item : menu.items) {
            if (item.message == message) return &item;
        }
    }
    return nullptr;
}

// MESSAGE decides the case: a record that has it changes an item, and its VISIBLE is not looked
// at. Fields the record lacks leave the item as it was, so ENABLED = 0 alone keeps the text and
// the check mark.
bool MenuService::Set(EDict& record) {
    if (Has(record, hostkey::MESSAGE)) {
        const NameAtom message = Name(record, hostkey::MESSAGE);
        MenuItem* item = FindItem(message);
        if (item == nullptr) {
            note_("no menu item " + FormatName(message));
            return true;
        }
        if (Has(record, hostkey::TEXT)) {
            if (const auto text = RequestText(record, hostkey::TEXT)) item->text = std::string(*text);
        }
        if (Has(record, hostkey::ENABLED)) item->enabled = Long(record, hostkey::ENABLED) != 0;
        if (Has(record, hostkey::CHECKED)) item->checked = Long(record, hostkey::CHECKED) != 0;
        note_("menu item " + FormatName(message) + " " + ItemText(*item));
        return true;
    }
    if (!Has(record, hostkey::VISIBLE)) return false;
    const NameAtom name = Name(record, hostkey::NAME);
    // Name 0 stands for whichever menu is loaded; any other name must be the loaded menu's.
    if (!menu_ || (name != 0 && name != menu_->name)) {
        note_(name == 0 ? std::string("no menu to show or hide") : "no menu " + FormatName(name) + " to show or hide");
        return true;
    }
    menu_->visible = Long(record, hostkey::VISIBLE) != 0;
    note_("menu " + FormatName(menu_->name) + (menu_->visible ? " shown" : " hidden"));
    return true;
}

bool MenuService::Unload(EDict& record) {
    const NameAtom name = Name(record, hostkey::NAME);
    // Only the loaded menu can be unloaded; for another name the menu stays and the answer is
    // false.
    if (!menu_ || name == 0 || name != menu_->name) return false;
    menu_.reset();
    note_("menu " + FormatName(name) + " unloaded");
    return true;
}

bool MenuService::Choose(std::string_view message, NameAtom port) {
    const std::string text(message);
    const NameAtom name = KoNameGet(text.c_str());
    // Null also when no menu is loaded, so the tests below ask about the menu first and their
    // notes give the right reason.
    const MenuItem* item = FindItem(name);
    if (!menu_ || !menu_->visible) {
        note_("menu item " + FormatName(name) + " not chosen: no menu is shown");
        return false;
    }
    if (item == nullptr || !item->enabled) {
        note_("menu item " + FormatName(name) + (item == nullptr ? " not chosen: the menu has no such item"
                                                                   : " not chosen: it is disabled"));
        return false;
    }
    note_("menu item " + FormatName(name) + " chosen");
    EDict choice;
    EDictInit(&choice);
    EDictSetMsg(&choice, name);
    // The record carries just the item's message. The item's check mark is not changed by the
    // choice; that takes a CHECKED in a later menu message. Nothing reads `item` after the
    // delivery, so it would not matter here if the receiver replaced the menu.
    ferrule::DeliverEvent(port, &choice);
    return true;
}

}  // namespace vellum
