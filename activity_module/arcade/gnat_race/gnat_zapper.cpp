/*
 * Keeps the position, speed and animation of the zapper, its tongue and the two partners, and
 * sends each change to the scene client. Reset must come first, since it stores the settings that
 * ChangeSpeed reads; StartRunning then lets Tick and Shoot take effect. Catches, stings and speed
 * changes do not play an animation themselves: they put it in the single slot pending_, and
 * OnAnimationDone plays it when the current one ends. Moving the zapper moves the tongue with it.
 */
#include "arcade/gnat_race/gnat_zapper.h"

#include "arcade/gnat_race/gnat_race_names.h"
#include "arcade/gnat_race/race_posts.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/ports/key_codes.h"

namespace gnat_race {

namespace {

namespace gn = gnat_names;


SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

// ---- GnatTongue -----------------------------------------------------------------------------------

bool GnatTongue::Shoot() {
    // The tongue stays busy until Reset or SetState makes it idle again, so a second press cannot
    // restart a shot under way.
    if (state_ != State::kIdle) return false;
    state_ = State::kShooting;
    PlayNow(gn::SpSsTongue, names::Out);
    return true;
}

void GnatTongue::Reset() {
    state_ = State::kIdle;
    PlayNow(gn::SpSsTongue, names::Still);
}

void GnatTongue::Follow(std::int32_t x, std::int32_t y) {
    // Catches are measured at the zapper's own x, not at the shifted sprite: with the zapper at
    // 524, 413 the sprite goes to 520, 176 while catchX_ is 524.
    catchX_ = x;
    Client().MoveSpriteForcedInScene(gn::SpSsTongue, x + kOffsetX, y + kOffsetY, SceneClient::kKeep);
}

// ---- GnatZapper -----------------------------------------------------------------------------------

void GnatZapper::Reset(const RaceSettings& settings) {
    settings_ = settings;
    x_ = kHomeX;
    y_ = kHomeY;
    Client().MoveSpriteForcedNowInScene(gn::SpSsGnatZapper, x_, y_, SceneClient::kKeep);
    class_ = SpeedClass::kNormal;
    speed_ = settings.startSpeed;
    accumulator_ = static_cast<float>(settings.startSpeed);
    Client().LoadSpriteInactiveNowInScene(gn::SpSsTongue, 0);
    tongue_.Follow(x_, y_);
    tongue_.SetState(GnatTongue::State::kIdle);
    drift_ = 0;
    running_ = false;
    leftHeld_ = false;
    rightHeld_ = false;
    current_ = 0;
    pending_ = 0;
}

NameAtom GnatZapper::SpeedAnimation() const {
    switch (class_) {
        case SpeedClass::kSlow:
            return gn::Slow;
        case SpeedClass::kFast:
            return gn::Fast;
        case SpeedClass::kNormal:
            break;
    }
    return gn::Normal;
}

void GnatZapper::PlayCurrent() {
    if (current_ != 0) PlayNow(gn::SpSsGnatZapper, current_);
}

void GnatZapper::StartRunning() {
    current_ = SpeedAnimation();
    pending_ = 0;
    PlayCurrent();
    running_ = true;
}

void GnatZapper::MoveTo(std::int32_t x) {
    x_ = x;
    Client().MoveSpriteForcedInScene(gn::SpSsGnatZapper, x_, y_, SceneClient::kKeep);
    tongue_.Follow(x_, y_);
}

void GnatZapper::Tick() {
    // Checked before any movement: a drift of 8 takes x from -196 to -204, and the next tick stops
    // the animation and the drift.
    if (x_ < kGoneX) {
        if (running_) {
            running_ = false;
            PlayNow(gn::SpSsGnatZapper, names::Still);
        }
        // Gone off the screen: the drift ends, so the race ticks no longer move it.
        drift_ = 0;
        return;
    }
    // Drift comes before the held keys and skips their limits, otherwise the zapper would stop at
    // kMinX and never leave the screen.
    if (drift_ != 0) {
        MoveTo(x_ - drift_);
    } else if (leftHeld_) {
        // The step is cut at the edge: from 260 a step of 8 would give 252, so x becomes 255.
        MoveTo(x_ - kLeftStep <= kMinX ? kMinX : x_ - kLeftStep);
    } else if (rightHeld_) {
        MoveTo(x_ + kRightStep >= kMaxX ? kMaxX : x_ + kRightStep);
    }
}

// The fraction stays in the accumulator, so small changes add up: 4.0 plus 0.5 still runs at 4,
// and another 0.5 makes it 5. Because the accumulator is not held at the minimum, a zapper pushed
// far below it must win that back before its speed rises.
void GnatZapper::ChangeSpeed(float delta) {
    accumulator_ += delta;
    speed_ = static_cast<std::int32_t>(accumulator_);
    SpeedClass next;
    if (speed_ <= settings_.minSpeed) {
        speed_ = settings_.minSpeed;
        next = SpeedClass::kSlow;
    } else if (speed_ <= settings_.slowLimit) {
        next = SpeedClass::kSlow;
    } else if (speed_ <= settings_.normalLimit) {
        next = SpeedClass::kNormal;
    } else {
        next = SpeedClass::kFast;
    }
    // Queued only on a change of class, so other speed changes leave a waiting animation in its
    // slot.
    if (next != class_) {
        class_ = next;
        pending_ = SpeedAnimation();
    }
    if (speed_ > settings_.topLimit + 1) speed_ = settings_.topLimit + 1;
}

// The latest arrow wins and clears the other. Repeated presses of a held key change nothing, and
// releasing the newer arrow does not bring the older one back until it is pressed again.
void GnatZapper::PressKey(std::int32_t key) {
    if (key == kLeftKey && !leftHeld_) {
        leftHeld_ = true;
        rightHeld_ = false;
    } else if (key == kRightKey && !rightHeld_) {
        rightHeld_ = true;
        leftHeld_ = false;
    }
}

void GnatZapper::ReleaseKey(std::int32_t key) {
    if (key == kLeftKey) leftHeld_ = false;
    if (key == kRightKey) rightHeld_ = false;
}

bool GnatZapper::Shoot() {
    if (!running_ || drift_ != 0 || !tongueAllowed_) return false;
    return tongue_.Shoot();
}

void GnatZapper::OnAnimationDone() {
    // A queued animation goes first. With none queued, a finished sting or eating animation frees
    // the tongue and gives way to the running one; a running animation is simply played again.
    if (pending_ != 0) {
        current_ = pending_;
        pending_ = 0;
    } else if (current_ == gn::Stung || current_ == gn::SlowEat2 || current_ == gn::NormalEat2 ||
               current_ == gn::FastEat2 || current_ == gn::SlowEat2Bad || current_ == gn::NormalEat2Bad ||
               current_ == gn::FastEat2Bad) {
        tongueAllowed_ = true;
        current_ = SpeedAnimation();
    }
    PlayCurrent();
}

void GnatZapper::OnCatchEaten(CatchResult result) {
    // The tables hold addresses because those are known at compile time, while the names get their
    // values at load. Their order must match SpeedClass, whose number is the index: kFast is 2 and
    // gives FastEat2.
    static constexpr std::array<NameAtom const*, 3> kEat{&gn::SlowEat2, &gn::NormalEat2, &gn::FastEat2};
    static constexpr std::array<NameAtom const*, 3> kEatBad{&gn::SlowEat2Bad, &gn::NormalEat2Bad, &gn::FastEat2Bad};
    const auto index = static_cast<std::size_t>(class_);
    switch (result) {
        case CatchResult::kRight:
        case CatchResult::kHazard:
            tongueAllowed_ = true;
            pending_ = *kEat[index];
            break;
        case CatchResult::kWrong:
            // A wrong catch blocks shooting while its animation is due.
            tongueAllowed_ = false;
            pending_ = *kEatBad[index];
            break;
        case CatchResult::kNothing:
            break;
    }
}

void GnatZapper::OnStung() {
    tongueAllowed_ = false;
    // Replaces whatever was queued, so a sting takes the place of an eating animation that has not
    // started yet.
    pending_ = gn::Stung;
    tongue_.Reset();
}

void GnatZapper::Halt() {
    PlayNow(gn::SpSsGnatZapper, names::Still);
    Client().MoveSpriteForcedNowInScene(gn::SpSsGnatZapper, x_, y_, SceneClient::kKeep);
}

// ---- RacePartners ---------------------------------------------------------------------------------

namespace {

NameAtom PartnerSprite(int index) {
    return index == 0 ? gn::SpSsRacePartner1 : gn::SpSsRacePartner2;
}

}  // namespace

void RacePartners::Load() {
    Client().LoadSpriteNowInScene(gn::SpSsRacePartner1);
    Client().LoadSpriteNowInScene(gn::SpSsRacePartner2);
}

void RacePartners::Reset() {
    position_ = {static_cast<float>(kHomeX1), static_cast<float>(kHomeX2)};
    x_ = {kHomeX1, kHomeX2};
    lastStep_ = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        Client().MoveSpriteForcedNowInScene(PartnerSprite(i), x_[i], kHomeY, SceneClient::kKeep);
        PlayNow(PartnerSprite(i), names::Still);
    }
}

void RacePartners::Run() {
    for (int i = 0; i < 2; ++i) PlayNow(PartnerSprite(i), gn::Normal);
}

// Positions add up as floats so that steps below one pixel are not lost: from 549, two steps of
// -0.5 give 548.5 and then 548.0. An index other than 0 or 1 is ignored, which keeps the arrays in
// bounds.
void RacePartners::Step(int index, float delta) {
    if (index < 0 || index > 1) return;
    lastStep_[index] = delta;
    position_[index] += delta;
    x_[index] = static_cast<std::int32_t>(position_[index]);
    Client().MoveSpriteAtSpeed(PartnerSprite(index), x_[index], kHomeY, SceneClient::kKeep, index == 0 ? 30 : 50,
                               0);
}

void RacePartners::RunOff(std::int32_t speed) {
    for (int i = 0; i < 2; ++i) {
        // position_ serves as the countdown here: from 549 at speed 10, the 75th call brings it to
        // -201 and later calls skip this partner. x_ is left alone, so Place still answers from
        // the last Step.
        if (position_[i] < -200.0f) continue;
        position_[i] -= static_cast<float>(speed);
        Client().MoveSpriteAtSpeed(PartnerSprite(i), -300, kHomeY, SceneClient::kKeep, 300, 0);
    }
}

std::int32_t RacePartners::Place(std::int32_t x) const {
    // The race runs to the left, so a smaller x leads. A tie does not count as ahead: at 549
    // against 549 and 593 the zapper leads one partner and is second.
    const int ahead = (x < x_[0] ? 1 : 0) + (x < x_[1] ? 1 : 0);
    return ahead == 2 ? 1 : ahead == 1 ? 2 : 3;
}

}  // namespace gnat_race
