#include "arcade/gnat_race/gnat_race_registration.h"

#include <memory>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/gnat_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

// A scoring that a test set for the race scenes made after it; while none is set, each race scene
// scores on the score client through a scoring of its own.
gnat_race::RaceScoring* Scoring = nullptr;

std::unique_ptr<GameScene> MakeGnatRace() {
    if (Scoring != nullptr) return std::make_unique<gnat_race::ScSsGnat>(Scoring);
    return std::make_unique<gnat_race::ScSsGnat>();
}

}  // namespace

void RegisterGnatRace() {
    RegisterSceneClass(gnat_names::ScSsGnat, &MakeGnatRace);
}

void SetGnatRaceScoring(gnat_race::RaceScoring* scoring) {
    Scoring = scoring;
}
