#include "personal/mail/mail_names.h"

namespace mailname {

const NameAtom QM_DATA = KoNameGet("QM_DATA");
const NameAtom QMailWelcome = KoNameGet("QMailWelcome");
const NameAtom dPersonalSpace = KoNameGet("dPersonalSpace");
const NameAtom SCENEPORT = KoNameGet("SCENEPORT");
const NameAtom Qmail = KoNameGet("Qmail");

const NameAtom PHRASES = KoNameGet("PHRASES");
const NameAtom SOUND = KoNameGet("SOUND");
const NameAtom SOUND1 = KoNameGet("SOUND1");
const NameAtom SOUND2 = KoNameGet("SOUND2");
const NameAtom DICT = KoNameGet("DICT");
const NameAtom INDEX = KoNameGet("INDEX");
const NameAtom RESPONSE = KoNameGet("RESPONSE");
const NameAtom RANDOM = KoNameGet("RANDOM");
const NameAtom LETTER = KoNameGet("LETTER");
const NameAtom SPRITE = KoNameGet("SPRITE");
const NameAtom LINE = KoNameGet("LINE");
const NameAtom ThankYouDict = KoNameGet("ThankYouDict");
const NameAtom ThankYouTitles = KoNameGet("ThankYouTitles");
const NameAtom LetterTitles = KoNameGet("LetterTitles");
const NameAtom NULL_ = KoNameGet("NULL");
const NameAtom USERNAME = KoNameGet("USERNAME");
const NameAtom null = KoNameGet("null");

const NameAtom SndQMailDialog = KoNameGet("SndQMailDialog");
const NameAtom SndQmailSndFX = KoNameGet("SndQmailSndFX");
const NameAtom SpQmailTextLetter = KoNameGet("SpQmailTextLetter");
const NameAtom SpQmailTextChoices = KoNameGet("SpQmailTextChoices");
const NameAtom SpQmailChoiceBox = KoNameGet("SpQmailChoiceBox");
const NameAtom SpPsQmBkgd2 = KoNameGet("SpPsQmBkgd2");

const NameAtom up = KoNameGet("up");
const NameAtom down = KoNameGet("down");
const NameAtom disabled = KoNameGet("disabled");
const NameAtom highlight = KoNameGet("highlight");
const NameAtom open = KoNameGet("open");
const NameAtom Word = KoNameGet("Word");
const NameAtom Write = KoNameGet("Write");
const NameAtom Read = KoNameGet("Read");
const NameAtom Intro = KoNameGet("Intro");
const NameAtom Idle = KoNameGet("Idle");
const NameAtom Idle2 = KoNameGet("Idle2");
const NameAtom Idle3 = KoNameGet("Idle3");
const NameAtom NotAllBlanks = KoNameGet("NotAllBlanks");
const NameAtom LetterSent = KoNameGet("LetterSent");
const NameAtom Envelope = KoNameGet("Envelope");
const NameAtom ClickBlank = KoNameGet("ClickBlank");
const NameAtom ClickText = KoNameGet("ClickText");
const NameAtom shortBox = KoNameGet("short");
const NameAtom longBox = KoNameGet("long");

const NameAtom msgHighlightSentence = KoNameGet("msgHighlightSentence");
const NameAtom msgDone = KoNameGet("msgDone");

}  // namespace mailname
