#pragma once
// What the three games of a Woozerps visit share: the reminder ticker, the replay and play-again
// flags, the problem row that the measuring game started with, whether items take presses, and the
// student's visit count; and the small scene operations that all three use.
#include <cstdint>
#include <memory>

#include "framework/scene/seconds_ticker.h"
#include "framework/scene_client/scene_client.h"
#include "host/data_dictionary.h"

namespace woozerps {

struct WoozerpsShared {
    std::unique_ptr<SecondsTicker> ticker;
    bool replay = false;     // from msgRestartGame on: the instruction waits 5 seconds
    bool playAgain = false;  // the measuring game greets with PlayAgain
    NameAtom problemDict = 0;
    std::int32_t problemRow = 0;
    bool inputOn = false;
    std::int32_t visits = 0;  // VISIT_CNT
};

// The module's one copy.
WoozerpsShared& Shared();

// The ticker armed for `seconds` with the reminder `name` (made when there is none).
void ArmTicker(std::int32_t seconds, NameAtom name);
void DisarmTicker();
// The reminder the ticker holds while armed, else 0.
NameAtom ArmedReminder();

SceneClient& Client();
// Plays `fx` on `sprite`: sent when `delay` is -1, else posted with that delay.
void Play(NameAtom sprite, NameAtom fx, std::int32_t delay = SceneClient::kSendNow);
void SetInteractive(NameAtom sprite, bool interactive);
// A trace note that a problem row's settings were made safe.
void NoteSafeSettings(const char* what);

// One row of a settings dictionary, opened once for all the values read from it (loaded when needed).
class SettingsRow {
  public:
    SettingsRow(NameAtom dictionary, std::int32_t row);
    ~SettingsRow();
    SettingsRow(const SettingsRow&) = delete;
    SettingsRow& operator=(const SettingsRow&) = delete;

    bool open() const { return open_; }
    // `field` of the row; `fallback` when it is missing.
    std::int32_t Long(NameAtom field, std::int32_t fallback);
    // A name of the row; 0 when missing or null.
    NameAtom Name(NameAtom field);
    // A single value of the dictionary itself.
    std::int32_t Single(NameAtom key, std::int32_t fallback);
    std::int32_t RowCount();

  private:
    DataDictionary dictionary_;
    bool open_ = false;
    std::int32_t row_;
};

}  // namespace woozerps
