#include "arcade/gnat_race/gnat_race_registration.h"

#include <memory>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/gnat_scene.h"
#include "arcade/gnat_race/score_client_scoring.h"
#include "framework/shell/scene_classes.h"

namespace {

gnat_race::ScoreClientScoring ClientScoring;
gnat_race::RaceScoring* Scoring = nullptr;

std::unique_ptr<GameScene> MakeGnatRace() {
    return std::make_unique<gnat_race::ScSsGnat>(Scoring);
}

}  // namespace

void RegisterGnatRace() {
    RegisterSceneClass(gnat_names::ScSsGnat, &MakeGnatRace);
    // The race scores through the module's score client; a test may set a scoring of its own after this.
    SetGnatRaceScoring(&ClientScoring);
}

void SetGnatRaceScoring(gnat_race::RaceScoring* scoring) {
    Scoring = scoring;
}
