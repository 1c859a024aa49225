#pragma once
// HotSpriteLayer and FidgetLayer: several sequence players at once for one scene, driven by its data.
// A click on one of the scene's hot sprites (rows {HOTSPRITE, SEQDICT} of the dictionary "<scene>Data")
// plays the sequence that the sprite's chooser names; the fidget layer also starts idle animations at
// random on timer ticks (rows {SEQDICT, PRIORITY} of "<scene>Fidget"). Each sequence plays in one of 50
// slots; a slot whose player has finished is reused or released.
//
// The scene that holds a layer hands it every message of the scene.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/sequence/sequence_player.h"
#include "wire/edict.h"

class HotSpriteLayer : public SequencePlayer {
  public:
    static constexpr int kSlots = 50;

    // The layer's players play on `port`.
    explicit HotSpriteLayer(NameAtom port);

    // Uses the hot-sprite dictionary of the scene named `scene`; with `resetCounters`, every chooser it
    // names starts again at its first row. A name too long for a dictionary name leaves none set.
    void SetScene(NameAtom scene, bool resetCounters);
    // 30030 and 30033 go to every active slot's player; 30035 is a click on a hot sprite.
    void OnMessage(const EDict* message);
    // Chooses a sequence from the chooser and plays it in a free slot; false when none played.
    bool PlaySequence(NameAtom chooser);

    NameAtom dataDictionary() const { return dataDictionary_; }
    bool SlotActive(int slot) const { return slots_[static_cast<std::size_t>(slot)].active != 0; }
    NameAtom SlotSequence(int slot) const { return slots_[static_cast<std::size_t>(slot)].sequence; }
    const SequencePlayer* SlotPlayer(int slot) const { return slots_[static_cast<std::size_t>(slot)].player.get(); }

  protected:
    // Every active slot whose player is not running is freed.
    void ReleaseIdleSlots();
    // Gives the host's effect and sound events to every active slot's player.
    void ForwardEvents(const EDict* message);
    // Whether any active slot plays the chooser.
    bool IsPlaying(NameAtom chooser) const;
    // Plays the sequence dictionary in a slot and notes the chooser; false when every slot is busy.
    bool PlayInSlot(NameAtom sequence, NameAtom chooser);

  private:
    struct Slot {
        std::unique_ptr<SequencePlayer> player;
        std::uint8_t active = 0;
        NameAtom sequence = 0;
    };

    // A slot for a new sequence: an active one whose player has finished, else an inactive one.
    Slot* FindSlot();
    void OnClick(const EDict* message);

    std::array<Slot, kSlots> slots_{};
    NameAtom dataDictionary_ = 0;
};

class FidgetLayer : public HotSpriteLayer {
  public:
    explicit FidgetLayer(NameAtom port);

    // 0 disables the layer; any other scene name enables it with that scene's fidget dictionary.
    void SetScene(NameAtom scene);
    // Only while a fidget dictionary is set: 30030 and 30033 as the hot-sprite layer, 30040 a fidget tick.
    void OnMessage(const EDict* message);

    bool enabled() const { return enabled_ != 0; }
    NameAtom fidgetDictionary() const { return fidgetDictionary_; }
    std::int32_t fidgetRows() const { return fidgetRows_; }

  private:
    void OnTick();

    NameAtom fidgetDictionary_ = 0;
    std::int32_t fidgetRows_ = 0;
    std::uint8_t enabled_ = 0;
};

// The name "<scene><suffix>" ("%sData", "%sFidget") built in bounded space; 0 when the scene has no
// text or the name would not fit.
NameAtom SceneDictionaryName(NameAtom scene, const char* suffix);
