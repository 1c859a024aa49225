#pragma once
// The Gnat race's registration: its scene class ScSsGnat in the scene class table.
namespace gnat_race {
class RaceScoring;
}

void RegisterGnatRace();
// A scoring of a test's for the race scenes made from now on; null (the default): each scene scores on
// the module's score client through a scoring of its own.
void SetGnatRaceScoring(gnat_race::RaceScoring* scoring);
