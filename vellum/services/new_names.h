#pragma once
// The host's name table is shared by every file it reads and by the module: a file whose names would
// exhaust it is refused whole before any of them is interned, so that the names the module asks for
// later still come.
#include <string>
#include <string_view>

namespace vellum {

// True when the quoted texts of a JSON text (its keys and names) that the name table does not hold yet
// fit into the room it has left; else false with the reason in `error`. Interns nothing.
bool NewNamesFit(std::string_view json, std::string& error);

}  // namespace vellum
