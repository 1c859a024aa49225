/*
 * Maps numeric ids to fixed interface texts through a linear search of a constant table; the
 * returned views refer to string literals and stay valid for the whole run.
 */
#include "core/string_table.h"

#include <utility>

namespace pairlane {

namespace {
// Lookup does not depend on the order or on gaps between ids. If an id were entered twice, the
// first entry would win.
constexpr std::pair<int, std::string_view> kStrings[] = {
    {101, "&About Pair Lane..."},
    {102, "Welcome to Pair Lane v2.4"},
    {1000, "That tile is already flipped."},
    {1001, "Tiles match!"},
    {1002, "No match..."},
    {20000, "Set playfield size to 4 x 4 squares"},
    {20001, "Set playfield size to 6 x 6 squares"},
    {20002, "Set playfield size to 8 x 8 squares"},
    {20003, "Set playfield size to 10 x 10 squares"},
    {32771, "Start a new game"},
    {32772, "Exit Pair Lane"},
    {32773, "Show brief instructions on how to play"},
    {32774, "Show the about box"},
    {32778, "Set Pair Lane preferences"},
    {32779, "Toggle sound effects on/off"},
    {32780, "Show high scores"},
    {32781, "Toggle hint mode on/off"},
    {32784, "Point your web browser to the Pair Lane home page"},
    {32786, "Show/hide the status bar"},
    {32787, "Quick peek at all the tiles!"},
    {32788, "Start a new game with pieces flipped"},
};
}  // namespace

std::string_view stringResource(int id) {
    for (const auto& [key, value] : kStrings) {
        if (key == id) return value;
    }
    // This view has a null data pointer, so test it for empty before passing it to code that
    // expects a C string.
    return {};
}

}  // namespace pairlane
