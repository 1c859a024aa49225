#pragma once
// GameScene: the base of every scene object of the module's own host scenes (the arcade hub, the
// demonstration and intro scenes, the arcade games). One object stands for one host scene, whose name
// is also the scene's port. It owns the scene's delayed messages, the custom cursor sprite and the state
// of the character speech, and its base handler gives every scene the same treatment of pause,
// activation, the Pause key, key clamping, speech cues, the sound matrix and the toolbar's messages.
// A scene class's handler ends by calling GameScene::OnMessage with the same record.
#include <array>
#include <cstdint>

#include "framework/scene/message_scheduler.h"
#include "framework/scene/module_state.h"
#include "framework/scene/problem_source.h"
#include "wire/edict.h"

class GameScene {
  public:
    // Speech modes of Say.
    enum SayMode : std::int32_t {
        kSayOnce = 0,       // never the same clip twice (the memory holds 19 clips, then starts again)
        kSayWhenQuiet = 1,  // only while nobody talks; otherwise dropped
        kSayInterrupt = 2,  // stops whoever talks and plays at once
    };

    // Becomes the active game scene; takes back the pool names lent without an owner; turns the sound matrix
    // off.
    explicit GameScene(NameAtom name);
    virtual ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The base handler; answers true.
    virtual bool OnMessage(EDict* msg);

    // ---- Traits: what the framework asks of a scene class, so that it never tests a scene's name ----
    // The toolbar's back button leaves the scene for the arcade hub (the maze game says no).
    virtual bool AllowsGoBack() const { return true; }
    // The toolbar's help button shows the current problem's help page (Woozerps says no).
    virtual bool AllowsHelp() const { return true; }
    // At its start the scene holds the toolbar's key count to at most four (the maze game, where keys
    // are collected, says no).
    virtual bool UsesKeyRule() const { return true; }
    // The level dialog restarts the scene as a new object of its class for a new level (the games whose
    // play depends on the level say yes); a scene that says no goes on, with its scoring started again.
    virtual bool RestartsForNewLevel() const { return false; }

    NameAtom Name() const { return name_; }
    // The scene's problem supplier; an open data chooser gets every message first.
    ProblemSource& Problems() { return problems_; }
    // The games open the data chooser at their start only when this debug switch is on (it is off in
    // this module).
    bool DataChooserEnabled() const { return dataChooserEnabled_; }
    MessageScheduler& Scheduler() { return scheduler_; }
    const MessageScheduler& Scheduler() const { return scheduler_; }
    bool IsButtonDown() const { return buttonDown_; }

    void SetCursorSprite(NameAtom sprite) { cursorSprite_ = sprite; }
    NameAtom CursorSprite() const { return cursorSprite_; }
    // Posts 30052 {NAME = cursor sprite, VISIBLE = show} to the scene (delay 0).
    void ShowCursorSprite(bool show);
    bool IsCursorShown() const { return cursorShown_; }

    void Say(NameAtom sprite, NameAtom clip, std::uint32_t delay, std::int32_t mode);
    // Plays `clip` on `sprite` after `delay` ms, or, while somebody talks and not forced, keeps it as
    // the one speech that waits.
    void Talk(NameAtom sprite, NameAtom clip, std::uint32_t delay, bool force);
    // The end of a clip (30033): the talker falls quiet and a waiting speech starts 500 ms later; the
    // fidget sprite plays its next clip.
    void OnSoundDone(EDict* msg);

    NameAtom TalkingSprite() const { return talkingSprite_; }
    NameAtom TalkingClip() const { return talkingClip_; }
    NameAtom QueuedTalkSprite() const { return queuedTalkSprite_; }
    NameAtom QueuedTalkClip() const { return queuedTalkClip_; }
    void SetTalkSprites(NameAtom anim, NameAtom voice) {
        talkAnimSprite_ = anim;
        voiceSprite_ = voice;
    }

  private:
    static constexpr int kPlayedOnceSize = 20;
    struct SaidClip {
        NameAtom sprite;
        NameAtom clip;
    };

    void PlaySoundMatrixStep(const EDict* msg);
    bool SaidBefore(NameAtom sprite, NameAtom clip) const;

    NameAtom name_;
    bool buttonDown_ = false;
    ProblemSource problems_;
    bool dataChooserEnabled_;
    bool cursorShown_ = false;
    NameAtom cursorSprite_ = 0;
    NameAtom talkingSprite_ = 0;
    NameAtom talkingClip_ = 0;
    NameAtom talkAnimSprite_ = 0;
    NameAtom voiceSprite_ = 0;
    MessageScheduler scheduler_;
    std::array<SaidClip, kPlayedOnceSize> playedOnce_{};
    std::int32_t playedOnceCount_ = 0;
    NameAtom queuedTalkSprite_ = 0;
    NameAtom queuedTalkClip_ = 0;
};

// Own messages that the base handler acts on.
extern const NameAtom msgSndMatrix;
extern const NameAtom msgGoToLost;
