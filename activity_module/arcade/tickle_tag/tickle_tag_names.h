/*
 * Declares the shared vocabulary through which the maze's data, its sprites and sounds, and the
 * messages between the game and its play are matched. A name declared as a reference is an alias
 * of one kept elsewhere, and its declaration here must agree with the definition in being a
 * reference.
 */
#pragma once
// The names of TickleTag: its scene, dictionaries and their keys, sprites, sounds, clips and own
// messages, interned when the module loads.
#include "vellum/ferrule/ferrule.h"

namespace tickle_names {

// Scene and dictionaries.
extern const NameAtom& ScVsTickleTag;
extern const NameAtom dTickleKey;

// Dictionary keys.
extern const NameAtom HOMEX;
// HOMEX and HOMEY are read per table row and give an enemy's starting column and row.
extern const NameAtom HOMEY;
extern const NameAtom NODEWIDTH;
extern const NameAtom L;
extern const NameAtom R;
extern const NameAtom U;
extern const NameAtom D;
extern const NameAtom& LAYOUT;
// STARTX and STARTY give the player's starting column and row in the maze.
extern const NameAtom STARTX;
extern const NameAtom STARTY;
extern const NameAtom& STARTSPEED;
// Zero or more is a number of feathers to scatter; a negative value is the spacing of a regular
// pattern.
extern const NameAtom NUMPRIZES;
// A record kept between games: how many rounds the next game skips.
extern const NameAtom TICKLE_START;
extern const NameAtom& KEY_COUNT;

// Sprites.
extern const NameAtom SpVsSpot;
extern const NameAtom SpVsLives;
extern const NameAtom SpVsCutSpot;
extern const NameAtom SpVsCutBG;
extern const NameAtom SpVsLegend;
extern const NameAtom SpVsFeathers;
extern const NameAtom SpVsFoodBag;
extern const NameAtom SpVsMusicNote;
extern const NameAtom SpVsFeatherBag;
extern const NameAtom TxtVsFeatherCnt;

// Sound sprites.
extern const NameAtom SndVsFx;
extern const NameAtom SndVsInGame;
extern const NameAtom SndVsIntros;
extern const NameAtom SndVsPostGame;
extern const NameAtom SndVsNewUser;
extern const NameAtom SndVsAmbient;
extern const NameAtom SndVsKeyBox;

// Effects and clips.
extern const NameAtom StillRight;
extern const NameAtom Laugh;
extern const NameAtom TickleH;
extern const NameAtom TickleV;
extern const NameAtom Dance;
// The end of LoseTurn1 or LoseTurn2 is what sets off msgContinueGame, so a lost turn waits for its
// clip.
extern const NameAtom LoseTurn1;
extern const NameAtom LoseTurn2;
extern const NameAtom ClearMaze;
extern const NameAtom Laugh1;
extern const NameAtom Laugh2;
extern const NameAtom Laugh3;
extern const NameAtom Laugh4;
extern const NameAtom BeforeFive;
extern const NameAtom NoFeathers;
extern const NameAtom Falling;
extern const NameAtom& Eat;
extern const NameAtom FoodCollide;
extern const NameAtom MusicCollide;
extern const NameAtom EatTrack;
extern const NameAtom DanceTrack;
extern const NameAtom& Music1;
extern const NameAtom MusicNote1;
extern const NameAtom Food1;
extern const NameAtom Feedback1;
extern const NameAtom Feedback3;
extern const NameAtom& Feedback4;
extern const NameAtom& Feedback5;
extern const NameAtom& Intro2;
extern const NameAtom& Intro3;
extern const NameAtom& Intro4;
extern const NameAtom& Intro5;

// Own messages.
extern const NameAtom msgStartPlaying;
// Posted by the play and acted on by the game only while playing is set, as is msgLevelClear.
extern const NameAtom msgCollision;
extern const NameAtom msgContinueGame;
extern const NameAtom msgLevelClear;
extern const NameAtom msgLaughSpot;
extern const NameAtom msgNextGame;
extern const NameAtom msgDoMove;
extern const NameAtom msgStartEnemyWalk;
extern const NameAtom msgDoSpecial;
extern const NameAtom msgMelFeed;
extern const NameAtom msgSpecialDone;

}  // namespace tickle_names
