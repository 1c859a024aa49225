#pragma once
// The framework's links to module objects that are built apart from it: the learning subsystem's
// managers, the toolbar, the level dialog, the help pages, the skills chart, the score client, the
// seconds ticker and the personal space. Each of those objects is registered here by its subsystem's
// registration call, which the start-up makes (framework/shell/subsystems.h); while one is not registered, the shell, the main
// scene, the game-scene base and the framework services leave out what they would ask of it.
#include <cstdint>

#include "wire/edict.h"

// The learning subsystem's start and stop of the student-record manager and the content manager.
class LearningLink {
  public:
    // Starts the record manager with the init record: its port, and *root the student's root record
    // (0 = no records).
    virtual NameAtom StartRecordManager(EDict* init, std::uint32_t* root) = 0;
    virtual void StopRecordManager() = 0;
    // Starts the content manager on the record manager's port, with the init record (which holds its
    // random-rounds setting): its port, and *handle its handle (0 = no content manager).
    virtual NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort, std::uint32_t* handle) = 0;
    virtual void StopContentManager() = 0;

  protected:
    ~LearningLink() = default;
};

// The global toolbar of the game scenes.
class ToolbarLink {
  public:
    // The main scene acts on the toolbar's buttons only while it is shown.
    virtual bool IsShown() const = 0;
    // The level button the toolbar shows now (SpUsLevel0 to SpUsLevel5).
    virtual NameAtom LevelButton() const = 0;
    // The completion dialog's sound sprite; 0 until the dialog has been shown.
    virtual NameAtom DialogSound() const = 0;
    virtual void HideLevelDialog() = 0;
    // A sprite's effect event (30030); the toolbar acts on its trading card.
    virtual void OnSpriteEvent(NameAtom sprite) = 0;
    virtual std::int32_t GetKeyCount() = 0;
    virtual void SetKeyCount(std::int32_t count) = 0;
    // The switch to the maze scene (msgGoToLost).
    virtual void GoToLost() = 0;
    // Shows the new level's button (msgLevelMastered).
    virtual void UpdateLevelSprite() = 0;

  protected:
    ~ToolbarLink() = default;
};

// The global level-choice dialog.
class LevelDialogLink {
  public:
    virtual bool IsOpen() const = 0;
    virtual void Open() = 0;
    // Sees every message that reaches the main scene while it is open.
    virtual void OnMessage(EDict* msg) = 0;

  protected:
    ~LevelDialogLink() = default;
};

// The global help-page viewer.
class HelpPagesLink {
  public:
    virtual bool IsOpen() const = 0;
    virtual void Show(NameAtom dictionary) = 0;
    // Sees every message that reaches the main scene while a page is open.
    virtual void OnMessage(EDict* msg) = 0;

  protected:
    ~HelpPagesLink() = default;
};

// The skills chart that the toolbar's progress button opens; one at a time.
class SkillsChartLink {
  public:
    virtual bool Exists() const = 0;
    virtual void Create(NameAtom contentPort, std::uint32_t contentHandle) = 0;

  protected:
    ~SkillsChartLink() = default;
};

// The global client through which scenes score on the content manager. Its activity is the current
// scene's.
class ScoreClientLink {
  public:
    virtual void ReleaseCurrentProblem() = 0;
    // cmStartScore for the current activity.
    virtual void StartScoring() = 0;
    // cmStopScore.
    virtual void StopScoring() = 0;
    // HELP_DICT of the current problem: the help page's dictionary.
    virtual NameAtom CurrentHelpDictionary() = 0;
    // The current activity's level (0 = none).
    virtual std::int32_t GetLevel() = 0;
    // Sets the current activity's level, and its round unless round is -1.
    virtual void SetLevelRound(std::int32_t level, std::int32_t round) = 0;
    // The last check of an answer mastered the level.
    virtual bool IsLevelMastered() = 0;
    virtual bool AreAllLevelsMastered(NameAtom activity) = 0;
    // Every scored game has all its levels mastered.
    virtual bool AreAllGamesMastered() = 0;
    // Values of the student kept across games, under `key` in the record named `record`.
    virtual std::int32_t GetRecordLong(NameAtom key, NameAtom record) = 0;
    virtual void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) = 0;
    virtual void SetRecordName(NameAtom key, NameAtom value, NameAtom record) = 0;
    virtual NameAtom GetRecordName(NameAtom key, NameAtom record) = 0;

  protected:
    ~ScoreClientLink() = default;
};

// The score client's problems, as the game scenes' problem source takes them.
class ProblemClientLink {
  public:
    // The next problem of the current activity: its settings dictionary (DICT; 0 = none).
    virtual NameAtom GetProblem() = 0;
    // MASTER_IDX and MASTER_DICT of the problem held.
    virtual std::int32_t MasterIndex() = 0;
    virtual NameAtom MasterDictionary() = 0;
    // The current activity's levels and the current level's rounds.
    virtual std::int32_t GetNumLevels() = 0;
    virtual std::int32_t GetNumRounds() = 0;

  protected:
    ~ProblemClientLink() = default;
};

// The seconds ticker that the game-scene base feeds with TimerPortSeconds ticks, while one exists.
class SecondsTickerLink {
  public:
    virtual void OnTick(EDict* tick) = 0;

  protected:
    ~SecondsTickerLink() = default;
};

// The personal space: its hub runs beside the main scene's game scenes, on a port of its own, and at
// most one hub exists at a time.
class PersonalSpaceLink {
  public:
    virtual bool HubExists() const = 0;
    // Makes the hub, replacing any hub there is. start 0 opens the hub scene, which the caller has
    // already asked the host to load ("PersonalSpace"); start 8 opens the poster at once; any other value
    // acts as 0.
    virtual void OpenHub(std::int32_t start) = 0;
    // The cue and cue-finished notifications (30028, 30033) that reach PM_Main, for the hub if one exists.
    virtual void OnNotification(EDict* msg) = 0;

  protected:
    ~PersonalSpaceLink() = default;
};

// The registered objects; null = not made.
struct FrameworkLinks {
    LearningLink* learning = nullptr;
    ToolbarLink* toolbar = nullptr;
    LevelDialogLink* levelDialog = nullptr;
    HelpPagesLink* helpPages = nullptr;
    SkillsChartLink* skillsChart = nullptr;
    ScoreClientLink* scoreClient = nullptr;
    ProblemClientLink* problemClient = nullptr;
    SecondsTickerLink* secondsTicker = nullptr;
    PersonalSpaceLink* personalSpace = nullptr;
};

// The module's one set of links: zero-initialised before any static initialiser runs.
FrameworkLinks& Links();
