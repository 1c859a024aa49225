/*
 * Moves one clocker through its states, playing a clip from the shared set at each change and
 * showing or hiding its small and big clocks. Setup, Reset and SetTime come before Show, which
 * loads the sprites and sounds under the names they chose. Callers drive the order: ask, stand
 * still, spring, go big, spring back. Digital clocks are text sprites refreshed by ShowSetTime;
 * analog ones are bitmaps painted on request from the angles in the time object. The face index
 * says which pair of texts is current, so it must be set before the texts are written.
 */
#include "arcade/clock/clocker.h"

#include <cstdio>

#include "arcade/clock/clock_face.h"
#include "arcade/clock/clock_names.h"
#include "arcade/clock/clock_shared.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/ports/scene_port_keys.h"

namespace clock_game {

namespace {

namespace cn = clock_names;

// Holds addresses of the names, not their values, so the table can be built before the names are
// set; Setup reads them.
struct ClockerPlace {
    const NameAtom* sprite;
    const NameAtom* name;
    std::int32_t bigX, bigY, smallX, smallY, offsetX, offsetY;
};

// Each row shares one sprite, and the offsets shift it from the clocker at 0, 0: index 1 stands
// 165 right of index 0 and 28 higher. The small centres must stay on their side of y 206, which
// Row uses to tell the rows apart.
const std::array<ClockerPlace, 6> kPlaces{{
    {&cn::SpRsClocker1, &cn::SpRsName1, 181, 177, 175, 103, 0, 0},
    {&cn::SpRsClocker1, &cn::SpRsName2, 347, 150, 341, 76, 165, -28},
    {&cn::SpRsClocker1, &cn::SpRsName3, 514, 175, 508, 101, 333, -3},
    {&cn::SpRsClocker5, &cn::SpRsName4, 134, 362, 139, 369, -169, -6},
    {&cn::SpRsClocker5, &cn::SpRsName5, 305, 368, 310, 376, 0, 0},
    {&cn::SpRsClocker5, &cn::SpRsName6, 481, 363, 486, 370, 178, -5},
}};

SceneClient& Client() {
    return GlobalSceneClient;
}

NameAtom Clip(ClipRole role) {
    // Looked up at every call, so a change of the shared set affects the next clip played.
    return (*Shared().clips)[role];
}

}  // namespace

void Clocker::Setup(std::int32_t index) {
    const ClockerPlace& place = kPlaces[static_cast<std::size_t>(index)];
    sprite = *place.sprite;
    nameSprite = *place.name;
    bigX = place.bigX;
    bigY = place.bigY;
    smallX = place.smallX;
    smallY = place.smallY;
    offsetX = place.offsetX;
    offsetY = place.offsetY;
    // Names are made once and kept by a repeated Setup, so presses and draw requests under them
    // still match.
    if (instance == 0) {
        instance = KoNameGetUnique();
        bigFace = KoNameGetUnique();
        smallFace = KoNameGetUnique();
        for (NameAtom& name : hourText) name = KoNameGetUnique();
        for (NameAtom& name : minuteText) name = KoNameGetUnique();
        for (NameAtom& name : buttons) name = KoNameGetUnique();
    }
    const bool lower = index >= 3;
    textSprites_ = lower ? std::array<NameAtom, 4>{cn::TxtRsSmHourB, cn::TxtRsSmMinB, cn::TxtRsBigHourB, cn::TxtRsBigMinB}
                         : std::array<NameAtom, 4>{cn::TxtRsSmHour, cn::TxtRsSmMin, cn::TxtRsBigHour, cn::TxtRsBigMin};
    state = kDown;
}

void Clocker::Reset() {
    done = false;
    faceShown = false;
    // With no current face, ShowSetTime does nothing and a digital clock has no small texts to
    // hide.
    face = -1;
    wrongCount = 0;
    time.Reset();
}

void Clocker::SetTime(std::int32_t hhmm, std::int32_t offset) {
    char name[32];
    time.SetTime(hhmm, offset, name, sizeof name);
    speech = KoNameGet(name);
}

void Clocker::Show() {
    active = false;
    Client().LoadSpriteNowInScene(sprite, instance);
    Client().MoveSpriteNowInScene(instance, offsetX, offsetY, SceneClient::kKeep);
    // Sounds still at zero are skipped, so the voice and the speech must be chosen before this
    // call.
    for (NameAtom sound : {speech, voice}) {
        if (sound != 0) Client().LoadSpriteInactiveNowInScene(sound, 0);
    }
    Client().LoadSpriteNowInScene(textSprites_[0], hourText[0]);
    Client().LoadSpriteNowInScene(textSprites_[1], minuteText[0]);
    Client().LoadSpriteNowInScene(textSprites_[2], hourText[1]);
    Client().LoadSpriteNowInScene(textSprites_[3], minuteText[1]);
    static const std::array<const NameAtom*, 4> kButtons{&cn::SpRsClockHourBtnUp, &cn::SpRsClockHourBtnDn,
                                                         &cn::SpRsClockMinBtnUp, &cn::SpRsClockMinBtnDn};
    // The order here must match kKinds in PressButton, or a button would change the wrong part of
    // the time.
    for (std::size_t b = 0; b < buttons.size(); ++b) Client().LoadSpriteNowInScene(*kButtons[b], buttons[b]);
}

void Clocker::Ask() {
    state = kUp;
    PlayClip(instance, Clip(kClipUp));
    PlayClip(nameSprite, names::Hilite);
}

void Clocker::Lower() {
    // Tested before the state is overwritten; otherwise the small clock would stay on screen.
    if (state == kStillUp) HideSmallClock();
    state = kDown;
    PlayClip(instance, Clip(kClipDown));
    PlayClip(nameSprite, names::Still);
}

void Clocker::Spring() {
    if (state == kStillUp) HideSmallClock();
    state = kSpring;
    PlayClip(instance, Clip(kClipSpring));
}

void Clocker::SpringBack() {
    // The big clock is taken down only if it was up, so its buttons and face are not left behind.
    if (state == kBig) LeaveBig();
    state = kSpringBack;
    PlayClip(instance, Clip(kClipSpringBack));
}

void Clocker::PlaceTexts(std::int32_t which, std::int32_t x, std::int32_t y) {
    const TextPlaces& p = Shared().places;
    const std::size_t row = Row();
    const bool big = which == 1;
    const std::int32_t hx = big ? p.bigHourX[row] : p.smallHourX[row];
    const std::int32_t hy = big ? p.bigHourY[row] : p.smallHourY[row];
    const std::int32_t mx = big ? p.bigMinuteX[row] : p.smallMinuteX[row];
    const std::int32_t my = big ? p.bigMinuteY[row] : p.smallMinuteY[row];
    const auto w = static_cast<std::size_t>(which);
    // With the default places, index 1's small clock at 341, 76 gets its hour at 311, 66 and its
    // minutes at 343, 66.
    Client().MoveSpriteNowInScene(hourText[w], x + hx, y + hy, SceneClient::kKeep);
    Client().MoveSpriteNowInScene(minuteText[w], x + mx, y + my, SceneClient::kKeep);
    ShowSprite(hourText[w], true);
    ShowSprite(minuteText[w], true);
}

void Clocker::StandStill() {
    state = kStillUp;
    face = 0;
    PlayClip(instance, Clip(kClipStillUp));
    // Must come before the texts or angles are made, or the clock would show the hour from before
    // the adjustment.
    time.AvoidAnswerHour();
    if (digital) {
        ShowSetTime();
        PlaceTexts(0, smallX, smallY);
    } else {
        Client().LoadSpriteNowInScene(cn::SpRsSmNewton, smallFace);
        Client().MoveSpriteNowInScene(smallFace, smallX - 45, smallY - 45, SceneClient::kKeep);
        ShowSprite(smallFace, true);
        time.AnglesFromTime();
        // Set only after the angles are ready, since DrawFace turns requests down until then.
        faceShown = true;
    }
}

// Must run before GoBig changes the face index to 1, because a digital clock hides the texts of
// the current face.
void Clocker::HideSmallClock() {
    if (!digital) {
        ShowSprite(smallFace, false);
        faceShown = false;
        Client().UnloadSpriteNowInScene(smallFace, 0);
    } else if (face >= 0) {
        ShowSprite(hourText[static_cast<std::size_t>(face)], false);
        ShowSprite(minuteText[static_cast<std::size_t>(face)], false);
    }
}

void Clocker::GoBig() {
    state = kBig;
    active = true;
    face = 1;
    PlayClip(instance, Clip(kClipBig));
    MakeInteractive(cn::SpUsHelp, true);
    // Lets the first button press on this big clock arm its own reminder.
    Shared().hintCount = 0;
    if (digital) {
        PlaceTexts(1, bigX, bigY);
        for (NameAtom button : buttons) {
            Client().MoveSpriteNowInScene(button, bigX, bigY, SceneClient::kKeep);
            ShowSprite(button, true);
        }
        ShowSetTime();
        ArmReminder(10, names::Idle2);
    } else {
        Client().LoadSpriteNowInScene(cn::SpRsLgNewton, bigFace);
        Client().MoveSpriteNowInScene(bigFace, bigX - 90, bigY - 90, SceneClient::kKeep);
        ShowSprite(bigFace, true);
        time.AnglesFromTime();
        faceShown = true;
        ArmReminder(10, names::Idle);
    }
}

void Clocker::LeaveBig() {
    Client().StopSoundInScene(cn::SndRsSndFX, SceneClient::kSendNow);
    MakeInteractive(cn::SpRsDoneBtn, false);
    MakeInteractive(cn::SpUsHelp, false);
    // The clocker itself becomes interactive again only after a delay of 1000, while the done and
    // help buttons are turned off at once.
    MakeInteractive(instance, true, 1000);
    if (digital) {
        ShowSprite(hourText[1], false);
        ShowSprite(minuteText[1], false);
        for (NameAtom button : buttons) ShowSprite(button, false);
        DisarmReminder();
    } else {
        ShowSprite(bigFace, false);
        faceShown = false;
        Client().UnloadSpriteNowInScene(bigFace, 0);
    }
}

bool Clocker::PressButton(NameAtom name) {
    static const std::array<ClockButton, 4> kKinds{ClockButton::kHourUp, ClockButton::kHourDown,
                                                   ClockButton::kMinuteUp, ClockButton::kMinuteDown};
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        // Other names fall through to false, which tells the caller that the press was not for
        // this clock.
        if (name != buttons[b]) continue;
        time.Press(kKinds[b]);
        // Only the first press since GoBig replaces the reminder; later presses leave it as it is.
        if (Shared().hintCount < 1) {
            ArmReminder(10, names::Idle3);
            ++Shared().hintCount;
        }
        ShowSetTime();
        return true;
    }
    return false;
}

void Clocker::ShowSetTime() {
    if (face < 0) return;
    const auto f = static_cast<std::size_t>(face);
    std::snprintf(hourShown_[f].data(), hourShown_[f].size(), "%i", static_cast<int>(time.setHour));
    // Minutes are padded to two digits, so 0 reads 00. Each face has its own buffers, which are
    // members and outlive the call.
    std::snprintf(minuteShown_[f].data(), minuteShown_[f].size(), "%.02i", static_cast<int>(time.setMinute));
    Client().SetTextInScene(hourText[f], hourShown_[f].data(), 0);
    Client().SetTextInScene(minuteText[f], minuteShown_[f].data(), 0);
}

void Clocker::DragHands(std::int32_t mouseX, std::int32_t mouseY) {
    Client().SetCursorInScene(names::CURSORGLOVE);
    // Measured from the big clock's centre, so it suits only the big face. The new angles appear
    // at the next draw request.
    time.DragHands(bigX, bigY, mouseX, mouseY);
}

void Clocker::ShowAnswer() {
    time.ShowAnswer();
    // A digital clock needs its texts rewritten, while an analog one is painted from the angles
    // just set.
    if (digital) ShowSetTime();
}

bool Clocker::DrawFace(EDict* msg) {
    if (!faceShown) return false;
    const NameAtom name = EDictGetName(msg, hostkey::NAME);
    if (name != bigFace && name != smallFace) return false;
    HostBitmap* bitmap = BitmapOfRequest(msg, scenekey::Bitmap);
    if (bitmap == nullptr) return false;
    // The qualifier is needed because this method hides the free function of the same name. Both
    // faces use the same angles, and UPDATED is set only once the bitmap has been drawn.
    clock_game::DrawFace(*bitmap, name == bigFace ? kBigFace : kSmallFace, time.minuteAngle, time.hourAngle);
    EDictSetLong(msg, hostkey::UPDATED, 1);
    return true;
}

}  // namespace clock_game
