#pragma once
// MessageBoardActivity: the personal space's message board (scene "MessageBoard"). The player builds a
// picture message by dragging pieces from a palette of several pages onto a message area: pressing a
// palette piece makes a copy that follows the pointer; a copy dropped inside the area stays, one dropped
// elsewhere or on the trash can goes. A hint button plays spoken hints in turn, and print prints the
// message area alone. The hub makes it, forwards its messages and deletes it once Done().
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "personal/hub/personal_activity.h"
#include "wire/edict.h"

class MessageBoardActivity final : public PersonalActivity {
  public:
    static constexpr std::int32_t kMaxPieces = 170;
    static constexpr std::int32_t kHints = 37;
    // Presses closer together than this (host time) are one press.
    static constexpr std::int32_t kPressGapMs = 200;

    // Reads MB_DATA and asks the host for the scene.
    MessageBoardActivity();
    ~MessageBoardActivity() override;

    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // The palette page's pieces loaded at their places, each marked an original that can be dragged.
    void LoadPage(std::int32_t page);
    void UnloadPage(std::int32_t page);
    // A press on a draggable sprite: a palette piece gives a new copy, a copy on the board is lifted.
    void PickUp(const EDict* msg);
    // Ends the drag of the dragged piece: it stays when let go inside the message area, else it goes.
    void Drop(const EDict* msg);

    bool dragging() const { return dragging_; }
    NameAtom draggedPiece() const { return dragged_; }
    std::int32_t piecesPlaced() const { return piecesPlaced_; }
    std::int32_t hintNumber() const { return hintNumber_; }
    std::int32_t currentPage() const { return currentPage_; }
    std::int32_t pageCount() const { return static_cast<std::int32_t>(pages_.size()); }
    std::int32_t idleTicks() const { return idleTicks_; }
    NameAtom hintSound() const { return hintSound_; }
    bool printing() const { return printing_; }

  private:
    void OnRollOver(const EDict* msg);
    void OnFinished(const EDict* msg);
    void OnPress(const EDict* msg);
    void OnClick(const EDict* msg);
    void OnTick();
    void PlayHint();
    void TurnPage(std::int32_t step);
    // The sprite's private record: the one the host holds for it, else a new one of the board's.
    EDict* DataOf(NameAtom sprite);
    void Mark(NameAtom sprite, bool original);
    bool IsDraggable(NameAtom sprite);
    bool InArea(std::int32_t x, std::int32_t y) const;

    std::unique_ptr<older::SceneClient> client_;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom leftArrow_ = 0;
    NameAtom rightArrow_ = 0;
    NameAtom trashCan_ = 0;
    NameAtom hintButton_ = 0;
    NameAtom hintSound_ = 0;
    NameAtom dragged_ = 0;
    bool done_ = false;
    bool printing_ = false;
    bool dragging_ = false;
    bool overTrash_ = false;
    std::int32_t idleTicks_ = 0;
    std::int32_t currentPage_ = 0;
    std::int32_t hintNumber_ = 1;
    std::int32_t piecesPlaced_ = 0;
    std::array<std::int32_t, 4> area_{};  // left, top, right, bottom, inclusive
    std::vector<NameAtom> pages_;
    std::int32_t mode_ = 0;
    // The private records the board gave its sprites; the host holds only their addresses.
    std::map<NameAtom, std::unique_ptr<EDict>> spriteData_;
};

// Forgets what the boards of this run kept (the last press, the next idle prompt, the first visit), for
// a fresh run of the tests.
void ForgetMessageBoardVisits();

// Registers the board's maker with the personal-space hub under MessageBoard.
void RegisterMessageBoard();
