#pragma once
// Resource ids of the generated artwork and where each lives in the embedded resources.

namespace pairlane::art {

constexpr int kAppIcon = 128;
constexpr int kFirstTitleLetter = 158;  // 158-161 the first word, 162-165 the second
constexpr int kTitleLetterCount = 8;
constexpr int kFirstPicture = 5000;  // 5000-5057
constexpr int kPictureCount = 58;
constexpr int kFirstSmallIcon = 6000;  // 6000-6017 exist; the animation asks for up to 6023
constexpr int kSmallIconCount = 18;
constexpr int kSmallIconSlots = 24;

constexpr int kCursorFaceDown = 175;
constexpr int kCursorFaceUp = 176;
constexpr int kCursorHint = 178;

struct CursorSpec {
    int id;
    int hotX;
    int hotY;
};
// Cursors are 32 x 32 with these hot spots.
constexpr CursorSpec kCursors[] = {
    {kCursorFaceDown, 10, 2},
    {kCursorFaceUp, 10, 2},
    {kCursorHint, 16, 3},
};

// Resource paths: ":/pairlane/icon/<id>.png", ":/pairlane/cursor/<id>.png", ":/pairlane/wave/<id>.wav".
constexpr const char* kResourceRoot = ":/pairlane";

}  // namespace pairlane::art
