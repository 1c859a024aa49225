#pragma once
// The vocabulary that the framework and the arcade games share: effect (FX) names, message names and
// the numbered clip arrays from which a game picks one entry. All are interned when the module loads,
// so that handlers compare numbers. Each single name is a variable spelled like its text (case
// matters: Hilite and hilite are two names).
//
// Where one text names both an array and a single name (Anim, Intro, Fidget, Correct, Incorrect), the
// array carries a suffix that says what it holds: AnimFrames, IntroClips, FidgetClips, CorrectClips,
// IncorrectClips.
#include <array>

#include "host/data_dictionary.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/ports/file_port_keys.h"
#include "wire/ports/scene_port_keys.h"

namespace names {

// Numbered arrays, filled at load in this order.
extern const std::array<NameAtom, 4> Music;     // Music1 .. Music4: the fidget clips
extern const std::array<NameAtom, 5> NewLevel;  // NewLevel1 .. NewLevel5
// Anim1 .. Anim13 in slots 0 to 12, Anim15 .. Anim32 in slots 13 to 30 (there is no Anim14), slot 31 = 0.
extern const std::array<NameAtom, 32> AnimFrames;
extern const std::array<NameAtom, 5> IntroClips;       // Intro1 .. Intro5
extern const std::array<NameAtom, 4> GameOver;         // GameOver1 .. GameOver4
extern const std::array<NameAtom, 10> FidgetClips;     // Fidget1 .. Fidget10
extern const std::array<NameAtom, 3> Mastery;          // Mastery1 .. Mastery3
extern const std::array<NameAtom, 3> NoMastery;        // NoMastery1 .. NoMastery3
extern const std::array<NameAtom, 10> CorrectClips;    // Correct1 .. Correct10
extern const std::array<NameAtom, 16> IncorrectClips;  // Incorrect1 .. Incorrect16

// Single names.
extern const NameAtom VISIT_CNT;
extern const NameAtom TxtDebug;
extern const NameAtom Instruct;
extern const NameAtom msgHighScore;
extern const NameAtom msgLevelMastered;
extern const NameAtom msgLoadLevelDlg;
extern const NameAtom msgUnloadLevelDlg;
extern const NameAtom CURSORGLOVE;
inline const NameAtom& STARTTIME = scenekey::STARTTIME;
extern const NameAtom Idle;
extern const NameAtom Idle1;
extern const NameAtom Idle2;
extern const NameAtom Idle3;
extern const NameAtom Idle4;
extern const NameAtom Help;
extern const NameAtom NoMouse;
inline const NameAtom& NOTIFY = scenekey::NOTIFY;
extern const NameAtom DATA;
extern const NameAtom Fidget;
extern const NameAtom msgTimeOut;
extern const NameAtom msgDataSelected;
extern const NameAtom msgFidgetDone;
extern const NameAtom msgFidget;
extern const NameAtom spMouseHand;
extern const NameAtom Out;
extern const NameAtom In;
extern const NameAtom FX1;
extern const NameAtom FX2;
extern const NameAtom WRONG;
// The dictionaries' "no value", which the framework also uses as an effect name.
inline const NameAtom& null = dictvalue::null;
extern const NameAtom Play;
extern const NameAtom Exit;
extern const NameAtom Flash;
extern const NameAtom flash;
extern const NameAtom Snd;
extern const NameAtom Still;
extern const NameAtom Empty;
extern const NameAtom Anim;
extern const NameAtom Anim1;
extern const NameAtom Anim2;
extern const NameAtom Anim3;
extern const NameAtom Anim4;
extern const NameAtom Hilite;
extern const NameAtom hilite;
extern const NameAtom Left;
extern const NameAtom Drag;
extern const NameAtom DragHilite;
extern const NameAtom Cursor;
extern const NameAtom Enable;
inline const NameAtom& up = hostkey::up;
inline const NameAtom& down = hostkey::down;
extern const NameAtom Blank;
extern const NameAtom Correct;
extern const NameAtom Incorrect;
extern const NameAtom Blink;
extern const NameAtom Speak;
extern const NameAtom Still1;
extern const NameAtom Still2;
extern const NameAtom Still3;
extern const NameAtom StillChoice;
extern const NameAtom Appear;
extern const NameAtom Disappear;
extern const NameAtom Intro;
extern const NameAtom PRINT;
extern const NameAtom NAME2;
extern const NameAtom SPRITE;
extern const NameAtom SPRITE1;
extern const NameAtom SPRITE2;
extern const NameAtom XLOC;
extern const NameAtom YLOC;
extern const NameAtom ZDEPTH;
inline const NameAtom& DICT = filekey::DICT;
extern const NameAtom DEPEND;
extern const NameAtom ALTPIECE;
extern const NameAtom TYPE1;
extern const NameAtom X1;
extern const NameAtom Y1;
extern const NameAtom TYPE2;
extern const NameAtom X2;
extern const NameAtom Y2;
extern const NameAtom LARGE;
extern const NameAtom PICK1;
extern const NameAtom PICK2;
extern const NameAtom LINK1;
extern const NameAtom LINK2;
extern const NameAtom IMAGE;
extern const NameAtom DEST;
extern const NameAtom ARROWDIR;
extern const NameAtom NODE;
extern const NameAtom DIR;
extern const NameAtom ALTDIR;
extern const NameAtom WalkLeft;
extern const NameAtom WalkRight;
extern const NameAtom WalkUp;
extern const NameAtom WalkDown;

}  // namespace names

// Names that parts above the framework share, each interned once here: the lowest list that all their
// users reach.
namespace names {
// The init record's keys that the shell and the learning managers both read.
extern const NameAtom PRODUCT;
extern const NameAtom UNIQUEFILENAME;
extern const NameAtom WRITETOFILE;
// The student's global record (cmGlobalRecord) and the key count that the toolbar, the poster and the
// games keep in it.
extern const NameAtom GLOBAL;
extern const NameAtom KEY_COUNT;
// Data keys and values that the framework and activities, or activities of both kinds, read alike;
// RANDOM is a skill's order of problems and the mail's random choice of a letter.
extern const NameAtom COLOR;
extern const NameAtom PERSON;
extern const NameAtom ADD;
extern const NameAtom RANDOM;
extern const NameAtom LAYOUT;
extern const NameAtom STARTSPEED;
extern const NameAtom Pickup;
// The clips, messages and score sprites that several arcade games name; a numbered clip is taken from
// its array (IntroClips, Music, CorrectClips, IncorrectClips).
extern const NameAtom Eat;
extern const NameAtom Encourage1;
extern const NameAtom Encourage2;
extern const NameAtom Feedback4;
extern const NameAtom Feedback5;
extern const NameAtom Hit;
extern const NameAtom Miss;
extern const NameAtom PlayAgain;
extern const NameAtom Reminder;
extern const NameAtom msgRestart;
extern const NameAtom msgRestartGame;
extern const NameAtom BestScore;
extern const NameAtom SpUsHighScore;
extern const NameAtom SpUsScore;
extern const NameAtom TxtCsScore;
extern const NameAtom TxtUsHighScore;
extern const NameAtom TxtUsMyScore;
}  // namespace names
