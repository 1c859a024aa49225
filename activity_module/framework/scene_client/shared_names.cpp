/*
 * Turns the texts that the framework and the games share into NameAtom constants while the module
 * loads. The numbered arrays come first, built by a template that writes a counter behind a prefix
 * and interns the result, with a wrapper for the one series that has a gap; the single names
 * follow, each from its own text. Inserting or moving a definition therefore shifts the interning
 * of what comes after it. The language fixes no such order between units, so a static initialiser
 * elsewhere must not count on these constants being filled yet.
 */
#include "framework/scene_client/shared_names.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace names {

namespace {

// Interns prefix1 .. prefixN (or from `first` on) into an array.
// The number is written with to_chars: these run while the module loads, where a formatted print per
// name costs more than interning it.
template <std::size_t N>
std::array<NameAtom, N> NumberedNames(const char* prefix, int first = 1) {
    // Slot i receives number first + i, so with the default start Music1 is Music[0] and Music4 is
    // Music[3].
    std::array<NameAtom, N> out{};
    char text[32];
    // Twelve bytes are kept back for the number: a 32-bit int takes at most 11 characters with its
    // sign, and the terminator takes one. That leaves 20 for the prefix; a longer one is cut to
    // its first 20 characters instead of overrunning the buffer.
    const std::size_t prefix_length = std::min(std::strlen(prefix), sizeof text - 12);
    // Copied once and without its terminator, since every round writes its digits and a new
    // terminator straight behind the prefix.
    std::memcpy(text, prefix, prefix_length);
    for (std::size_t i = 0; i < N; ++i) {
        // The limit lies one byte before the end of the buffer because to_chars writes no
        // terminator and the next statement needs room for it. With the prefix Fidget and i = 9
        // the digits start at index 6, end points at index 8 and the text reads Fidget10.
        char* const end = std::to_chars(text + prefix_length, text + sizeof text - 1,
                                        first + static_cast<int>(i)).ptr;
        *end = '\0';
        out[i] = KoNameGet(text);
    }
    return out;
}

// Anim1 .. Anim13, then Anim15 .. Anim32; the last slot stays 0.
std::array<NameAtom, 32> AnimFrameNames() {
    // The zero fill matters: 13 and 18 names make 31, one fewer than the slots, so slot 31 is not
    // assigned below.
    std::array<NameAtom, 32> out{};
    const std::array<NameAtom, 13> low = NumberedNames<13>("Anim", 1);
    const std::array<NameAtom, 18> high = NumberedNames<18>("Anim", 15);
    std::size_t slot = 0;
    // One running slot closes the gap in the numbers: Anim13 lands in slot 12 and Anim15 in slot
    // 13. Number n is thus found at index n - 1 up to 13 and at n - 2 from 15 on.
    for (NameAtom name : low) out[slot++] = name;
    for (NameAtom name : high) out[slot++] = name;
    return out;
}

}  // namespace

// Dynamic initialisation within one unit follows the order of definition: this is the interning order.
const std::array<NameAtom, 4> Music = NumberedNames<4>("Music");
const std::array<NameAtom, 5> NewLevel = NumberedNames<5>("NewLevel");
const std::array<NameAtom, 32> AnimFrames = AnimFrameNames();
const std::array<NameAtom, 5> IntroClips = NumberedNames<5>("Intro");
const std::array<NameAtom, 4> GameOver = NumberedNames<4>("GameOver");
const std::array<NameAtom, 10> FidgetClips = NumberedNames<10>("Fidget");
const std::array<NameAtom, 3> Mastery = NumberedNames<3>("Mastery");
const std::array<NameAtom, 3> NoMastery = NumberedNames<3>("NoMastery");
const std::array<NameAtom, 10> CorrectClips = NumberedNames<10>("Correct");
const std::array<NameAtom, 16> IncorrectClips = NumberedNames<16>("Incorrect");

// A const at namespace scope is private to its unit by default; the extern declaration in the
// included header is what makes these visible to others. A new name needs both the declaration
// there and a definition here.
const NameAtom VISIT_CNT = KoNameGet("VISIT_CNT");
const NameAtom TxtDebug = KoNameGet("TxtDebug");
const NameAtom Instruct = KoNameGet("Instruct");
const NameAtom msgHighScore = KoNameGet("msgHighScore");
const NameAtom msgLevelMastered = KoNameGet("msgLevelMastered");
const NameAtom msgLoadLevelDlg = KoNameGet("msgLoadLevelDlg");
const NameAtom msgUnloadLevelDlg = KoNameGet("msgUnloadLevelDlg");
const NameAtom CURSORGLOVE = KoNameGet("CURSORGLOVE");
// STARTTIME, NOTIFY, null, up, down and DICT have no definition in this list: the header declares
// them as references to atoms of other lists, and defining one here as well would not compile.
const NameAtom Idle = KoNameGet("Idle");
const NameAtom Idle1 = KoNameGet("Idle1");
const NameAtom Idle2 = KoNameGet("Idle2");
const NameAtom Idle3 = KoNameGet("Idle3");
const NameAtom Idle4 = KoNameGet("Idle4");
const NameAtom Help = KoNameGet("Help");
const NameAtom NoMouse = KoNameGet("NoMouse");
const NameAtom DATA = KoNameGet("DATA");
const NameAtom Fidget = KoNameGet("Fidget");
const NameAtom msgTimeOut = KoNameGet("msgTimeOut");
const NameAtom msgDataSelected = KoNameGet("msgDataSelected");
const NameAtom msgFidgetDone = KoNameGet("msgFidgetDone");
const NameAtom msgFidget = KoNameGet("msgFidget");
const NameAtom spMouseHand = KoNameGet("spMouseHand");
const NameAtom Out = KoNameGet("Out");
const NameAtom In = KoNameGet("In");
const NameAtom FX1 = KoNameGet("FX1");
const NameAtom FX2 = KoNameGet("FX2");
const NameAtom WRONG = KoNameGet("WRONG");
const NameAtom Play = KoNameGet("Play");
const NameAtom Exit = KoNameGet("Exit");
const NameAtom Flash = KoNameGet("Flash");
const NameAtom flash = KoNameGet("flash");
const NameAtom Snd = KoNameGet("Snd");
const NameAtom Still = KoNameGet("Still");
const NameAtom Empty = KoNameGet("Empty");
const NameAtom Anim = KoNameGet("Anim");
// Anim1 to Anim4 repeat texts that AnimFrames has already interned, so they equal its slots 0 to 3
// and a handler may compare with either.
const NameAtom Anim1 = KoNameGet("Anim1");
const NameAtom Anim2 = KoNameGet("Anim2");
const NameAtom Anim3 = KoNameGet("Anim3");
const NameAtom Anim4 = KoNameGet("Anim4");
const NameAtom Hilite = KoNameGet("Hilite");
const NameAtom hilite = KoNameGet("hilite");
const NameAtom Left = KoNameGet("Left");
const NameAtom Drag = KoNameGet("Drag");
const NameAtom DragHilite = KoNameGet("DragHilite");
const NameAtom Cursor = KoNameGet("Cursor");
const NameAtom Enable = KoNameGet("Enable");
const NameAtom Blank = KoNameGet("Blank");
const NameAtom Correct = KoNameGet("Correct");
const NameAtom Incorrect = KoNameGet("Incorrect");
const NameAtom Blink = KoNameGet("Blink");
const NameAtom Speak = KoNameGet("Speak");
const NameAtom Still1 = KoNameGet("Still1");
const NameAtom Still2 = KoNameGet("Still2");
const NameAtom Still3 = KoNameGet("Still3");
const NameAtom StillChoice = KoNameGet("StillChoice");
const NameAtom Appear = KoNameGet("Appear");
const NameAtom Disappear = KoNameGet("Disappear");
const NameAtom Intro = KoNameGet("Intro");
const NameAtom PRINT = KoNameGet("PRINT");
const NameAtom NAME2 = KoNameGet("NAME2");
const NameAtom SPRITE = KoNameGet("SPRITE");
const NameAtom SPRITE1 = KoNameGet("SPRITE1");
const NameAtom SPRITE2 = KoNameGet("SPRITE2");
const NameAtom XLOC = KoNameGet("XLOC");
const NameAtom YLOC = KoNameGet("YLOC");
const NameAtom ZDEPTH = KoNameGet("ZDEPTH");
const NameAtom DEPEND = KoNameGet("DEPEND");
const NameAtom ALTPIECE = KoNameGet("ALTPIECE");
const NameAtom TYPE1 = KoNameGet("TYPE1");
const NameAtom X1 = KoNameGet("X1");
const NameAtom Y1 = KoNameGet("Y1");
const NameAtom TYPE2 = KoNameGet("TYPE2");
const NameAtom X2 = KoNameGet("X2");
const NameAtom Y2 = KoNameGet("Y2");
const NameAtom LARGE = KoNameGet("LARGE");
const NameAtom PICK1 = KoNameGet("PICK1");
const NameAtom PICK2 = KoNameGet("PICK2");
const NameAtom LINK1 = KoNameGet("LINK1");
const NameAtom LINK2 = KoNameGet("LINK2");
const NameAtom IMAGE = KoNameGet("IMAGE");
const NameAtom DEST = KoNameGet("DEST");
const NameAtom ARROWDIR = KoNameGet("ARROWDIR");
const NameAtom NODE = KoNameGet("NODE");
const NameAtom DIR = KoNameGet("DIR");
const NameAtom ALTDIR = KoNameGet("ALTDIR");
const NameAtom WalkLeft = KoNameGet("WalkLeft");
const NameAtom WalkRight = KoNameGet("WalkRight");
const NameAtom WalkUp = KoNameGet("WalkUp");
const NameAtom WalkDown = KoNameGet("WalkDown");

}  // namespace names

namespace names {

const NameAtom PRODUCT = KoNameGet("PRODUCT");
const NameAtom UNIQUEFILENAME = KoNameGet("UNIQUEFILENAME");
const NameAtom WRITETOFILE = KoNameGet("WRITETOFILE");
const NameAtom GLOBAL = KoNameGet("GLOBAL");
const NameAtom KEY_COUNT = KoNameGet("KEY_COUNT");
const NameAtom COLOR = KoNameGet("COLOR");
const NameAtom PERSON = KoNameGet("PERSON");
const NameAtom ADD = KoNameGet("ADD");
const NameAtom RANDOM = KoNameGet("RANDOM");
const NameAtom LAYOUT = KoNameGet("LAYOUT");
const NameAtom STARTSPEED = KoNameGet("STARTSPEED");
const NameAtom Pickup = KoNameGet("Pickup");
const NameAtom Eat = KoNameGet("Eat");
const NameAtom Encourage1 = KoNameGet("Encourage1");
const NameAtom Encourage2 = KoNameGet("Encourage2");
const NameAtom Feedback4 = KoNameGet("Feedback4");
const NameAtom Feedback5 = KoNameGet("Feedback5");
const NameAtom Hit = KoNameGet("Hit");
const NameAtom Miss = KoNameGet("Miss");
const NameAtom PlayAgain = KoNameGet("PlayAgain");
const NameAtom Reminder = KoNameGet("Reminder");
const NameAtom msgRestart = KoNameGet("msgRestart");
const NameAtom msgRestartGame = KoNameGet("msgRestartGame");
const NameAtom BestScore = KoNameGet("BestScore");
const NameAtom SpUsHighScore = KoNameGet("SpUsHighScore");
const NameAtom SpUsScore = KoNameGet("SpUsScore");
const NameAtom TxtCsScore = KoNameGet("TxtCsScore");
const NameAtom TxtUsHighScore = KoNameGet("TxtUsHighScore");
const NameAtom TxtUsMyScore = KoNameGet("TxtUsMyScore");

}  // namespace names
