#pragma once
// Credits: the pages of a credits data dictionary shown one after the other over a background with
// music, until the player presses the back button or the pages run out. The game stays paused while
// they run. The arcade hub owns the one instance and starts it from its quit dialog.
#include <cstdint>

#include "wire/edict.h"

class Credits {
  public:
    Credits();

    // Shows the credits of `dictionary`: the background, the music, the texts; the first page 2 s later.
    void Start(NameAtom dictionary);
    // The next page; false when not running or when the pages ran out (then the credits stop).
    bool NextPage();
    void Stop();
    // The owner's messages while the credits run: page messages of this run, the back button, and the
    // picture switch (a click on SpCreditsSpot or the Z key).
    void OnMessage(const EDict* msg);

    bool running() const { return running_; }
    bool showImages() const { return showImages_; }
    std::int32_t page() const { return page_; }
    std::int32_t pageCount() const { return pageCount_; }

  private:
    bool running_ = false;
    NameAtom background_ = 0;
    NameAtom music_ = 0;
    NameAtom backButton_ = 0;
    NameAtom titleText_ = 0;
    NameAtom nameText_ = 0;
    std::int32_t page_ = 0;
    std::int32_t pageCount_ = 0;
    NameAtom dictionary_ = 0;
    NameAtom image_;
    bool showImages_ = false;
};

extern const NameAtom msgNextCreditsPage;
extern const NameAtom msgCreditsStopped;
