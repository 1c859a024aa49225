/*
 * Defines the name atoms shared by the mail code, which looks up rows, sprites and effects and
 * tells messages apart by atom instead of by text. A plain constant interns its own text through
 * KoNameGet; a reference is bound to an atom defined in another set of names. The interning runs
 * during static initialisation, so static initialisers in other source files must not count on
 * these values.
 */
#include "personal/mail/mail_names.h"

#include "framework/scene_client/shared_names.h"
#include "host/data_dictionary.h"
#include "personal/hub/personal_names.h"
#include "wire/host_keywords.h"
#include "wire/ports/file_port_keys.h"
#include "wire/ports/scene_port_keys.h"

namespace mailname {

const NameAtom QM_DATA = KoNameGet("QM_DATA");
const NameAtom QMailWelcome = KoNameGet("QMailWelcome");
const NameAtom& dPersonalSpace = personal_names::dPersonalSpace;
const NameAtom& SCENEPORT = personal_names::SCENEPORT;
const NameAtom& Qmail = personal_names::Qmail;

const NameAtom PHRASES = KoNameGet("PHRASES");
const NameAtom& SOUND = hostkey::SOUND;
const NameAtom SOUND1 = KoNameGet("SOUND1");
const NameAtom SOUND2 = KoNameGet("SOUND2");
// In a letter row this names the choice list of the blank; in a list whose RANDOM is 0, each row
// names a further list.
const NameAtom& DICT = filekey::DICT;
const NameAtom& INDEX = hostkey::INDEX;
// Read in two ways: in a QM_DATA row it names the reply template, in a reply template row it is a
// number from 1 that picks one of the player's choices.
const NameAtom RESPONSE = KoNameGet("RESPONSE");
const NameAtom& RANDOM = names::RANDOM;
const NameAtom LETTER = KoNameGet("LETTER");
const NameAtom& SPRITE = names::SPRITE;
const NameAtom& LINE = scenekey::LINE;
const NameAtom ThankYouDict = KoNameGet("ThankYouDict");
const NameAtom ThankYouTitles = KoNameGet("ThankYouTitles");
const NameAtom LetterTitles = KoNameGet("LetterTitles");
const NameAtom& NULL_ = dictvalue::NULL_;
const NameAtom USERNAME = KoNameGet("USERNAME");
const NameAtom& null = dictvalue::null;

const NameAtom SndQMailDialog = KoNameGet("SndQMailDialog");
const NameAtom SndQmailSndFX = KoNameGet("SndQmailSndFX");
const NameAtom SpQmailTextLetter = KoNameGet("SpQmailTextLetter");
const NameAtom SpQmailTextChoices = KoNameGet("SpQmailTextChoices");
const NameAtom SpQmailChoiceBox = KoNameGet("SpQmailChoiceBox");
const NameAtom SpPsQmBkgd2 = KoNameGet("SpPsQmBkgd2");

const NameAtom& up = hostkey::up;
const NameAtom& down = hostkey::down;
const NameAtom disabled = KoNameGet("disabled");
const NameAtom& highlight = personal_names::highlight;
const NameAtom open = KoNameGet("open");
const NameAtom Word = KoNameGet("Word");
const NameAtom Write = KoNameGet("Write");
const NameAtom Read = KoNameGet("Read");
const NameAtom& Intro = names::Intro;
const NameAtom& Idle = names::Idle;
const NameAtom& Idle2 = names::Idle2;
const NameAtom& Idle3 = names::Idle3;
const NameAtom NotAllBlanks = KoNameGet("NotAllBlanks");
const NameAtom LetterSent = KoNameGet("LetterSent");
const NameAtom Envelope = KoNameGet("Envelope");
const NameAtom ClickBlank = KoNameGet("ClickBlank");
const NameAtom ClickText = KoNameGet("ClickText");
// The words short and long are C++ keywords, so these two constants cannot be called by their
// texts.
const NameAtom shortBox = KoNameGet("short");
const NameAtom longBox = KoNameGet("long");

const NameAtom msgHighlightSentence = KoNameGet("msgHighlightSentence");
const NameAtom msgDone = KoNameGet("msgDone");

}  // namespace mailname
