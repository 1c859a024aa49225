#pragma once
// PosterActivity: the poster of the keys the player has earned (scene "Poster"). It shows one picture
// group for each key, in the order the keys were earned: the picture of the activity that earned it and
// three texts beside it, says how many keys there are, prints, and goes back to the hub. Once the player
// holds five keys or more, Back instead clears the keys and goes straight to a new arcade hub; then its
// OnMessage answers true and the hub, which made it, deletes itself.
#include <cstdint>
#include <memory>

#include "framework/scene_client/older_scene_client.h"
#include "personal/hub/personal_activity.h"
#include "wire/edict.h"

class PosterActivity final : public PersonalActivity {
  public:
    // Keys from which Back clears them and opens the arcade hub.
    static constexpr std::int32_t kKeysForTheArcade = 5;

    // Asks the host for the scene and reads the buttons of P_DATA.
    PosterActivity();
    ~PosterActivity() override;

    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // Loads one picture group per key into its slot of LOCATIONS; a key whose activity has no row, or
    // whose slot LOCATIONS does not hold, leaves its slot empty.
    void LayOutKeys();

    bool printing() const { return printing_; }
    std::int32_t idleTicks() const { return idleTicks_; }

  private:
    bool OnClick(const EDict* msg);
    void ShowButtons(bool show);

    std::unique_ptr<older::SceneClient> client_;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    std::int32_t idleTicks_ = 0;
    bool done_ = false;
    bool printing_ = false;
};

// Registers the poster's maker with the personal-space hub under Poster.
void RegisterPoster();
