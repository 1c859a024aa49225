/*
 * Declares the race's names for the code that sends or compares them. Some are values owned by the
 * race and others are references to framework names, but both are used the same way in calls and
 * comparisons. They get their values at load time, so they cannot be case labels, and code that
 * runs during static initialization elsewhere must not count on them.
 */
#pragma once
// The names of the Gnat race: its scene, sprites, sounds, effects and own messages, interned when the
// module loads.
#include "vellum/ferrule/ferrule.h"

namespace gnat_names {

extern const NameAtom& ScSsGnat;
extern const NameAtom dSsSettings;

// Sprites.
extern const NameAtom SpSsGnatZapper;
extern const NameAtom SpSsTongue;
extern const NameAtom SpSsRacePartner1;
extern const NameAtom SpSsRacePartner2;
extern const NameAtom SpSsRuleFrame;
extern const NameAtom TxtSsQues;
extern const NameAtom TxtSsProb;
extern const NameAtom SpSsGround1;
extern const NameAtom SpSsGround2;
extern const NameAtom SpSsMountains;
extern const NameAtom SpSsStartLine;
extern const NameAtom SpSsFinishLine;
extern const NameAtom SpSsRegGnat;
extern const NameAtom SpSsHazardGnat;
extern const NameAtom SpSsKeyBox;
extern const NameAtom spGnatTimer;

// Sound sprites.
extern const NameAtom SndSsIntros;
extern const NameAtom SndSsPostRace;
extern const NameAtom SndSsGameSnds;
extern const NameAtom SndSsAmbient;
extern const NameAtom SndSsInRace;
extern const NameAtom SndSsKeyBox;

// Effects and clips.
extern const NameAtom Sting;
extern const NameAtom& Miss;
extern const NameAtom& Eat;
extern const NameAtom EatHazard;
// The zapper's running animations, one for each speed class; the two partners run on Normal as
// well.
extern const NameAtom Slow;
extern const NameAtom Normal;
extern const NameAtom Fast;
// The zapper picks among these by its speed class at the moment the catch is eaten, with the Bad
// set for wrong catches.
extern const NameAtom SlowEat2;
extern const NameAtom NormalEat2;
extern const NameAtom FastEat2;
extern const NameAtom SlowEat2Bad;
extern const NameAtom NormalEat2Bad;
extern const NameAtom FastEat2Bad;
// Plays once like the eating animations; afterwards the zapper goes back to its running animation
// unless another is queued.
extern const NameAtom Stung;
extern const NameAtom Hazard2;
extern const NameAtom WaywardAppear;
extern const NameAtom FinishLine;
extern const NameAtom& PlayAgain;
extern const NameAtom ReadyGo;
extern const NameAtom Feedback2;
extern const NameAtom& Feedback4;
extern const NameAtom& Feedback5;
extern const NameAtom& Encourage1;
extern const NameAtom& Encourage2;
extern const NameAtom& Incorrect2;
extern const NameAtom& Hit;
extern const NameAtom First;
extern const NameAtom Second;
extern const NameAtom Third2;
extern const NameAtom& Music1;
extern const NameAtom& Music2;
extern const NameAtom& Music3;

// Own messages.
extern const NameAtom msgCorrect;
extern const NameAtom msgWrong;
extern const NameAtom msgHit;
extern const NameAtom msgRaceOver;
extern const NameAtom& msgRestartGame;

}  // namespace gnat_names
