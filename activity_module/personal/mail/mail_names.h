#pragma once
// The names that the mailbox, the reader and the writer share: the data sets they read, the fields of
// their rows, the sprites and sounds of the scene "Qmail", their effects and the messages the sequence
// player sends back. Each is interned when the module loads.
#include "vellum/ferrule/ferrule.h"

namespace mailname {

extern const NameAtom QM_DATA;
extern const NameAtom QMailWelcome;
extern const NameAtom& dPersonalSpace;
extern const NameAtom& SCENEPORT;
extern const NameAtom& Qmail;

// Fields of the rows.
extern const NameAtom PHRASES;
extern const NameAtom& SOUND;
extern const NameAtom SOUND1;
extern const NameAtom SOUND2;
extern const NameAtom& DICT;
extern const NameAtom& INDEX;
extern const NameAtom RESPONSE;
extern const NameAtom& RANDOM;
extern const NameAtom LETTER;
extern const NameAtom& SPRITE;
extern const NameAtom& LINE;
extern const NameAtom ThankYouDict;
extern const NameAtom ThankYouTitles;
extern const NameAtom LetterTitles;
// The list names that mark a row without a blank, and a sound that is none.
extern const NameAtom& NULL_;
extern const NameAtom USERNAME;
extern const NameAtom& null;

// Sprites and sounds.
extern const NameAtom SndQMailDialog;
extern const NameAtom SndQmailSndFX;
extern const NameAtom SpQmailTextLetter;
extern const NameAtom SpQmailTextChoices;
extern const NameAtom SpQmailChoiceBox;
extern const NameAtom SpPsQmBkgd2;

// Effects and speech cues.
extern const NameAtom& up;
extern const NameAtom& down;
extern const NameAtom disabled;
extern const NameAtom& highlight;
extern const NameAtom open;
extern const NameAtom Word;
extern const NameAtom Write;
extern const NameAtom Read;
extern const NameAtom& Intro;
extern const NameAtom& Idle;
extern const NameAtom& Idle2;
extern const NameAtom& Idle3;
extern const NameAtom NotAllBlanks;
extern const NameAtom LetterSent;
extern const NameAtom Envelope;
extern const NameAtom ClickBlank;
extern const NameAtom ClickText;
extern const NameAtom shortBox;
extern const NameAtom longBox;

// What the sequence player sends back to the message port.
extern const NameAtom msgHighlightSentence;
extern const NameAtom msgDone;

}  // namespace mailname
