#pragma once
// RaceTrack: the scrolling world of the Gnat race. It keeps the scenery layers, the start and finish
// lines and the gnats that fly past the zapper in 100 object slots, moves them on every race tick,
// spawns new gnats as the track runs on, makes the sums and judges what the tongue catches. A right or
// wrong catch, a sting and the end of the race are posted to the scene as msgCorrect, msgWrong,
// msgHit and msgRaceOver.
#include <array>
#include <cstdint>

#include "arcade/gnat_race/race_scoring.h"
#include "arcade/gnat_race/race_sums.h"
#include "vellum/ferrule/ferrule.h"

namespace gnat_race {

enum class ObjectKind : std::int32_t {
    kScenery = 0,
    kRightGnat = 1,
    kWrongGnat = 2,
    kHazard = 3,
    kLine = 4,
};

// What the tongue caught.
enum class CatchResult : std::int32_t { kNothing = 0, kRight = 1, kWrong = 2, kHazard = 3 };

struct RaceObject {
    NameAtom sprite = 0;    // the template
    NameAtom instance = 0;  // the slot's own instance name, kept for the slot's life
    NameAtom label = 0;     // the number's text sprite; 0 none
    std::int32_t x = 0;
    std::int32_t y = 0;
    float factor = 1.0f;
    ObjectKind kind = ObjectKind::kScenery;
    bool active = false;
    std::int32_t step = 0;    // hazards: the vertical step
    std::int32_t value = -1;  // the number carried; -1 none
    bool stung = false;
    std::int32_t countdown = 0;  // scenery: ticks until the next redraw

    bool IsGnat() const {
        return kind == ObjectKind::kRightGnat || kind == ObjectKind::kWrongGnat || kind == ObjectKind::kHazard;
    }
};

class RaceTrack {
  public:
    static constexpr int kSlots = 100;
    // Geometry of the track, in pixels.
    static constexpr std::int32_t kEntryX = -30;
    static constexpr std::int32_t kGnatY = 130;
    static constexpr std::int32_t kGnatTopY = 115;
    static constexpr std::int32_t kGnatBottomY = 155;
    static constexpr std::int32_t kGnatLeaveX = 671;
    static constexpr std::int32_t kHazardTopY = 60;
    static constexpr std::int32_t kHazardBottomY = 370;
    static constexpr std::int32_t kStingY = 266;
    static constexpr std::int32_t kStingReach = 30;
    static constexpr std::int32_t kOffScreenX = 960;
    static constexpr std::int32_t kWrap = 1280;
    static constexpr std::int32_t kFinishX = 460;
    static constexpr std::int32_t kStartLineX = 429;
    static constexpr std::int32_t kCatchReach = 40;
    static constexpr std::int32_t kCatchBelowY = 240;
    // A gnat that drifts this far behind the entry is gone for good and its slot is freed.
    static constexpr std::int32_t kLostX = -200;
    // A wrong gnat follows at most this many wrong gnats before a right one comes.
    static constexpr std::int32_t kMaxWrongRun = 4;

    explicit RaceTrack(RaceScoring* scoring);
    ~RaceTrack();
    RaceTrack(const RaceTrack&) = delete;
    RaceTrack& operator=(const RaceTrack&) = delete;

    // The spawn distance of the level, and the spawn state of a new race.
    void SetSpawnDistance(std::int32_t distance) { spawnDistance_ = distance; }
    void ResetSpawns();
    // Scenery, the problem's settings, the first question and the start line.
    void Setup(const SumSettings& settings);
    void Start();
    // One race tick at the zapper's speed; `zapperX` is where hazards sting.
    void Tick(std::int32_t speed, std::int32_t zapperX);
    CatchResult TryCatch(std::int32_t x);
    void NewQuestion();
    void PlaceFinishLine();
    // The slot used; -1 when all 100 slots hold active objects (then nothing is made).
    int AddObject(NameAtom sprite, std::int32_t x, ObjectKind kind, float factor, std::int32_t value);
    void RemoveByName(NameAtom instance);
    void RemoveGnats();
    void Clear();
    void ShowQuestion(bool show);

    bool racing() const { return racing_; }
    bool roundOver() const { return roundOver_; }
    void SetRoundOver(bool over) { roundOver_ = over; }
    std::int32_t distance() const { return distance_; }
    std::int32_t answer() const { return sum_.answer; }
    const char* questionText() const { return sum_.text; }
    const SumSettings& settings() const { return settings_; }
    int slotsInUse() const { return used_; }
    const RaceObject& object(int slot) const { return objects_[slot]; }
    int finishSlot() const { return finishSlot_; }
    int ActiveCount() const;

  private:
    void TickObject(RaceObject& object, std::int32_t s, std::int32_t zapperX);
    void InitObject(RaceObject& object, NameAtom sprite, std::int32_t x, ObjectKind kind, float factor,
                    std::int32_t value);
    void MoveObject(const RaceObject& object);
    void RemoveObject(RaceObject& object);
    void SpawnOrFinish();
    void SpawnRight();
    void SpawnWrong();
    void SpawnHazard();

    RaceScoring* scoring_;
    std::int32_t distance_ = 0;
    bool racing_ = false;
    int finishSlot_ = -1;
    std::array<RaceObject, kSlots> objects_{};
    int used_ = 0;
    SumSettings settings_;
    Sum sum_;
    bool roundOver_ = false;
    // Spawning.
    std::int32_t spawnDistance_ = 100;
    std::int32_t lastSpawn_ = -400;
    ObjectKind lastKind_ = ObjectKind::kScenery;
    std::int32_t wrongRun_ = 0;
    std::int32_t lastWrong_ = -1;
};

}  // namespace gnat_race
