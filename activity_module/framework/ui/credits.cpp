/*
 * Runs a credits show as a chain of delayed messages. Start pauses the game, loads the fixed
 * sprites and posts the first page message to pScene; the owner hands it to OnMessage, which calls
 * NextPage, and that shows one row and posts the message for the next. The chain ends in Stop,
 * reached from the back button, after the last row or when the dictionary cannot be opened. Only
 * the dictionary's name is kept between pages, so each page opens it again.
 */
#include "framework/ui/credits.h"

#include "framework/scene/framework_services.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "host/data_dictionary.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"

const NameAtom msgNextCreditsPage = KoNameGet("msgNextCreditsPage");
const NameAtom msgCreditsStopped = KoNameGet("msgCreditsStopped");

namespace {

namespace hk = hostkey;

const NameAtom kBG = KoNameGet("BG");
const NameAtom kBGSND = KoNameGet("BGSND");
const NameAtom kGOBACK = KoNameGet("GOBACK");
const NameAtom kTXTTITLE = KoNameGet("TXTTITLE");
const NameAtom kTXTNAME = KoNameGet("TXTNAME");
const NameAtom kTITLE = KoNameGet("TITLE");
// These are references because the shared names are defined in other files: a copy made during
// static initialisation could be taken before the original is set.
const NameAtom& kPERSON = names::PERSON;
const NameAtom& kIMAGE = names::IMAGE;
const NameAtom& kDIR = names::DIR;
const NameAtom& kSPEED = hostkey::SPEED;
const NameAtom kMusic = KoNameGet("Music");
const NameAtom kSpCreditsSpot = KoNameGet("SpCreditsSpot");

constexpr std::int32_t kFirstPageDelay = 2000;
constexpr std::int32_t kSlide = 300;
constexpr std::int32_t kSlideSpeed = 800;
constexpr std::int32_t kKeyZ = 90;

// Counts the starts of the credits, so that a page message of an earlier run is known; the module state
// holds it.
std::int32_t& CreditsRun = TheModule.creditsRun;

SceneClient& Client() {
    return GlobalSceneClient;
}

// Stamps the message with the current run, which OnMessage compares on arrival.
void PostPage(std::int32_t delay) {
    HostRequest(msgNextCreditsPage).Long(hk::INDEX, CreditsRun).Post(scenekey::pScene, delay);
}

// The text of a name (the store keeps texts as names); empty for none.
const char* TextOf(NameAtom name) {
    const char* text = name != 0 ? KoNameGetString(name) : nullptr;
    return text != nullptr ? text : "";
}

// Name 0 becomes an empty text, so a row without a title or person clears what the page before it
// showed.
void SetText(NameAtom sprite, NameAtom text) {
    Client().SetTextInScene(sprite, TextOf(text), 0);
}

}  // namespace

// For the picture, "none" is names::null, while the other sprite fields use 0; the checks on
// image_ depend on that.
Credits::Credits() : image_(names::null) {}

void Credits::Start(NameAtom dictionary) {
    dictionary_ = dictionary;
    DataDictionary credits;
    // Stays 0 if the dictionary does not open. The first page message then finds no pages and
    // stops the credits, so the game does not stay paused.
    pageCount_ = 0;
    const bool open = OpenDataDictionary(&credits, dictionary);
    if (open) pageCount_ = credits.GetRowCount();
    // Has to come before PostPage below. If run 4 left a page message behind, it carries 4 and is
    // ignored once this is 5.
    ++CreditsRun;
    showImages_ = false;
    SetPausedNow(true);
    running_ = true;
    // Clears the last run's sprites, so an entry missing from this dictionary is 0 and gets
    // skipped below.
    background_ = music_ = titleText_ = nameText_ = backButton_ = 0;
    if (open) {
        credits.GetName(kBG, background_);
        credits.GetName(kBGSND, music_);
        credits.GetName(kTXTTITLE, titleText_);
        credits.GetName(kTXTNAME, nameText_);
        credits.GetName(kGOBACK, backButton_);
    }
    for (NameAtom sprite : {kSpCreditsSpot, backButton_, background_, titleText_, nameText_}) {
        if (sprite != 0) Client().LoadSpriteNowInScene(sprite);
    }
    if (music_ != 0) {
        Client().LoadSpriteInactiveNowInScene(music_, 0);
        Client().PlayFxInScene(SceneClient::kSendNow, music_, kMusic);
    }
    page_ = 0;
    PostPage(kFirstPageDelay);
}

bool Credits::NextPage() {
    if (!running_) return false;
    // Pages count from 0: with three rows, calls one to three show rows 0 to 2 and the fourth
    // stops, so the last page also keeps its full time.
    if (page_ >= pageCount_) {
        Stop();
        return false;
    }
    DataDictionary credits;
    if (!OpenDataDictionary(&credits, dictionary_)) {
        Stop();
        return false;
    }
    NameAtom title = 0;
    NameAtom person = 0;
    credits.GetRowName(kTITLE, page_, title);
    credits.GetRowName(kPERSON, page_, person);
    SetText(titleText_, title);
    SetText(nameText_, person);
    if (image_ != names::null) Client().UnloadSpriteInScene(image_, 0);
    image_ = names::null;
    credits.GetRowName(kIMAGE, page_, image_);
    // Brings an empty field back to names::null, the one value the checks treat as no picture.
    if (image_ == 0) image_ = names::null;
    NameAtom speed = 0;
    std::int32_t pageTime = 0;
    // SPEED holds the name of another entry, and that entry holds the time. A row saying Slow,
    // with Slow set to 4000, stays for 4000 ms; if either is missing the time is 0.
    if (credits.GetRowName(kSPEED, page_, speed)) credits.GetLong(speed, pageTime);
    PostPage(pageTime);
    if (showImages_ && image_ != names::null) {
        Client().LoadSpriteNowInScene(image_);
        std::int32_t x = 0;
        std::int32_t y = 0;
        Client().GetSpritePositionInScene(image_, &x, &y);
        std::int32_t direction = 0;
        credits.GetRowLong(kDIR, page_, direction);
        // The picture slides 300 along one axis from where it was loaded: at (100, 50), direction
        // 1 ends at (-200, 50). A row without DIR counts as 0.
        switch (direction) {
            case 0:
                y += kSlide;
                break;
            case 1:
                x -= kSlide;
                break;
            case 2:
                y -= kSlide;
                break;
            default:
                x += kSlide;
                break;
        }
        Client().MoveSpriteAtSpeed(image_, x, y, SceneClient::kKeep, kSlideSpeed);
    }
    ++page_;
    return true;
}

// A page message still on its way is not withdrawn: NextPage drops it because running_ is false,
// and after a restart its run number no longer fits.
void Credits::Stop() {
    // Posted with a delay, so the owner hears of the end after the sprites have been unloaded and
    // the pause lifted.
    HostRequest(msgCreditsStopped).Post(scenekey::pScene, 500);
    // The picture switch's click area goes with the rest: left behind, it would catch the hub's clicks.
    for (NameAtom sprite : {kSpCreditsSpot, backButton_, background_, titleText_, nameText_, music_}) {
        if (sprite != 0) Client().UnloadSpriteInScene(sprite, 0);
    }
    if (image_ != names::null) Client().UnloadSpriteInScene(image_, 0);
    image_ = names::null;
    running_ = false;
    SetPaused(false);
}

// Clicks and keys are not checked against running_, so the owner should pass messages on only
// while the credits run.
void Credits::OnMessage(const EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    if (message == msgNextCreditsPage) {
        if (EDictGetLong(msg, hk::INDEX) == CreditsRun) NextPage();
    } else if (message == hostmsg::kClick) {
        const NameAtom sprite = EDictGetName(msg, hk::NAME);
        // The test for 0 matters when the dictionary names no back button: a click without a
        // sprite name would otherwise match it and end the credits.
        if (sprite != 0 && sprite == backButton_) {
            Stop();
        } else if (sprite == kSpCreditsSpot) {
            // Takes effect with the next page; a picture already on screen stays until NextPage
            // unloads it.
            showImages_ = !showImages_;
        }
    } else if (message == hostmsg::kKeyDown && EDictGetLong(msg, hk::KEY) == kKeyZ) {
        showImages_ = !showImages_;
    }
}
