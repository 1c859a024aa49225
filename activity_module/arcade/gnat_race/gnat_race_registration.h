#pragma once
// The Gnat race's registration: its scene class ScSsGnat in the scene class table.
namespace gnat_race {
class RaceScoring;
}

void RegisterGnatRace();
// The scoring that new race scenes use (the score client's side of the race); null: the race runs on
// default sums and its rounds never complete.
void SetGnatRaceScoring(gnat_race::RaceScoring* scoring);
