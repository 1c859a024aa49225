#pragma once
// The game's string table: window texts, tile messages and the status-line help of the menu.

#include <string_view>

namespace pairlane {

namespace text {
constexpr int kAboutMenuItem = 101;  // "&About Pair Lane..."
constexpr int kWelcome = 102;        // "Welcome to Pair Lane v2.4"
constexpr int kAlreadyFlipped = 1000;
constexpr int kTilesMatch = 1001;
constexpr int kNoMatch = 1002;
}  // namespace text

constexpr std::string_view kProgramTitle = "Pair Lane v2.4";

// The text of a string id; empty for an id the table does not hold.
std::string_view stringResource(int id);

}  // namespace pairlane
