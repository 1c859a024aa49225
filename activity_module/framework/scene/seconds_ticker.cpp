/*
 * Counts seconds ticks and posts msgTimeOut to the module's own port when an armed count meets its
 * target. Arm must come before ticks count. Current and Links().secondsTicker both name the ticker
 * made last.
 */
#include "framework/scene/seconds_ticker.h"

#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "host/host_request.h"
#include "vellum/ferrule/ferrule.h"


namespace {

const NameAtom& kName2 = names::NAME2;

SecondsTicker* Current = nullptr;

}  // namespace

SecondsTicker* TheSecondsTicker() {
    return Current;
}

SecondsTicker::SecondsTicker() {
    GlobalSceneClient.ListenToSecondsTimer(true);
    Current = this;
    Links().secondsTicker = this;
}

SecondsTicker::~SecondsTicker() {
    // When a newer ticker has taken over, returning here keeps the listening that it depends on.
    if (Current != this) return;
    GlobalSceneClient.ListenToSecondsTimer(false);
    Current = nullptr;
    if (Links().secondsTicker == this) Links().secondsTicker = nullptr;
}

void SecondsTicker::Reattach() {
    GlobalSceneClient.ListenToSecondsTimer(true);
}

void SecondsTicker::Arm(std::int32_t seconds, NameAtom name, NameAtom name2) {
    target_ = seconds;
    count_ = 0;
    armed_ = true;
    timeoutName_ = name;
    timeoutName2_ = name2;
}

void SecondsTicker::Reset() {
    count_ = 0;
    armed_ = false;
}

void SecondsTicker::OnTick(EDict* /*tick*/) {
    if (!armed_ || IsPaused()) return;
    ++count_;
    // Compared after counting: Arm with 3 posts on the third unpaused tick, with X = 3, while a
    // target of 0 is already passed at the first.
    if (count_ != target_) return;
    HostRequest(msgTimeOut)
        .Name(hostkey::NAME, timeoutName_)
        .Name(kName2, timeoutName2_)
        .Long(hostkey::X, count_)
        .Post(GlobalSceneClient.GetOwnPort(), 0);
    armed_ = false;
}
