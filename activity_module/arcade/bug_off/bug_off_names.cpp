#include "arcade/bug_off/bug_off_names.h"

namespace bugoff_names {

const NameAtom ScQsBugOff = KoNameGet("ScQsBugOff");
const NameAtom dQsCircleSize = KoNameGet("dQsCircleSize");
const NameAtom dQsBodyTable = KoNameGet("dQsBodyTable");
const NameAtom dQsEyeTable = KoNameGet("dQsEyeTable");
const NameAtom dQsLegTable = KoNameGet("dQsLegTable");
const NameAtom dQsShape = KoNameGet("dQsShape");
const NameAtom dQsColor = KoNameGet("dQsColor");
const NameAtom dQsEyes = KoNameGet("dQsEyes");
const NameAtom dQsLegs = KoNameGet("dQsLegs");
const NameAtom LAYOUT = KoNameGet("LAYOUT");
const NameAtom LAYOUT2 = KoNameGet("LAYOUT2");
const NameAtom NUMBUGS = KoNameGet("NUMBUGS");
const NameAtom CAP = KoNameGet("CAP");
const NameAtom PREPLACED = KoNameGet("PREPLACED");
const NameAtom CRC1 = KoNameGet("CRC1");
const NameAtom CRC2 = KoNameGet("CRC2");
const NameAtom CRC3 = KoNameGet("CRC3");
const NameAtom CRC4 = KoNameGet("CRC4");
const NameAtom CRC5 = KoNameGet("CRC5");
const NameAtom CRC6 = KoNameGet("CRC6");
const NameAtom LOCX = KoNameGet("LOCX");
const NameAtom LOCY = KoNameGet("LOCY");
const NameAtom RADIUS = KoNameGet("RADIUS");
const NameAtom ATT1 = KoNameGet("ATT1");
const NameAtom ATT2 = KoNameGet("ATT2");
const NameAtom ATT3 = KoNameGet("ATT3");
const NameAtom ATT4 = KoNameGet("ATT4");
const NameAtom RAD = KoNameGet("RAD");
const NameAtom BODY = KoNameGet("BODY");
const NameAtom COLOR = KoNameGet("COLOR");
const NameAtom SpQsDoneBtn = KoNameGet("SpQsDoneBtn");
const NameAtom SpQsGuessMeter = KoNameGet("SpQsGuessMeter");
const NameAtom SpQsGuessMeter2 = KoNameGet("SpQsGuessMeter2");
const NameAtom spBugTimer = KoNameGet("spBugTimer");
const NameAtom SndQsInGame = KoNameGet("SndQsInGame");
const NameAtom SndQsIntros = KoNameGet("SndQsIntros");
const NameAtom SndQsSndFX = KoNameGet("SndQsSndFX");
const NameAtom SndQsAmbient = KoNameGet("SndQsAmbient");
const NameAtom SndLevelDialog = KoNameGet("SndLevelDialog");
const NameAtom IntroPre = KoNameGet("IntroPre");
const NameAtom IntroNoPre = KoNameGet("IntroNoPre");
const NameAtom Intro2 = KoNameGet("Intro2");
const NameAtom Intro3 = KoNameGet("Intro3");
const NameAtom Intro4 = KoNameGet("Intro4");
const NameAtom PlayAgain = KoNameGet("PlayAgain");
const NameAtom Pickup = KoNameGet("Pickup");
const NameAtom PutDown = KoNameGet("PutDown");
const NameAtom Correct1 = KoNameGet("Correct1");
const NameAtom Correct2 = KoNameGet("Correct2");
const NameAtom Rules = KoNameGet("Rules");
const NameAtom Incorrect5 = KoNameGet("Incorrect5");
const NameAtom Incorrect6 = KoNameGet("Incorrect6");
const NameAtom Incorrect7 = KoNameGet("Incorrect7");
const NameAtom Incorrect8 = KoNameGet("Incorrect8");
const NameAtom Incorrect9 = KoNameGet("Incorrect9");
const NameAtom Incorrect10 = KoNameGet("Incorrect10");
const NameAtom LoseRound1 = KoNameGet("LoseRound1");
const NameAtom LoseRound2 = KoNameGet("LoseRound2");
const NameAtom LoseRound3 = KoNameGet("LoseRound3");
const NameAtom LoseRound4 = KoNameGet("LoseRound4");
const NameAtom LoseRound5 = KoNameGet("LoseRound5");
const NameAtom LoseRound6 = KoNameGet("LoseRound6");
const NameAtom Music1 = KoNameGet("Music1");
const NameAtom Music2 = KoNameGet("Music2");
const NameAtom AllCards = KoNameGet("AllCards");
const NameAtom Check = KoNameGet("Check");
const NameAtom Reminder = KoNameGet("Reminder");
const NameAtom msgPlaceAll = KoNameGet("msgPlaceAll");
const NameAtom msgPuzzleOver = KoNameGet("msgPuzzleOver");
const NameAtom msgRestart = KoNameGet("msgRestart");

const std::array<NameAtom, 8> StillFacing{
    KoNameGet("Still1"), KoNameGet("Still2"), KoNameGet("Still3"), KoNameGet("Still4"),
    KoNameGet("Still5"), KoNameGet("Still6"), KoNameGet("Still7"), KoNameGet("Still8")};
const std::array<NameAtom, 8> PickupFacing{
    KoNameGet("Pickup1"), KoNameGet("Pickup2"), KoNameGet("Pickup3"), KoNameGet("Pickup4"),
    KoNameGet("Pickup5"), KoNameGet("Pickup6"), KoNameGet("Pickup7"), KoNameGet("Pickup7")};
}  // namespace bugoff_names
