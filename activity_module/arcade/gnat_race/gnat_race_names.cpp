/*
 * Fills in the names that the race uses to address its sprites, sounds, effects and messages.
 * Names that only the race defines are fetched once with KoNameGet during static initialization
 * and kept as values. Names that the framework already holds are bound as references to the shared
 * object, so nothing is looked up twice. In each lookup the string is spelled like its constant,
 * but it is the string that decides which name is fetched, so renaming a constant must leave its
 * string alone.
 */
#include "arcade/gnat_race/gnat_race_names.h"

#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"

namespace gnat_names {

// Binding a reference does not read the shared name. The order in which source files initialize
// their globals is not fixed, so a copy made here could be taken before the shared name has its
// value.
const NameAtom& ScSsGnat = scene_names::ScSsGnat;
const NameAtom dSsSettings = KoNameGet("dSsSettings");
const NameAtom SpSsGnatZapper = KoNameGet("SpSsGnatZapper");
const NameAtom SpSsTongue = KoNameGet("SpSsTongue");
const NameAtom SpSsRacePartner1 = KoNameGet("SpSsRacePartner1");
const NameAtom SpSsRacePartner2 = KoNameGet("SpSsRacePartner2");
const NameAtom SpSsRuleFrame = KoNameGet("SpSsRuleFrame");
const NameAtom TxtSsQues = KoNameGet("TxtSsQues");
const NameAtom TxtSsProb = KoNameGet("TxtSsProb");
const NameAtom SpSsGround1 = KoNameGet("SpSsGround1");
const NameAtom SpSsGround2 = KoNameGet("SpSsGround2");
const NameAtom SpSsMountains = KoNameGet("SpSsMountains");
const NameAtom SpSsStartLine = KoNameGet("SpSsStartLine");
const NameAtom SpSsFinishLine = KoNameGet("SpSsFinishLine");
const NameAtom SpSsRegGnat = KoNameGet("SpSsRegGnat");
const NameAtom SpSsHazardGnat = KoNameGet("SpSsHazardGnat");
const NameAtom SpSsKeyBox = KoNameGet("SpSsKeyBox");
const NameAtom spGnatTimer = KoNameGet("spGnatTimer");
const NameAtom SndSsIntros = KoNameGet("SndSsIntros");
const NameAtom SndSsPostRace = KoNameGet("SndSsPostRace");
const NameAtom SndSsGameSnds = KoNameGet("SndSsGameSnds");
const NameAtom SndSsAmbient = KoNameGet("SndSsAmbient");
const NameAtom SndSsInRace = KoNameGet("SndSsInRace");
const NameAtom SndSsKeyBox = KoNameGet("SndSsKeyBox");
const NameAtom Sting = KoNameGet("Sting");
const NameAtom& Miss = names::Miss;
const NameAtom& Eat = names::Eat;
const NameAtom EatHazard = KoNameGet("EatHazard");
const NameAtom Slow = KoNameGet("Slow");
const NameAtom Normal = KoNameGet("Normal");
const NameAtom Fast = KoNameGet("Fast");
const NameAtom SlowEat2 = KoNameGet("SlowEat2");
const NameAtom NormalEat2 = KoNameGet("NormalEat2");
const NameAtom FastEat2 = KoNameGet("FastEat2");
const NameAtom SlowEat2Bad = KoNameGet("SlowEat2Bad");
const NameAtom NormalEat2Bad = KoNameGet("NormalEat2Bad");
const NameAtom FastEat2Bad = KoNameGet("FastEat2Bad");
const NameAtom Stung = KoNameGet("Stung");
const NameAtom Hazard2 = KoNameGet("Hazard2");
const NameAtom WaywardAppear = KoNameGet("WaywardAppear");
const NameAtom FinishLine = KoNameGet("FinishLine");
const NameAtom& PlayAgain = names::PlayAgain;
const NameAtom ReadyGo = KoNameGet("ReadyGo");
const NameAtom Feedback2 = KoNameGet("Feedback2");
const NameAtom& Feedback4 = names::Feedback4;
const NameAtom& Feedback5 = names::Feedback5;
const NameAtom& Encourage1 = names::Encourage1;
const NameAtom& Encourage2 = names::Encourage2;
// The shared clip table counts from zero, so clip 2 is element 1.
const NameAtom& Incorrect2 = names::IncorrectClips[1];
const NameAtom& Hit = names::Hit;
const NameAtom First = KoNameGet("First");
const NameAtom Second = KoNameGet("Second");
const NameAtom Third2 = KoNameGet("Third2");
// Here too the number in the name is one above the index: Music1 is element 0 and Music3 is
// element 2.
const NameAtom& Music1 = names::Music[0];
const NameAtom& Music2 = names::Music[1];
const NameAtom& Music3 = names::Music[2];
const NameAtom msgCorrect = KoNameGet("msgCorrect");
const NameAtom msgWrong = KoNameGet("msgWrong");
const NameAtom msgHit = KoNameGet("msgHit");
const NameAtom msgRaceOver = KoNameGet("msgRaceOver");
const NameAtom& msgRestartGame = names::msgRestartGame;

}  // namespace gnat_names
