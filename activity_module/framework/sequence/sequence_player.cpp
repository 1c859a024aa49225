/*
 * Turns rows or coded steps into a flat list and works through it, one host request per step.
 * Adding expands nested dictionaries at once; starting runs steps until one must wait, and
 * HandleMessage resumes the run when the matching event arrives. The awaited names, the remembered
 * sound and the waiting flags link a step that was executed to the event that lets the next one
 * go. Reaching a step with sprite 0 resets the player, which also marks it as not running.
 * Requests can re-enter the player, so a run checks after each step that it still owns the list.
 */
#include "framework/sequence/sequence_player.h"

#include <cstdio>
#include <string>

#include "framework/scene_client/module_random.h"
#include "host/data_dictionary.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom seqSPRITE = KoNameGet("seqSPRITE");
const NameAtom seqFX = KoNameGet("seqFX");
const NameAtom seqINST = KoNameGet("seqINST");
const NameAtom seqDELAY = KoNameGet("seqDELAY");
const NameAtom seqEND = KoNameGet("seqEND");
const NameAtom INTERRUPT = KoNameGet("INTERRUPT");
// Names serve as message numbers too: this one comes back to the player as the kind of a message
// when a delay is over.
const NameAtom msgResume = KoNameGet("msgResume");
const NameAtom msgStopFidget = KoNameGet("msgStopFidget");
const NameAtom& PM = hostkey::PM;

// The instruction names of seqINST, by opcode; opcode 17 has no name.
const NameAtom kInstructionNames[] = {
    KoNameGet("PLAYFX"),    KoNameGet("MAKEVIS"),    KoNameGet("MAKEINVIS"),
    KoNameGet("SENDMSG"),   KoNameGet("PLAYRAND"),   KoNameGet("PLAYSND"),
    KoNameGet("PLAYDICT"),  KoNameGet("INTERON"),    KoNameGet("INTEROFF"),
    KoNameGet("LOAD"),      KoNameGet("UNLOAD"),     KoNameGet("SETTEMPZ"),
    KoNameGet("RESETZ"),    KoNameGet("MOVE"),       KoNameGet("STOPFIDGET"),
    KoNameGet("DONOTHING"), KoNameGet("PLAYLIPSND"), 0,
    KoNameGet("LOADBG"),    KoNameGet("RELMOVE"),    KoNameGet("PLAYSNDC"),
    KoNameGet("LOADIFNOT"), KoNameGet("STOPALLSND"),
};

constexpr std::int32_t Op(SequenceOp op) {
    return static_cast<std::int32_t>(op);
}

// The longest lip-effect name that a cue makes; a longer base is cut.
constexpr std::size_t kLipNameSize = 64;

}  // namespace

// The position in the name table is the opcode, so the table must keep the order of SequenceOp:
// MOVE stands at index 13 and gives Move. Opcodes from 23 up have no entry and cannot come from a
// dictionary.
SequenceOp SequenceOpFromName(NameAtom instruction) {
    // Needed because entry 17 of the table is 0: without this test a row with no instruction would
    // become UnloadSound.
    if (instruction == 0) return SequenceOp::None;
    for (std::size_t i = 0; i < std::size(kInstructionNames); ++i) {
        if (kInstructionNames[i] == instruction) return static_cast<SequenceOp>(i);
    }
    return SequenceOp::None;
}

bool OpenSequenceDictionary(DataDictionary& dictionary, NameAtom name) {
    if (name == 0) return false;
    if (dictionary.OpenByName(name, false, false)) return true;
    const char* text = KoNameGetString(name);
    if (text == nullptr || *text == '\0') return false;
    const std::string file = std::string(text) + ".dct";
    // The load is sent, not posted, so the host handles it before the second attempt to open. That
    // attempt decides the result; a failed load shows up there.
    HostRequest(hostmsg::kLoad)
        .Text(hostkey::XFILE, file.c_str())
        .Name(hostkey::TYPE, hostkey::DATADICT)
        .Send(hostkey::ResPort);
    return dictionary.OpenByName(name, false, false);
}

SequencePlayer::SequencePlayer() {
    Reset();
}

// Clears the list and the playing state but keeps the port, the saved depths and the lip names. A
// later sequence can therefore still restore a depth, and lip cues still find their sprite after
// the sequence that started the sound has ended.
void SequencePlayer::Reset() {
    // Changed on every reset, so that a Run further up the call stack can tell that its list is
    // gone.
    ++generation_;
    capacity_ = kCapacity;
    currentStep_ = 0;
    stepCount_ = 0;
    waitingForEffect_ = 0;
    waitingForSound_ = 0;
    waitingForDelay_ = 0;
    running_ = 0;
    addWhileRunning_ = 0;
    awaitedSprite_ = 0;
    awaitedEffect_ = 0;
    sound_ = 0;
    soundEffect_ = 0;
    pendingWait_ = 0;
    currentDictionary_ = 0;
    // Every step goes back to sprite 0, which is the end mark. If a list of five steps were
    // followed by one of two, old step 2 would otherwise play after the new ones.
    for (Step& step : steps_) step = Step{};
}

void SequencePlayer::AddStep(std::int32_t wait, NameAtom sprite, NameAtom effect, SequenceOp op,
                             std::int32_t parameter) {
    // Steps added before a start pile up in one list; the first step added during a run drops that
    // run and begins a new list.
    if (running_ != 0 && addWhileRunning_ == 0) Reset();
    Append(wait, sprite, effect, Op(op), parameter, 0);
}

void SequencePlayer::Append(std::int32_t wait, NameAtom sprite, NameAtom effect, std::int32_t opcode,
                            std::int32_t parameter, int depth) {
    // The row that names a dictionary takes no step itself: only its sprite is used, as the
    // dictionary's name, and its wait, effect and parameter are dropped. The rows brought in carry
    // their own waits.
    if (opcode == Op(SequenceOp::PlayDictionary)) {
        AppendDictionary(sprite, depth + 1);
        return;
    }
    if (opcode == Op(SequenceOp::PlayRandom)) {
        AppendRandomRow(sprite, depth + 1);
        return;
    }
    // A full list drops further steps silently. Entry 100 of the array is never written here, so
    // it keeps sprite 0 and ends a list of 100 steps.
    if (stepCount_ >= capacity_) return;
    Step& step = steps_[static_cast<std::size_t>(stepCount_)];
    step.sprite = sprite;
    step.effect = effect;
    step.wait = (pendingWait_ == 1 || pendingWait_ == 2) ? pendingWait_ : wait;
    if (pendingWait_ == 1 || pendingWait_ == 2) pendingWait_ = 0;
    step.opcode = opcode;
    step.parameter = parameter;
    step.loadName = 0;
    ++stepCount_;
}

void SequencePlayer::AppendRow(DataDictionary& dictionary, std::int32_t row, int depth) {
    NameAtom sprite = 0;
    NameAtom effect = 0;
    NameAtom instruction = 0;
    std::int32_t parameter = 0;
    std::int32_t wait = 0;
    dictionary.GetRowName(seqSPRITE, row, sprite);
    dictionary.GetRowName(seqFX, row, effect);
    dictionary.GetRowName(seqINST, row, instruction);
    // A name in seqDELAY (the lip sprite of PLAYLIPSND) reads as its number, as the step keeps it.
    dictionary.GetRowLong(seqDELAY, row, parameter);
    dictionary.GetRowLong(seqEND, row, wait);
    // Rows write "null" in an effect that their instruction does not use. The sprite stays as written:
    // a step's sprite 0 would end the sequence there.
    if (IsNullName(effect)) effect = 0;
    // An unknown instruction becomes None and still takes a step: it sends nothing, but its wait
    // is kept like that of any other step.
    Append(wait, sprite, effect, Op(SequenceOpFromName(instruction)), parameter, depth);
}

void SequencePlayer::AppendDictionary(NameAtom name, int depth) {
    // Top-level dictionaries come in at depth 1 and each nested one adds 1, so eight levels expand
    // and the ninth adds nothing.
    if (depth > kMaxExpansionDepth) return;
    DataDictionary dictionary;
    if (!OpenSequenceDictionary(dictionary, name)) return;
    const std::int32_t rows = dictionary.GetRowCount();
    for (std::int32_t row = 0; row < rows && stepCount_ < capacity_; ++row) AppendRow(dictionary, row, depth);
}

void SequencePlayer::AppendRandomRow(NameAtom name, int depth) {
    if (depth > kMaxExpansionDepth) return;
    DataDictionary dictionary;
    if (!OpenSequenceDictionary(dictionary, name)) return;
    const std::int32_t rows = dictionary.GetRowCount();
    // An empty table must leave here, since the row is found by a remainder: with 3 rows, a random
    // value of 7 picks row 1.
    if (rows <= 0) return;
    // The row is drawn once, while the list is built, and does not change when the step is
    // reached. If it names another dictionary, that one is expanded in turn.
    AppendRow(dictionary, ModuleRandom() % rows, depth);
}

// A dictionary that does not open or has no rows adds no steps; if the list was empty, the start
// then finds the end mark and resets at once, so IsRunning is false on return.
void SequencePlayer::PlayDictionary(NameAtom dictionary, NameAtom port) {
    if (running_ != 0 && addWhileRunning_ == 0) Reset();
    AppendDictionary(dictionary, 1);
    // Set before the start, because Interrupt may be called by a receiver while the first steps
    // run. It must also follow the reset above, which clears it.
    currentDictionary_ = dictionary;
    Start(port);
}

void SequencePlayer::Start(NameAtom port) {
    // Stored before the run, since nearly all requests of the steps go to this port.
    port_ = port;
    running_ = 1;
    Run();
}

// Executes the current step, then looks at the wait of the next one to decide whether to stop. For
// PLAYFX followed by PLAYSND with wait 1, the effect is requested, currentStep_ becomes 1 and the
// run returns; the effect event calls Run again, which plays the sound without testing its wait a
// second time.
void SequencePlayer::Run() {
    for (;;) {
        if (currentStep_ < 0 || currentStep_ >= capacity_ ||
            steps_[static_cast<std::size_t>(currentStep_)].sprite == 0) {
            Reset();
            return;
        }
        // A copy: a request that is sent runs its receiver at once, which may reset or refill the player.
        const Step step = steps_[static_cast<std::size_t>(currentStep_)];
        const std::uint32_t generation = generation_;
        const NameAtom sprite = awaitedSprite_;
        const NameAtom effect = awaitedEffect_;
        Execute(step);
        // A receiver reset the player during the step. The list and currentStep_ now belong to
        // another run or to none, so advancing here would skip a step of the new sequence.
        if (generation != generation_) return;
        // Puts back what the step overwrote. With PLAYFX A, PLAYFX B with wait 3, and then a step
        // with wait 1, that last step waits for A and not for B.
        if (step.wait == static_cast<std::int32_t>(SequenceWait::KeepAwaited)) {
            awaitedSprite_ = sprite;
            awaitedEffect_ = effect;
        }
        ++currentStep_;
        // Tested before the end of the list, so a delay at the end keeps the player running until
        // it is over. The resumed run executes the next step directly, whatever wait that step
        // has.
        if (step.opcode == Op(SequenceOp::DoNothing) && step.parameter > 0) {
            waitingForDelay_ = 1;
            return;
        }
        // The player ends as soon as its last step is issued, not when that effect or sound is
        // over. The reset also forgets the sound, so a later Stop sends no request for it.
        if (currentStep_ >= capacity_ || steps_[static_cast<std::size_t>(currentStep_)].sprite == 0) {
            Reset();
            return;
        }
        const std::int32_t wait = steps_[static_cast<std::size_t>(currentStep_)].wait;
        if (wait == static_cast<std::int32_t>(SequenceWait::Effect)) {
            waitingForEffect_ = 1;
            waitingForSound_ = 0;
            return;
        }
        if (wait == static_cast<std::int32_t>(SequenceWait::Sound)) {
            waitingForSound_ = 1;
            waitingForEffect_ = 0;
            return;
        }
    }
}

void SequencePlayer::PostPlay(const Step& step, bool async) const {
    HostRequest request(hostmsg::kPlay);
    request.Name(hostkey::NAME, step.sprite).Name(hostkey::FX, step.effect);
    if (async) request.Long(hostkey::SOUNDASYNC, 1);
    request.Post(port_, step.parameter);
}

// Sends the host request of one step. For most instructions the parameter is the delay of the
// post; depth changes, relative moves and lip sounds use it as a value instead.
void SequencePlayer::Execute(const Step& step) {
    const std::int32_t delay = step.parameter;
    switch (static_cast<SequenceOp>(step.opcode)) {
        case SequenceOp::PlayFx:
        case SequenceOp::PlayFxAsync: {
            // A following step with wait 1 compares the event with both names. MAKEVIS and LOAD
            // set them as well, while MAKEINVIS and MOVE leave the earlier pair in place.
            awaitedSprite_ = step.sprite;
            awaitedEffect_ = step.effect;
            PostPlay(step, step.opcode == Op(SequenceOp::PlayFxAsync));
            break;
        }
        case SequenceOp::MakeVisible:
            awaitedSprite_ = step.sprite;
            awaitedEffect_ = step.effect;
            HostRequest(hostmsg::kSet)
                .Name(hostkey::NAME, step.sprite)
                .Long(hostkey::VISIBLE, 1)
                .Post(port_, delay);
            break;
        case SequenceOp::MakeInvisible:
            HostRequest(hostmsg::kSet)
                .Name(hostkey::NAME, step.sprite)
                .Long(hostkey::VISIBLE, 0)
                .Post(port_, delay);
            break;
        case SequenceOp::SendMessage:
            // Here the sprite field holds the message to send and the effect field the port that
            // gets it.
            HostRequest(step.sprite).Post(step.effect, delay);
            break;
        case SequenceOp::PlaySound:
        case SequenceOp::PlaySoundAsync: {
            // Only the latest sound is remembered, both for a step with wait 2 and for Stop.
            sound_ = step.sprite;
            soundEffect_ = step.effect;
            PostPlay(step, step.opcode == Op(SequenceOp::PlaySoundAsync));
            break;
        }
        case SequenceOp::InteractiveOn:
            HostRequest(hostmsg::kSet)
                .Name(hostkey::NAME, step.sprite)
                .Long(hostkey::INTERACTIVE, 1)
                .Post(port_, delay);
            break;
        case SequenceOp::InteractiveOff:
            HostRequest(hostmsg::kSet)
                .Name(hostkey::NAME, step.sprite)
                .Long(hostkey::INTERACTIVE, 0)
                .SendAtZero(port_, delay);
            break;
        case SequenceOp::Load:
            awaitedSprite_ = step.sprite;
            awaitedEffect_ = step.effect;
            HostRequest(hostmsg::kLoad).Name(hostkey::SPRITENAME, step.sprite).Post(port_, delay);
            break;
        case SequenceOp::Unload:
            HostRequest(hostmsg::kRemove).Name(hostkey::NAME, step.sprite).Post(port_, delay);
            break;
        case SequenceOp::SetTempDepth:
            SetTempDepth(step.sprite, step.parameter);
            break;
        case SequenceOp::ResetDepth:
            ResetDepth(step.sprite);
            break;
        case SequenceOp::Move:
            HostRequest(hostmsg::kMove)
                .Name(hostkey::NAME, step.sprite)
                .Name(hostkey::LOCATION, step.effect)
                .Post(port_, delay);
            break;
        case SequenceOp::StopFidget:
            HostRequest(msgStopFidget).Send(PM);
            break;
        case SequenceOp::DoNothing:
            // The sprite field is the port that receives the resume message, so it must be one
            // whose messages reach this player. The condition has to match the one in Run, or the
            // player would wait for a message that was never posted.
            if (step.parameter > 0) HostRequest(msgResume).Post(step.sprite, delay);
            break;
        case SequenceOp::PlayLipSound:
            // All sound and lip fields are set before the load is sent, because its receiver runs
            // at once and may already bring events that depend on them. The parameter is the lip
            // sprite's name, so this step has no delay.
            sound_ = step.sprite;
            soundEffect_ = step.effect;
            lipEffectBase_ = step.effect;
            lipSprite_ = static_cast<NameAtom>(step.parameter);
            lipSound_ = step.sprite;
            HostRequest(hostmsg::kLoad).Name(hostkey::NAME, step.sprite).Send(hostkey::AppPort);
            break;
        case SequenceOp::UnloadSound:
            HostRequest(hostmsg::kUnload).Name(hostkey::NAME, step.sprite).Post(hostkey::AppPort, delay);
            lipSound_ = 0;
            break;
        case SequenceOp::LoadBackground:
            HostRequest(hostmsg::kSet).Name(hostkey::BACKGROUND, step.sprite).SendAtZero(port_, delay);
            break;
        case SequenceOp::RelativeMove:
            HostRequest(hostmsg::kMove)
                .Name(hostkey::NAME, step.sprite)
                .Long(hostkey::X, static_cast<std::int32_t>(static_cast<std::uint32_t>(step.effect)))
                .Long(hostkey::Y, step.parameter)
                .Long(hostkey::RMOVE, 1)
                .Post(port_, 0);
            break;
        case SequenceOp::PlaySoundClip:
            sound_ = step.sprite;
            HostRequest(hostmsg::kLoad).Name(hostkey::SPRITENAME, step.sprite).Post(port_, delay);
            HostRequest(hostmsg::kStopSound).Long(hostkey::ALLSOUNDS, 1).Send(port_);
            break;
        case SequenceOp::LoadIfNot: {
            // The query is answered in its own record during the send. A record without X
            // afterwards means that the host has no such sprite, and only then is the load posted.
            HostRequest query(hostmsg::kQuerySprite);
            query.Name(hostkey::NAME, step.sprite).Send(port_);
            if (!EDictHas(&query.record(), hostkey::X))
                HostRequest(hostmsg::kLoad).Name(hostkey::SPRITENAME, step.sprite).Post(port_, delay);
            break;
        }
        case SequenceOp::StopAllSounds:
            HostRequest(hostmsg::kStopSound).Long(hostkey::ALLSOUNDS, 1).Send(port_);
            break;
        case SequenceOp::LoadInactive:
            HostRequest(hostmsg::kLoad)
                .Name(hostkey::SPRITENAME, step.sprite)
                .Long(hostkey::ACTIVE, 0)
                .Post(port_, delay);
            break;
        case SequenceOp::CallRoutine:  // a name stands for no routine: nothing to call
        case SequenceOp::PlayRandom:   // expanded when added
        case SequenceOp::PlayDictionary:
        case SequenceOp::None:
        default:
            break;
    }
}

// Saves the depth the host reports, then moves the sprite: at Z 5, a SETTEMPZ of 90 stores 5 and
// requests 90, and RESETZ requests 5 again. When all ten slots are taken, the sprite is not moved,
// since its old depth could not be restored.
void SequencePlayer::SetTempDepth(NameAtom sprite, std::int32_t depth) {
    HostRequest query(hostmsg::kQuerySprite);
    query.Name(hostkey::NAME, sprite).Send(port_);
    for (DepthSlot& slot : depthSlots_) {
        if (slot.sprite != 0) continue;
        slot.sprite = sprite;
        slot.savedDepth = EDictGetLong(&query.record(), hostkey::Z);
        HostRequest(hostmsg::kMove).Name(hostkey::NAME, sprite).Long(hostkey::Z, depth).Post(port_, 0);
        return;
    }
}

void SequencePlayer::ResetDepth(NameAtom sprite) {
    HostRequest(hostmsg::kQuerySprite).Name(hostkey::NAME, sprite).Send(port_);
    for (DepthSlot& slot : depthSlots_) {
        if (slot.sprite != sprite || sprite == 0) continue;
        HostRequest(hostmsg::kMove)
            .Name(hostkey::NAME, sprite)
            .Long(hostkey::Z, slot.savedDepth)
            .Post(port_, 0);
        // Frees the slot for another sprite; a further reset without a new saved depth then finds
        // nothing to restore.
        slot = DepthSlot{};
        return;
    }
}

void SequencePlayer::PlayLipCue(std::int32_t id) const {
    // Both names come from PLAYLIPSND, so cues that arrive before the first lip sound are ignored.
    if (lipSprite_ == 0 || lipEffectBase_ == 0) return;
    const char* base = KoNameGetString(lipEffectBase_);
    if (base == nullptr) return;
    // The lip effects are named by their base's text and the cue's number ("Lips" and 3: "Lips3").
    char text[kLipNameSize];
    // At most 40 characters of the base, 11 for the number with its sign, and the end mark make
    // 52, which fits the buffer.
    std::snprintf(text, sizeof text, "%.40s%d", base, static_cast<int>(id));
    HostRequest(hostmsg::kPlay)
        .Name(hostkey::NAME, lipSprite_)
        .Name(hostkey::FX, KoNameGet(text))
        .Send(port_);
}

bool SequencePlayer::HandleMessage(const EDict* message) {
    if (message == nullptr) return false;
    const std::uint16_t kind = message->message;
    if (kind == hostmsg::kEffectEvent) {
        if (waitingForEffect_ != 0 && EDictGetName(message, hostkey::NAME) == awaitedSprite_ &&
            EDictGetName(message, hostkey::FX) == awaitedEffect_) {
            // Cleared before the run, because Run may set the same flag again for the next step.
            waitingForEffect_ = 0;
            Run();
        }
    } else if (kind == hostmsg::kFinished) {
        const NameAtom name = EDictGetName(message, hostkey::NAME);
        if (name != 0 && name == lipSound_) lipSound_ = 0;
        const bool isSound = name == sound_ && EDictGetName(message, hostkey::FX) == soundEffect_;
        if (waitingForSound_ != 0) {
            if (isSound) {
                sound_ = 0;
                soundEffect_ = 0;
                waitingForSound_ = 0;
                Run();
            }
        } else if (isSound) {
            // The sound ended while no step was waiting for it; forgetting it keeps Stop from
            // stopping a sound that is already over.
            sound_ = 0;
            soundEffect_ = 0;
        }
    } else if (kind == hostmsg::kCue) {
        PlayLipCue(EDictGetLong(message, hostkey::ID));
    } else if (kind == hostmsg::kLoaded) {
        if (waitForLoad_ != 0 && EDictGetName(message, hostkey::NAME) == waitForLoad_ &&
            EDictGetLong(message, hostkey::AOK) != 0) {
            HostRequest(hostmsg::kPlay).Name(hostkey::SPRITENAME, waitForLoad_).Post(port_, 100);
            waitForLoad_ = 0;
        }
    } else if (kind == msgResume) {
        // The message is not matched to a particular step. It counts only while a delay is
        // pending, so one that arrives after a reset does nothing unless a new delay has begun.
        if (waitingForDelay_ != 0) {
            waitingForDelay_ = 0;
            Run();
        }
    }
    return false;
}

void SequencePlayer::Stop() {
    // Must come before the reset, which clears the sound's name.
    if (sound_ != 0) HostRequest(hostmsg::kStopSound).Name(hostkey::SOUND, sound_).Send(port_);
    Reset();
}

void SequencePlayer::Interrupt() {
    NameAtom next = 0;
    // The follow-up is looked up first, as the reset clears the current dictionary. Without one,
    // or when the dictionary does not open, the player is only reset; no request to stop a sound
    // is sent here.
    if (currentDictionary_ != 0) {
        DataDictionary dictionary;
        if (OpenSequenceDictionary(dictionary, currentDictionary_)) dictionary.GetName(INTERRUPT, next);
    }
    const NameAtom port = port_;
    Reset();
    if (next != 0) PlayDictionary(next, port);
}

void SequencePlayer::UnloadLipSound() {
    // Sent to the application's port, where PLAYLIPSND had the sound loaded, and not to the port
    // of the sequence.
    HostRequest(hostmsg::kUnload).Name(hostkey::NAME, lipSound_).Post(hostkey::AppPort, 0);
    Reset();
}

NameAtom SequencePlayer::QueryEffect(NameAtom sprite) const {
    HostRequest query(hostmsg::kQuerySprite);
    // FX goes out as a number to ask for the effect; the answer is read from the same record once
    // the send returns.
    query.Name(hostkey::NAME, sprite).Long(hostkey::FX, 1).Send(port_);
    return EDictGetName(&query.record(), hostkey::FX);
}
