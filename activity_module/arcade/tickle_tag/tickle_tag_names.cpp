/*
 * Defines the atoms that the game and its play use to look up dictionary values, address sprites
 * and sounds, and tell messages apart. Most are interned by KoNameGet during static
 * initialisation, while those bound as references share an atom that another module's names
 * already hold. Their values are ready only once this file's initialisers have run, so static
 * initialisers in other source files must not read them.
 */
#include "arcade/tickle_tag/tickle_tag_names.h"

#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"

namespace tickle_names {

// A reference adds no second atom: the scene's name is the very object that the scene list holds.
const NameAtom& ScVsTickleTag = scene_names::ScVsTickleTag;
const NameAtom dTickleKey = KoNameGet("dTickleKey");
// The spelling of a key is what finds the value in a maze's dictionary or table, so it must change
// together with that data.
const NameAtom HOMEX = KoNameGet("HOMEX");
const NameAtom HOMEY = KoNameGet("HOMEY");
const NameAtom NODEWIDTH = KoNameGet("NODEWIDTH");
const NameAtom L = KoNameGet("L");
const NameAtom R = KoNameGet("R");
const NameAtom U = KoNameGet("U");
const NameAtom D = KoNameGet("D");
const NameAtom& LAYOUT = names::LAYOUT;
const NameAtom STARTX = KoNameGet("STARTX");
const NameAtom STARTY = KoNameGet("STARTY");
const NameAtom& STARTSPEED = names::STARTSPEED;
const NameAtom NUMPRIZES = KoNameGet("NUMPRIZES");
const NameAtom TICKLE_START = KoNameGet("TICKLE_START");
const NameAtom& KEY_COUNT = names::KEY_COUNT;
const NameAtom SpVsSpot = KoNameGet("SpVsSpot");
const NameAtom SpVsLives = KoNameGet("SpVsLives");
const NameAtom SpVsCutSpot = KoNameGet("SpVsCutSpot");
const NameAtom SpVsCutBG = KoNameGet("SpVsCutBG");
const NameAtom SpVsLegend = KoNameGet("SpVsLegend");
const NameAtom SpVsFeathers = KoNameGet("SpVsFeathers");
// This name and SpVsMusicNote are also posted as messages when the player takes the special, so
// neither may match the name of one of the messages below.
const NameAtom SpVsFoodBag = KoNameGet("SpVsFoodBag");
const NameAtom SpVsMusicNote = KoNameGet("SpVsMusicNote");
const NameAtom SpVsFeatherBag = KoNameGet("SpVsFeatherBag");
const NameAtom TxtVsFeatherCnt = KoNameGet("TxtVsFeatherCnt");
const NameAtom SndVsFx = KoNameGet("SndVsFx");
const NameAtom SndVsInGame = KoNameGet("SndVsInGame");
const NameAtom SndVsIntros = KoNameGet("SndVsIntros");
const NameAtom SndVsPostGame = KoNameGet("SndVsPostGame");
const NameAtom SndVsNewUser = KoNameGet("SndVsNewUser");
const NameAtom SndVsAmbient = KoNameGet("SndVsAmbient");
const NameAtom SndVsKeyBox = KoNameGet("SndVsKeyBox");
const NameAtom StillRight = KoNameGet("StillRight");
const NameAtom Laugh = KoNameGet("Laugh");
const NameAtom TickleH = KoNameGet("TickleH");
const NameAtom TickleV = KoNameGet("TickleV");
const NameAtom Dance = KoNameGet("Dance");
const NameAtom LoseTurn1 = KoNameGet("LoseTurn1");
const NameAtom LoseTurn2 = KoNameGet("LoseTurn2");
const NameAtom ClearMaze = KoNameGet("ClearMaze");
const NameAtom Laugh1 = KoNameGet("Laugh1");
const NameAtom Laugh2 = KoNameGet("Laugh2");
const NameAtom Laugh3 = KoNameGet("Laugh3");
const NameAtom Laugh4 = KoNameGet("Laugh4");
const NameAtom BeforeFive = KoNameGet("BeforeFive");
const NameAtom NoFeathers = KoNameGet("NoFeathers");
const NameAtom Falling = KoNameGet("Falling");
const NameAtom& Eat = names::Eat;
const NameAtom FoodCollide = KoNameGet("FoodCollide");
const NameAtom MusicCollide = KoNameGet("MusicCollide");
const NameAtom EatTrack = KoNameGet("EatTrack");
const NameAtom DanceTrack = KoNameGet("DanceTrack");
// The shared arrays count from zero, so the clip numbered 1 is element 0; likewise Intro2 is
// element 1 and Intro5 is element 4.
const NameAtom& Music1 = names::Music[0];
const NameAtom MusicNote1 = KoNameGet("MusicNote1");
const NameAtom Food1 = KoNameGet("Food1");
const NameAtom Feedback1 = KoNameGet("Feedback1");
const NameAtom Feedback3 = KoNameGet("Feedback3");
const NameAtom& Feedback4 = names::Feedback4;
const NameAtom& Feedback5 = names::Feedback5;
const NameAtom& Intro2 = names::IntroClips[1];
const NameAtom& Intro3 = names::IntroClips[2];
const NameAtom& Intro4 = names::IntroClips[3];
const NameAtom& Intro5 = names::IntroClips[4];
// OnMessage compares these with a 16-bit message number. They are run-time values, which is why
// the handlers use if chains for them and not switch cases.
const NameAtom msgStartPlaying = KoNameGet("msgStartPlaying");
const NameAtom msgCollision = KoNameGet("msgCollision");
const NameAtom msgContinueGame = KoNameGet("msgContinueGame");
const NameAtom msgLevelClear = KoNameGet("msgLevelClear");
const NameAtom msgLaughSpot = KoNameGet("msgLaughSpot");
const NameAtom msgNextGame = KoNameGet("msgNextGame");
const NameAtom msgDoMove = KoNameGet("msgDoMove");
const NameAtom msgStartEnemyWalk = KoNameGet("msgStartEnemyWalk");
const NameAtom msgDoSpecial = KoNameGet("msgDoSpecial");
const NameAtom msgMelFeed = KoNameGet("msgMelFeed");
const NameAtom msgSpecialDone = KoNameGet("msgSpecialDone");

}  // namespace tickle_names
