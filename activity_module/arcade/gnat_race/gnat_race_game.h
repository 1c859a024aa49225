#pragma once
// GnatRaceGame: the Gnat race played in scene ScSsGnat. The zapper runs against two partner gnats over
// the scrolling track; the player steers it with the arrow keys and shoots its tongue with the space
// bar at the gnat that carries the answer of the sum on the rule frame. Right catches speed it up,
// wrong catches slow it down, hazard gnats sting. When the round is complete the finish line comes,
// the place is said, a mastered round earns a key, and the next race starts by itself. A host that
// shows the play-again dialog gets its OK (the next race) and Cancel (the arcade hub) answered.
#include <cstdint>

#include "arcade/gnat_race/gnat_zapper.h"
#include "arcade/gnat_race/race_scoring.h"
#include "arcade/gnat_race/race_settings.h"
#include "arcade/gnat_race/race_track.h"
#include "framework/ui/restart_dialog.h"
#include "wire/edict.h"

namespace gnat_race {

class GnatRaceGame {
  public:
    explicit GnatRaceGame(RaceScoring* scoring);

    // Sees every message of the scene first; true when the message was the race's.
    bool OnMessage(EDict* msg);

    void Start(const RaceProblem& problem);
    void Restart(const RaceProblem& problem);
    void CheckRoundEnd();

    bool waiting() const { return waiting_; }
    std::int32_t rightCatches() const { return rightCatches_; }
    std::int32_t wrongCatches() const { return wrongCatches_; }
    std::int32_t lastPlace() const { return lastPlace_; }
    const RaceSettings& settings() const { return settings_; }
    GnatZapper& zapper() { return zapper_; }
    RaceTrack& track() { return track_; }
    RacePartners& partners() { return partners_; }
    RestartDialog& dialog() { return dialog_; }

  private:
    void OnSceneStart();
    void OnKey(std::int32_t key);
    void OnEffectDone(NameAtom sprite, NameAtom fx);
    void OnSoundDone(NameAtom sprite, NameAtom fx);
    void OnClick(NameAtom sprite);
    void OnStopRequest(EDict* msg);
    void OnDraw();
    void OnRight();
    void OnWrong();
    void OnHit(std::int32_t index);
    void OnRaceOver();
    void OnTimeOut(const EDict* msg);
    void OnRestart();
    void BeginRace();
    void EndWaiting();
    void ArmReminder(NameAtom name, std::int32_t seconds);
    void DisarmReminder();
    void ReadSettings();

    RaceScoring* scoring_;
    bool waiting_ = false;
    GnatZapper zapper_;
    RaceTrack track_;
    RestartDialog dialog_;
    RacePartners partners_;
    RaceSettings settings_;
    std::int32_t rightCatches_ = 0;
    bool firstIntro_ = false;
    std::int32_t wrongCatches_ = 0;
    std::int32_t feedbackIndex_ = 0;
    CatchResult lastCatch_ = CatchResult::kNothing;
    std::int32_t lastPlace_ = 0;
};

}  // namespace gnat_race
