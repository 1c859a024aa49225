#pragma once
// The names of BugOff: its scene, dictionaries and their keys, sprites, sounds, clips, animation
// arrays and own messages, interned when the module loads.
#include <array>

#include "vellum/ferrule/ferrule.h"

namespace bugoff_names {

// Scene and dictionaries.
extern const NameAtom& ScQsBugOff;
extern const NameAtom dQsCircleSize;
extern const NameAtom dQsBodyTable;
extern const NameAtom dQsEyeTable;
extern const NameAtom dQsLegTable;
extern const NameAtom dQsShape;
extern const NameAtom dQsColor;
extern const NameAtom dQsEyes;
extern const NameAtom dQsLegs;

// Dictionary keys.
extern const NameAtom& LAYOUT;
extern const NameAtom LAYOUT2;
extern const NameAtom NUMBUGS;
extern const NameAtom CAP;
extern const NameAtom PREPLACED;
extern const NameAtom CRC1;
extern const NameAtom CRC2;
extern const NameAtom CRC3;
extern const NameAtom CRC4;
extern const NameAtom CRC5;
extern const NameAtom CRC6;
extern const NameAtom LOCX;
extern const NameAtom LOCY;
extern const NameAtom RADIUS;
extern const NameAtom ATT1;
extern const NameAtom ATT2;
extern const NameAtom ATT3;
extern const NameAtom ATT4;
extern const NameAtom RAD;
extern const NameAtom BODY;
extern const NameAtom& COLOR;

// Sprites.
extern const NameAtom SpQsDoneBtn;
extern const NameAtom SpQsGuessMeter;
extern const NameAtom SpQsGuessMeter2;
extern const NameAtom spBugTimer;

// Sound sprites.
extern const NameAtom SndQsInGame;
extern const NameAtom SndQsIntros;
extern const NameAtom SndQsSndFX;
extern const NameAtom SndQsAmbient;
extern const NameAtom& SndLevelDialog;

// Clips.
extern const NameAtom IntroPre;
extern const NameAtom IntroNoPre;
extern const NameAtom& Intro2;
extern const NameAtom& Intro3;
extern const NameAtom& Intro4;
extern const NameAtom& PlayAgain;
extern const NameAtom& Pickup;
extern const NameAtom PutDown;
extern const NameAtom& Correct1;
extern const NameAtom& Correct2;
extern const NameAtom Rules;
extern const NameAtom& Incorrect5;
extern const NameAtom& Incorrect6;
extern const NameAtom& Incorrect7;
extern const NameAtom& Incorrect8;
extern const NameAtom& Incorrect9;
extern const NameAtom& Incorrect10;
extern const NameAtom LoseRound1;
extern const NameAtom LoseRound2;
extern const NameAtom LoseRound3;
extern const NameAtom LoseRound4;
extern const NameAtom LoseRound5;
extern const NameAtom LoseRound6;
extern const NameAtom& Music1;
extern const NameAtom& Music2;
extern const NameAtom AllCards;
extern const NameAtom Check;
extern const NameAtom& Reminder;

// Own messages.
extern const NameAtom msgPlaceAll;
extern const NameAtom msgPuzzleOver;
extern const NameAtom& msgRestart;

// The animation arrays of a bug's parts, one entry per facing (facing + 1 names the entry).
extern const std::array<const NameAtom*, 8> StillFacing;  // Still1 .. Still8
extern const std::array<NameAtom, 8> PickupFacing;        // Pickup1 .. Pickup7, Pickup7

}  // namespace bugoff_names
