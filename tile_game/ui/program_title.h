// The two titles of the game's message boxes: "Pair Lane v2.4", and the program file's name.
#pragma once

#include <QString>

namespace pairlane {

QString programTitle();
// The name of the program file ("pairlane"), the title of a few plain message boxes.
QString programFileName();

}  // namespace pairlane
