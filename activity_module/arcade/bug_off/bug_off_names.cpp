/*
 * Gives BugOff its names in two ways: names of its own are interned here by KoNameGet, and names
 * it has in common with other code are references to the shared objects. The interned atoms get
 * their values during dynamic initialisation, whose order between units is not fixed, so an
 * initialiser in another unit must not copy one of them. The two facing tables at the end gather
 * animation names so that a facing from 0 to 7 can index them directly.
 */
#include "arcade/bug_off/bug_off_names.h"

#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"

namespace bugoff_names {

// The registration and the scene's constructor both pass this one name, so the class is registered
// under the name its scenes carry.
const NameAtom& ScQsBugOff = scene_names::ScQsBugOff;
const NameAtom dQsCircleSize = KoNameGet("dQsCircleSize");
const NameAtom dQsBodyTable = KoNameGet("dQsBodyTable");
const NameAtom dQsEyeTable = KoNameGet("dQsEyeTable");
const NameAtom dQsLegTable = KoNameGet("dQsLegTable");
const NameAtom dQsShape = KoNameGet("dQsShape");
const NameAtom dQsColor = KoNameGet("dQsColor");
const NameAtom dQsEyes = KoNameGet("dQsEyes");
const NameAtom dQsLegs = KoNameGet("dQsLegs");
// A reference, not a copy: a copy made here could be taken before the shared unit has interned its
// atom. The same holds for the other reference entries below.
const NameAtom& LAYOUT = names::LAYOUT;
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
const NameAtom& COLOR = names::COLOR;
const NameAtom SpQsDoneBtn = KoNameGet("SpQsDoneBtn");
const NameAtom SpQsGuessMeter = KoNameGet("SpQsGuessMeter");
const NameAtom SpQsGuessMeter2 = KoNameGet("SpQsGuessMeter2");
const NameAtom spBugTimer = KoNameGet("spBugTimer");
const NameAtom SndQsInGame = KoNameGet("SndQsInGame");
const NameAtom SndQsIntros = KoNameGet("SndQsIntros");
const NameAtom SndQsSndFX = KoNameGet("SndQsSndFX");
const NameAtom SndQsAmbient = KoNameGet("SndQsAmbient");
const NameAtom& SndLevelDialog = toolbar_names::SndLevelDialog;
const NameAtom IntroPre = KoNameGet("IntroPre");
const NameAtom IntroNoPre = KoNameGet("IntroNoPre");
// The shared clip arrays count from 0 and the clip names from 1, so clip n is entry n - 1: Intro2
// is entry 1.
const NameAtom& Intro2 = names::IntroClips[1];
const NameAtom& Intro3 = names::IntroClips[2];
const NameAtom& Intro4 = names::IntroClips[3];
const NameAtom& PlayAgain = names::PlayAgain;
const NameAtom& Pickup = names::Pickup;
const NameAtom PutDown = KoNameGet("PutDown");
const NameAtom& Correct1 = names::CorrectClips[0];
const NameAtom& Correct2 = names::CorrectClips[1];
const NameAtom Rules = KoNameGet("Rules");
// The same shift applies: Incorrect5 is entry 4 and Incorrect10 is entry 9, so the shared array
// must hold at least ten clips.
const NameAtom& Incorrect5 = names::IncorrectClips[4];
const NameAtom& Incorrect6 = names::IncorrectClips[5];
const NameAtom& Incorrect7 = names::IncorrectClips[6];
const NameAtom& Incorrect8 = names::IncorrectClips[7];
const NameAtom& Incorrect9 = names::IncorrectClips[8];
const NameAtom& Incorrect10 = names::IncorrectClips[9];
const NameAtom LoseRound1 = KoNameGet("LoseRound1");
const NameAtom LoseRound2 = KoNameGet("LoseRound2");
const NameAtom LoseRound3 = KoNameGet("LoseRound3");
const NameAtom LoseRound4 = KoNameGet("LoseRound4");
const NameAtom LoseRound5 = KoNameGet("LoseRound5");
const NameAtom LoseRound6 = KoNameGet("LoseRound6");
const NameAtom& Music1 = names::Music[0];
const NameAtom& Music2 = names::Music[1];
const NameAtom AllCards = KoNameGet("AllCards");
const NameAtom Check = KoNameGet("Check");
const NameAtom& Reminder = names::Reminder;
const NameAtom msgPlaceAll = KoNameGet("msgPlaceAll");
const NameAtom msgPuzzleOver = KoNameGet("msgPuzzleOver");
const NameAtom& msgRestart = names::msgRestart;

namespace {
// Local to this unit; other code reaches these five through StillFacing, whose entries point at
// them.
const NameAtom Still4 = KoNameGet("Still4");
const NameAtom Still5 = KoNameGet("Still5");
const NameAtom Still6 = KoNameGet("Still6");
const NameAtom Still7 = KoNameGet("Still7");
const NameAtom Still8 = KoNameGet("Still8");
}  // namespace

// Addresses: Still1 .. Still3 are the shared names, which another unit's initialisers intern.
const std::array<const NameAtom*, 8> StillFacing{&names::Still1, &names::Still2, &names::Still3, &Still4,
                                                 &Still5,        &Still6,        &Still7,        &Still8};
// Holds the atoms themselves, since all are interned right here; StillFacing holds pointers and
// needs one more dereference. Facings 6 and 7 both give Pickup7, which keeps all eight indexes
// filled.
const std::array<NameAtom, 8> PickupFacing{
    KoNameGet("Pickup1"), KoNameGet("Pickup2"), KoNameGet("Pickup3"), KoNameGet("Pickup4"),
    KoNameGet("Pickup5"), KoNameGet("Pickup6"), KoNameGet("Pickup7"), KoNameGet("Pickup7")};
}  // namespace bugoff_names
