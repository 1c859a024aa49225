/*
 * Runs the race's world as a fixed set of reusable object slots. Setup lays out scenery, question
 * and start line; each Tick then moves the active objects and afterwards either spawns a gnat or
 * checks the finish line. TryCatch judges a catch against the current sum and, when right, asks
 * for the next question. Once the round is complete NewQuestion places the finish line instead,
 * and its slot number switches spawning off until Clear or Setup resets it. Outcomes leave as
 * posted messages, so the scene acts on them in a later turn.
 */
#include "arcade/gnat_race/race_track.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/race_posts.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"

namespace gnat_race {

namespace {

namespace gn = gnat_names;
SceneClient& Client() {
    return GlobalSceneClient;
}

// The bound must not be 0; the callers here pass positive constants.
std::int32_t RandomBelow(std::int32_t bound) {
    return ModuleRandom() % bound;
}

}  // namespace

RaceTrack::RaceTrack(RaceScoring* scoring) : scoring_(scoring) {}

// Goes over every slot ever opened, active or not, because an instance name outlives the objects
// that use it.
RaceTrack::~RaceTrack() {
    NamePool& pool = Client().GetNamePool();
    for (int i = 0; i < used_; ++i) {
        pool.Free(objects_[i].instance);
        pool.Free(objects_[i].label);
    }
}

void RaceTrack::ResetSpawns() {
    // Far enough back that the first tick already spawns: at distance 6 the gap is 406, past a
    // spawn distance of 120.
    lastSpawn_ = -400;
    lastKind_ = ObjectKind::kScenery;
    wrongRun_ = 0;
}

// Call Clear first when a race was already set up, or its objects stay beside the new ones, and
// lift roundOver_, or NewQuestion returns without making a sum.
void RaceTrack::Setup(const SumSettings& settings) {
    // Each layer is a pair 640 apart moving in step. When one piece reaches 960 its twin is at
    // 320, and the wrap of 1280 puts the first at -320, again 640 behind. The differing factors
    // make the layers scroll at different speeds.
    AddObject(gn::SpSsGround1, 320, ObjectKind::kScenery, 1.5f, -1);
    AddObject(gn::SpSsGround1, -320, ObjectKind::kScenery, 1.5f, -1);
    AddObject(gn::SpSsGround2, 320, ObjectKind::kScenery, 1.25f, -1);
    AddObject(gn::SpSsGround2, -320, ObjectKind::kScenery, 1.25f, -1);
    AddObject(gn::SpSsMountains, -320, ObjectKind::kScenery, 0.5f, -1);
    AddObject(gn::SpSsMountains, 320, ObjectKind::kScenery, 0.5f, -1);
    distance_ = 0;
    Client().LoadSpriteNowInScene(gn::TxtSsQues);
    // Settings and finish slot must be in place before NewQuestion, which draws from the settings
    // and may place the finish line.
    settings_ = settings.Safe();
    finishSlot_ = -1;
    NewQuestion();
    AddObject(gn::SpSsStartLine, kStartLineX, ObjectKind::kLine, 1.0f, -1);
}

void RaceTrack::Start() {
    // Tick does not look at this flag; the caller uses racing() to decide whether to tick.
    racing_ = true;
    ShowQuestion(true);
}

void RaceTrack::ShowQuestion(bool show) {
    Client().SetVisibleNowInScene(gn::TxtSsQues, show, 0);
    Client().SetVisibleNowInScene(gn::SpSsRuleFrame, show, 0);
    if (show) PlayNow(gn::SpSsRuleFrame, names::Flash);
}

void RaceTrack::Tick(std::int32_t speed, std::int32_t zapperX) {
    // The world never runs backwards: a negative speed counts as 0.
    const std::int32_t s = speed > 0 ? speed : 0;
    distance_ += s;
    // Removal only marks a slot inactive and shifts nothing, so objects may remove themselves
    // during this loop. Spawning comes after it, so a new gnat first moves on the next tick.
    for (int i = 0; i < used_; ++i) {
        if (objects_[i].active) TickObject(objects_[i], s, zapperX);
    }
    SpawnOrFinish();
}

void RaceTrack::TickObject(RaceObject& object, std::int32_t s, std::int32_t zapperX) {
    switch (object.kind) {
        case ObjectKind::kScenery:
            // Scenery moves on one tick and rests for two, then takes two steps at once.
            if (object.countdown != 0) {
                --object.countdown;
                return;
            }
            object.countdown = 2;
            for (int step = 0; step < 2; ++step) {
                // At speed 6 and factor 1.5 a step is 8.5, cut to 8. At speed 0 the -0.5 is cut to
                // 0, so the scenery stands still.
                object.x += static_cast<std::int32_t>(static_cast<float>(s) * object.factor - 0.5f);
                while (object.x >= kOffScreenX) object.x -= kWrap;
            }
            MoveObject(object);
            return;
        case ObjectKind::kRightGnat:
        case ObjectKind::kWrongGnat:
            // Gnats fly against the scroll by 1 or 2 pixels: at speed 6 they gain 4 or 5, and at
            // speed 0 they fall back until kLostX removes them.
            object.x += s - (RandomBelow(2) + 1);
            if (object.x >= kGnatLeaveX || object.x < kLostX) {
                RemoveObject(object);
                return;
            }
            // The change is -2 to +1, a slight upward drift that the clamp holds in the flying
            // band.
            object.y = std::clamp(object.y + RandomBelow(4) - 2, kGnatTopY, kGnatBottomY);
            MoveObject(object);
            return;
        case ObjectKind::kHazard:
            // A hazard that has stung stays where it is and cannot post a second msgHit; its slot
            // stays taken until something removes it.
            if (object.stung) return;
            object.x += s - (RandomBelow(3) + 2);
            // A hazard that flew past or fell far behind never comes back: its slot is freed.
            if (object.x >= kOffScreenX || object.x < kLostX) {
                RemoveObject(object);
                return;
            }
            // Setting y to the edge before turning keeps a hazard in its band. This also pulls in
            // one that started outside it, as the starting height is 40 to 389 and the band 60 to
            // 370.
            object.y += object.step;
            if (object.y < kHazardTopY) {
                object.y = kHazardTopY;
                object.step = -object.step;
            } else if (object.y > kHazardBottomY) {
                object.y = kHazardBottomY;
                object.step = -object.step;
            }
            MoveObject(object);
            if (object.y >= kStingY && std::abs(object.x - zapperX) < kStingReach) {
                object.stung = true;
                PlayNow(object.instance, gn::Sting);
                PostToRace(gn::msgHit, 1);
                Say(gn::SndSsInRace, gn::Hazard2, 500, GameScene::kSayOnce);
            }
            return;
        case ObjectKind::kLine:
            // Lines lie on the ground, so they move at the full speed with no drift.
            object.x += s;
            if (object.x >= kOffScreenX) {
                RemoveObject(object);
                return;
            }
            MoveObject(object);
            return;
    }
}

void RaceTrack::SpawnOrFinish() {
    // No finish line yet means the race still spawns.
    if (finishSlot_ < 0) {
        if (distance_ - lastSpawn_ <= spawnDistance_) return;
        // Noted before the spawn is tried, so when the slots are full the next try waits for
        // another full distance.
        lastSpawn_ = distance_;
        const std::int32_t r = RandomBelow(100);
        // Of 100 draws, 42 ask for a right gnat, 42 for a wrong one and 16 for a hazard. A right
        // gnat directly after a right one becomes a wrong one, and a fifth wrong one in a run
        // becomes right. Hazards do not break a run, as they leave wrongRun_ alone.
        if (r < 42) {
            if (lastKind_ != ObjectKind::kRightGnat) {
                SpawnRight();
            } else {
                SpawnWrong();
            }
        } else if (r >= 84) {
            SpawnHazard();
        } else if (wrongRun_ < kMaxWrongRun) {
            SpawnWrong();
        } else {
            SpawnRight();
        }
        return;
    }
    const RaceObject& line = objects_[finishSlot_];
    // The line stays beyond kFinishX, so a further tick would post msgRaceOver again; the caller
    // must stop ticking once racing_ is false.
    if (line.active && line.x > kFinishX) {
        PostToRace(gnat_names::msgRaceOver, 0);
        lastSpawn_ = 0;
        wrongRun_ = 0;
        racing_ = false;
        RemoveGnats();
    }
}

void RaceTrack::SpawnRight() {
    if (AddObject(gn::SpSsRegGnat, kEntryX, ObjectKind::kRightGnat, 1.0f, sum_.answer) < 0) return;
    lastKind_ = ObjectKind::kRightGnat;
    wrongRun_ = 0;
}

void RaceTrack::SpawnWrong() {
    const std::int32_t v = DrawWrongNumber(settings_, sum_.answer, lastWrong_);
    // The run and the last wrong number change only when a gnat was really made; a full track
    // leaves them as they were.
    if (AddObject(gn::SpSsRegGnat, kEntryX, ObjectKind::kWrongGnat, 1.0f, v) < 0) return;
    lastWrong_ = v;
    lastKind_ = ObjectKind::kWrongGnat;
    ++wrongRun_;
}

void RaceTrack::SpawnHazard() {
    if (AddObject(gn::SpSsHazardGnat, kEntryX, ObjectKind::kHazard, 1.0f, -1) < 0) return;
    lastKind_ = ObjectKind::kHazard;
    PlayNow(gn::SndSsGameSnds, gn::WaywardAppear);
}

// Takes the lowest inactive slot before opening a new one. Only a newly opened slot allocates an
// instance name, so names are bounded by kSlots.
int RaceTrack::AddObject(NameAtom sprite, std::int32_t x, ObjectKind kind, float factor, std::int32_t value) {
    int slot = -1;
    for (int i = 0; i < used_; ++i) {
        if (!objects_[i].active) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        if (used_ >= kSlots) return -1;
        slot = used_++;
        objects_[slot].instance = Client().GetNamePool().Alloc(gn::ScSsGnat);
    }
    InitObject(objects_[slot], sprite, x, kind, factor, value);
    return slot;
}

void RaceTrack::InitObject(RaceObject& object, NameAtom sprite, std::int32_t x, ObjectKind kind, float factor,
                           std::int32_t value) {
    object.sprite = sprite;
    object.kind = kind;
    object.countdown = 0;
    object.value = value;
    Client().LoadSpriteNowInScene(sprite, object.instance);
    object.factor = factor;
    object.x = x;
    object.y = 0;
    // An inactive slot's old label was already freed by RemoveObject, so clearing it loses no
    // name. It must be 0 for kinds without a number, or MoveObject would move a label that is
    // gone.
    object.label = 0;
    if (kind == ObjectKind::kRightGnat || kind == ObjectKind::kWrongGnat) {
        object.y = kGnatY;
        object.label = Client().GetNamePool().Alloc(gn::ScSsGnat);
        Client().LoadSpriteNowInScene(gn::TxtSsProb, object.label);
        char text[16] = {};
        if (value != -1) std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
        SetSpriteText(object.label, text);
    } else if (kind == ObjectKind::kHazard) {
        PlayNow(object.instance, names::Anim);
        object.y = RandomBelow(350) + 40;
        object.step = RandomBelow(4) + 2;
    }
    MoveObject(object);
    object.active = true;
    object.stung = false;
}

void RaceTrack::MoveObject(const RaceObject& object) {
    // The number rides 10 pixels left of and 28 above its gnat, so both move together.
    if (object.label != 0) {
        Client().MoveSpriteForcedNowInScene(object.label, object.x - 10, object.y - 28, SceneClient::kKeep);
    }
    Client().MoveSpriteForcedNowInScene(object.instance, object.x, object.y, SceneClient::kKeep);
}

// The label's name goes back to the pool, but the instance name stays with the slot for its next
// object.
void RaceTrack::RemoveObject(RaceObject& object) {
    Client().UnloadSpriteNowInScene(object.instance, 0);
    if (object.label != 0) {
        Client().UnloadSpriteNowInScene(object.label, 0);
        Client().GetNamePool().Free(object.label);
        object.label = 0;
    }
    object.active = false;
}

void RaceTrack::RemoveByName(NameAtom instance) {
    for (int i = 0; i < used_; ++i) {
        // The active test matters because an empty slot still holds its name; a name with no live
        // object does nothing.
        if (objects_[i].active && objects_[i].instance == instance) {
            RemoveObject(objects_[i]);
            return;
        }
    }
}

void RaceTrack::RemoveGnats() {
    for (int i = 0; i < used_; ++i) {
        // Hazards count as gnats here; scenery and lines stay, so finishSlot_ remains valid.
        if (objects_[i].active && objects_[i].IsGnat()) RemoveObject(objects_[i]);
    }
}

void RaceTrack::Clear() {
    for (int i = 0; i < used_; ++i) {
        if (objects_[i].active) RemoveObject(objects_[i]);
    }
    // Resetting the finish slot lets spawning begin again. roundOver_ is not touched and stays for
    // the caller to lift.
    finishSlot_ = -1;
    racing_ = false;
}

int RaceTrack::ActiveCount() const {
    int n = 0;
    for (int i = 0; i < used_; ++i) n += objects_[i].active ? 1 : 0;
    return n;
}

// Takes at most one object, the first match in slot order. The reach is exclusive: 39 pixels away
// is caught, 40 is not. The height limit matters for hazards, since numbered gnats stay at 155 or
// above.
CatchResult RaceTrack::TryCatch(std::int32_t x) {
    if (roundOver_) return CatchResult::kNothing;
    for (int i = 0; i < used_; ++i) {
        RaceObject& object = objects_[i];
        if (!object.active || !object.IsGnat()) continue;
        if (std::abs(object.x - x) >= kCatchReach || object.y >= kCatchBelowY) continue;
        // The number decides, not the kind: a gnat made right for an answer of 5 is wrong once the
        // answer is 7, and an earlier wrong 7 is now right.
        if (object.value == sum_.answer) {
            PostToRace(gn::msgCorrect, 0);
            NewQuestion();
            RemoveObject(object);
            return CatchResult::kRight;
        }
        // Answers are never negative, so a hazard's -1 cannot match above. A caught hazard is
        // reported by the result alone, with no message.
        if (object.value == -1) {
            RemoveObject(object);
            return CatchResult::kHazard;
        }
        RemoveObject(object);
        PostToRace(gn::msgWrong, 0);
        return CatchResult::kWrong;
    }
    return CatchResult::kNothing;
}

void RaceTrack::NewQuestion() {
    if (roundOver_) return;
    std::int32_t a = 0;
    std::int32_t b = 0;
    DrawOperands(settings_, &a, &b);
    // Without a scoring object the questions go on without end.
    if (scoring_ != nullptr && scoring_->IsRoundComplete()) {
        roundOver_ = true;
        PlaceFinishLine();
        return;
    }
    sum_ = BuildSum(settings_, a, b);
    SetSpriteText(gn::TxtSsQues, sum_.text);
    PlayNow(gn::SpSsRuleFrame, names::Flash);
}

void RaceTrack::PlaceFinishLine() {
    // A second call leaves the line already on the track alone.
    if (finishSlot_ >= 0) return;
    // From -200 the line needs 111 ticks at a steady speed of 6 to pass kFinishX: -200 + 666 =
    // 466.
    finishSlot_ = AddObject(gn::SpSsFinishLine, -200, ObjectKind::kLine, 1.0f, -1);
    if (finishSlot_ < 0) {
        // Every slot holds a live object: the gnats make room for the line, which must come.
        RemoveGnats();
        finishSlot_ = AddObject(gn::SpSsFinishLine, -200, ObjectKind::kLine, 1.0f, -1);
    }
    Client().SetVisibleNowInScene(gn::TxtSsQues, false, 0);
    Client().SetVisibleNowInScene(gn::SpSsRuleFrame, false, 0);
    Client().StopSoundInScene(gn::SndSsAmbient, SceneClient::kSendNow);
    PlayNow(gn::SndSsGameSnds, gn::FinishLine);
}

}  // namespace gnat_race
