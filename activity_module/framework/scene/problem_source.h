#pragma once
// ProblemSource: the member of every game scene through which the game gets its next problem: from the
// content manager through the score client (content mode, after Start), or from the rows of a data
// dictionary of the module (list mode, after SetList). It also carries a debug data chooser with which
// a tester steps through levels and rounds, or list entries, with the arrow keys; the games open it
// only when their scene's dataChooserEnabled is on, which it is not in this module.
#include <array>
#include <cstdint>

#include "framework/scene_client/shared_names.h"
#include "wire/edict.h"

class ProblemSource {
  public:
    ProblemSource();

    // ---- Content mode -------------------------------------------------------------------------------
    // Problems come from the content manager, and the score client starts scoring.
    void Start();
    void RestartScoring();
    // ---- List mode ----------------------------------------------------------------------------------
    // Problems are the rows (field NAME) of `dictionary`, loaded when needed.
    void SetList(NameAtom dictionary);
    // List mode: the entry at the list index (field NAME); 0 in content mode.
    NameAtom CurrentListItem();
    // List mode: the next entry, back to the first after the last.
    void AdvanceListIndex();

    // Content mode: the next problem's settings dictionary, at the level and round chosen with the
    // chooser when there is one. List mode: the entry in use, or a random entry when none is; 0 when
    // the list is empty or missing.
    NameAtom NextProblem();
    // A setting of the problem: content mode, `field` of the problem's row of its skills dictionary;
    // list mode, `field` of the list entry's row.
    NameAtom GetSetting(NameAtom field);
    std::int32_t GetMasterIdx() const;
    NameAtom GetMasterDict() const;

    bool contentDriven() const { return contentDriven_; }
    NameAtom listName() const { return listName_; }
    std::int32_t listIndex() const { return listIndex_; }
    std::int32_t listCount() const { return listCount_; }
    NameAtom currentItem() const { return currentItem_; }

    // ---- The debug data chooser ---------------------------------------------------------------------
    void ResetChooser();
    // Loads its text sprite txtDataChooser and shows how to use it on txtVersion; opens it at level 1,
    // round 1 (content mode) or at the list index (list mode).
    void OpenChooser();
    bool IsChooserOpen() const { return chooserOpen_; }
    // While it is open it takes the messages: up and down step, Enter selects.
    void OnChooserKey(EDict* msg);
    // Posts msgDataSelected {NAME = the entry} to the module's own port, closes the chooser and says so
    // on txtVersion for 5 seconds.
    void SelectChooserItem();
    // Content mode: |direction| rounds back or on, across levels, wrapping at both ends, shown as
    // "Level: L, Round: R"; list mode: |direction| entries, shown as the entry's text (empty for a row
    // without NAME) over "I of N".
    void StepChooser(std::int32_t direction);
    std::int32_t chooserLevel() const { return chooserLevel_; }
    std::int32_t chooserRound() const { return chooserRound_; }
    const char* chooserText() const { return chooserText_.data(); }

  private:
    NameAtom RowName(std::int32_t row) const;
    void ShowChooser();

    bool chooserOpen_ = false;
    bool contentDriven_ = false;
    NameAtom listName_ = 0;
    NameAtom chooserSprite_ = 0;
    NameAtom currentItem_ = 0;
    std::int32_t listIndex_ = -1;
    std::int32_t listCount_ = 0;
    std::int32_t chooserLevel_ = -1;
    std::int32_t chooserRound_ = -1;
    // The chooser's text, which lives until the host has shown it.
    std::array<char, 320> chooserText_{};
};

inline const NameAtom& msgDataSelected = names::msgDataSelected;
