/*
 * Holds the state that the scene and its games share and wraps their calls to the global scene
 * client. That state is made on first use and kept between visits, so whatever the scene does not
 * reset carries over. A settings row opens its dictionary when constructed and closes it when
 * destroyed, and the reads in between give fallbacks if the opening failed.
 */
#include "arcade/woozerps/woozerps_shared.h"

namespace woozerps {

namespace {

const NameAtom kWoozerpsLog = KoNameGet("Woozerps");

}  // namespace

WoozerpsShared& Shared() {
    static WoozerpsShared shared;
    return shared;
}

void ArmTicker(std::int32_t seconds, NameAtom name) {
    WoozerpsShared& shared = Shared();
    if (!shared.ticker) shared.ticker = std::make_unique<SecondsTicker>();
    shared.ticker->Arm(seconds, name, 0);
}

void DisarmTicker() {
    if (Shared().ticker) Shared().ticker->Disarm();
}

// A disarmed ticker can still exist, so its name counts only while it is armed.
NameAtom ArmedReminder() {
    const SecondsTicker* ticker = Shared().ticker.get();
    return ticker != nullptr && ticker->armed() ? ticker->GetName() : 0;
}

SceneClient& Client() {
    return GlobalSceneClient;
}

void Play(NameAtom sprite, NameAtom fx, std::int32_t delay) {
    GlobalSceneClient.PlayFxInScene(delay, sprite, fx);
}

void SetInteractive(NameAtom sprite, bool interactive) {
    GlobalSceneClient.SetInteractiveNowInScene(sprite, interactive, 0);
}

void NoteSafeSettings(const char* what) {
    GlobalSceneClient.Log(kWoozerpsLog, what);
}

SettingsRow::SettingsRow(NameAtom dictionary, std::int32_t row) : row_(row) {
    // Dictionary 0 is not opened at all, and each later read then gives its fallback.
    open_ = dictionary != 0 && OpenDataDictionary(&dictionary_, dictionary);
}

SettingsRow::~SettingsRow() {
    if (open_) dictionary_.CloseIfOwned();
}

std::int32_t SettingsRow::Long(NameAtom field, std::int32_t fallback) {
    std::int32_t value = fallback;
    // Returns the fallback itself on failure, whatever the failed read left in value.
    if (!open_ || !dictionary_.GetRowLong(field, row_, value)) return fallback;
    return value;
}

NameAtom SettingsRow::Name(NameAtom field) {
    NameAtom value = 0;
    if (!open_ || !dictionary_.GetRowName(field, row_, value) || IsNullName(value)) return 0;
    return value;
}

std::int32_t SettingsRow::Single(NameAtom key, std::int32_t fallback) {
    std::int32_t value = fallback;
    if (!open_ || !dictionary_.GetLong(key, value)) return fallback;
    return value;
}

std::int32_t SettingsRow::RowCount() {
    return open_ ? dictionary_.GetRowCount() : 0;
}

}  // namespace woozerps
