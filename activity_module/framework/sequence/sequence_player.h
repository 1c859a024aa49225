#pragma once
// SequencePlayer: plays a scripted sequence of at most 100 steps on one port. Each step becomes one host
// request (play an effect or a sound, show, hide, load, unload or move a sprite, change its depth, send
// a message, wait); the player moves on at once, or when the host reports the end of the awaited effect
// or sound, or when its own delay message comes back. Steps come from code (AddStep) or from sequence
// dictionaries: FORMS tables of the host's store with the fields seqSPRITE, seqFX, seqINST, seqDELAY and
// seqEND, one row per step.
//
// The player allocates nothing; it owns no host object. Its owner gives it every message of its scene.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class DataDictionary;

// The instructions of a step. The first 23 are named in sequence dictionaries (seqINST); the numbered
// ones are only reached from code.
enum class SequenceOp : std::int32_t {
    PlayFx = 0,
    MakeVisible = 1,
    MakeInvisible = 2,
    SendMessage = 3,
    PlayRandom = 4,  // expanded when added
    PlaySound = 5,
    PlayDictionary = 6,  // expanded when added
    InteractiveOn = 7,
    InteractiveOff = 8,
    Load = 9,
    Unload = 10,
    SetTempDepth = 11,
    ResetDepth = 12,
    Move = 13,
    StopFidget = 14,
    DoNothing = 15,
    PlayLipSound = 16,
    UnloadSound = 17,
    LoadBackground = 18,
    RelativeMove = 19,
    PlaySoundClip = 20,
    LoadIfNot = 21,
    StopAllSounds = 22,
    CallRoutine = 23,  // names no routine here: does nothing
    LoadInactive = 24,
    PlaySoundAsync = 25,
    PlayFxAsync = 26,
    None = 27,  // an instruction name that is not known
};

// The opcode that an instruction name of seqINST stands for; SequenceOp::None for any other name.
SequenceOp SequenceOpFromName(NameAtom instruction);

// When a step runs, relative to the step before it.
enum class SequenceWait : std::int32_t {
    None = 0,         // at once
    Effect = 1,       // when 30030 reports the awaited sprite with the awaited effect
    Sound = 2,        // when 30033 reports the sound with its effect
    KeepAwaited = 3,  // at once, and the awaited sprite and effect stay as before it
};

class SequencePlayer {
  public:
    static constexpr int kCapacity = 100;
    static constexpr int kDepthSlots = 10;
    // How deep PLAYDICT and PLAYRAND rows may expand into further dictionaries; a dictionary that names
    // itself stops here (or at the step capacity) instead of expanding without end.
    static constexpr int kMaxExpansionDepth = 8;

    struct Step {
        NameAtom sprite = 0;  // 0: the end of the sequence
        NameAtom effect = 0;
        NameAtom loadName = 0;
        std::int32_t wait = -1;
        std::int32_t opcode = 0;
        std::int32_t parameter = 0;
    };

    SequencePlayer();
    SequencePlayer(const SequencePlayer&) = delete;
    SequencePlayer& operator=(const SequencePlayer&) = delete;

    // Appends a step; a running player is reset first. PLAYDICT and PLAYRAND append rows of the
    // dictionary that `sprite` names instead. A step beyond the 100th is dropped.
    void AddStep(std::int32_t wait, NameAtom sprite, NameAtom effect, SequenceOp op, std::int32_t parameter);
    // Appends the dictionary's steps, remembers it and starts on `port`.
    void PlayDictionary(NameAtom dictionary, NameAtom port);
    // Runs the steps on `port` until one must wait.
    void Start(NameAtom port);
    // Advances on the host's events (30030, 30033, 30028, 30060) and msgResume. Returns false.
    bool HandleMessage(const EDict* message);
    // Stops a remembered sound, then resets.
    void Stop();
    // Resets and plays the sequence that the current dictionary names under INTERRUPT, on the same port.
    void Interrupt();
    // Unloads the lip-synchronised sound, then resets.
    void UnloadLipSound();
    // The effect the host reports for a sprite.
    NameAtom QueryEffect(NameAtom sprite) const;

    bool IsRunning() const { return running_ != 0; }
    int stepCount() const { return stepCount_; }
    int currentStep() const { return currentStep_; }
    const Step& step(int index) const { return steps_[static_cast<std::size_t>(index)]; }
    NameAtom port() const { return port_; }
    NameAtom currentDictionary() const { return currentDictionary_; }
    bool waitingForEffect() const { return waitingForEffect_ != 0; }
    bool waitingForSound() const { return waitingForSound_ != 0; }
    bool waitingForDelay() const { return waitingForDelay_ != 0; }
    NameAtom lipSound() const { return lipSound_; }

  private:
    struct DepthSlot {
        NameAtom sprite = 0;
        std::int32_t savedDepth = 0;
    };

    void Reset();
    void Append(std::int32_t wait, NameAtom sprite, NameAtom effect, std::int32_t opcode,
                std::int32_t parameter, int depth);
    void AppendDictionary(NameAtom dictionary, int depth);
    void AppendRandomRow(NameAtom dictionary, int depth);
    void AppendRow(DataDictionary& dictionary, std::int32_t row, int depth);
    void Run();
    void Execute(const Step& step);
    // 30044 {NAME, FX} for a step, with SOUNDASYNC for the asynchronous forms, posted after its parameter.
    void PostPlay(const Step& step, bool async) const;
    void SetTempDepth(NameAtom sprite, std::int32_t depth);
    void ResetDepth(NameAtom sprite);
    void PlayLipCue(std::int32_t id) const;

    NameAtom waitForLoad_ = 0;
    std::array<Step, kCapacity + 1> steps_{};  // one more than the capacity: the end marker after a full list
    std::array<DepthSlot, kDepthSlots> depthSlots_{};
    std::int32_t capacity_ = kCapacity;
    std::int32_t currentStep_ = 0;
    std::int32_t stepCount_ = 0;
    std::uint8_t waitingForEffect_ = 0;
    std::uint8_t waitingForSound_ = 0;
    std::uint8_t waitingForDelay_ = 0;
    std::uint8_t running_ = 0;
    std::int32_t pendingWait_ = 0;
    std::uint8_t addWhileRunning_ = 0;
    NameAtom port_ = 0;
    NameAtom awaitedSprite_ = 0;
    NameAtom awaitedEffect_ = 0;
    NameAtom sound_ = 0;
    NameAtom soundEffect_ = 0;
    NameAtom lipEffectBase_ = 0;
    NameAtom lipSprite_ = 0;
    NameAtom lipSound_ = 0;
    NameAtom currentDictionary_ = 0;
    // Counts resets, so that a run notices when a step's receiver reset the player under it.
    std::uint32_t generation_ = 0;
};

// Opens a sequence dictionary by its name: from the host's store when it is there, else loaded from its
// file (the name's text and ".dct") and kept loaded. Not owned: closing it unloads nothing.
bool OpenSequenceDictionary(DataDictionary& dictionary, NameAtom name);
