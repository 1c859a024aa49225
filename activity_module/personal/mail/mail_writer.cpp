/*
 * Lets the player fill the blanks of a letter template, hear and print the result, and send it.
 * The constructor turns template rows into segments; a click on a blank opens its choice list,
 * Choose stores the chosen row, and Render rebuilds the text and works out whether the letter is
 * complete. That result, allFilled_, controls speaking and sending. Send stores list names and row
 * numbers, not text, in a QmailMailItem, from which the reader later composes the reply. OnMessage
 * drives all this and tells its caller when the letter is closed.
 */
#include "personal/hub/personal_activity.h"
#include "personal/mail/mail_writer.h"

#include <algorithm>

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "learning/score_client.h"
#include "personal/hub/personal_space_hub.h"
#include "personal/mail/mail_data.h"
#include "personal/mail/mail_names.h"
#include "personal/mail/mail_reader.h"
#include "personal/mail/mailbox.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {
namespace mn = mailname;
namespace hk = hostkey;

constexpr std::size_t kPhraseLength = 31;
// A list of 5 phrases gets the short box, one of 6 the long box.
constexpr std::int32_t kShortListRows = 6;
constexpr std::int32_t kChoiceWordDelay = 100;
constexpr std::int32_t kReadWordDelay = 200;
constexpr std::int32_t kDoneDelay = 1000;
// The text lies inside the box: a click at (100, 80) puts the box there and the phrases at (107,
// 86).
constexpr std::int32_t kChoicesOffsetX = 7;
constexpr std::int32_t kChoicesOffsetY = 6;

// Kept outside the writer so that it outlasts a single letter: the first writer made clears it,
// and later ones stay silent until SetWriterIntroDue sets it again.
bool introDue = true;

}  // namespace

bool WriterIntroDue() {
    return introDue;
}

void SetWriterIntroDue(bool due) {
    introDue = due;
}

// Counts spaces, which gives the words beyond the first: "my best friend" gives 2, a single word
// or an empty text 0.
std::int32_t ExtraWords(const std::string& phrase) {
    return static_cast<std::int32_t>(std::count(phrase.begin(), phrase.end(), ' '));
}

// Forces a chosen row into the range of addressees, 0 to 3, so that a list with more rows cannot
// give a number outside it: row 5 becomes 3.
std::int32_t AddresseeOfRow(std::int32_t row) {
    return std::clamp<std::int32_t>(row, 0, kAddressees - 1);
}

// USERNAME does not make a blank to fill, because Render adds the player's name itself at the end
// of the letter.
bool QmailSegment::HasBlank() const {
    return !IsNoMailName(choiceList) && choiceList != mailname::USERNAME;
}

QmailWriter::QmailWriter(std::int32_t templateIndex, QmailMailbox& mailbox)
    : mailbox_(mailbox), templateIndex_(templateIndex) {
    const NameAtom letter = MailRowName(mn::QM_DATA, mn::LETTER, templateIndex);
    older::SceneClient& client = mailbox.client();
    // The clamp keeps the rows within segments_. Send copies one slot per segment into the item,
    // so kMaxSegments must not exceed QmailMailItem::kResponses.
    const std::int32_t rows = std::clamp(MailRows(letter), 0, kMaxSegments);
    for (std::int32_t row = 0; row < rows; ++row) {
        auto segment = std::make_unique<QmailSegment>();
        segment->fixedText = MailPhrase(letter, row);
        segment->choiceList = MailRowName(letter, mn::DICT, row);
        segment->blankIndex = MailRowInt(letter, mn::INDEX, row);
        segment->sound1 = MailRowName(letter, mn::SOUND1, row);
        segment->sound2 = MailRowName(letter, mn::SOUND2, row);
        if (segment->HasBlank()) {
            segment->blankText = kOpenBlank;
        } else {
            // Index 0 marks a row without a blank: Render does not colour it, and OnLetterClick
            // passes over it. The null sound makes ReadAloud leave out the chosen phrase.
            segment->blankIndex = 0;
            segment->chosenSound = mn::null;
        }
        segments_[static_cast<std::size_t>(row)] = std::move(segment);
    }
    segmentCount_ = rows;
    if (introDue) {
        introDue = false;
        client.PlayFxInScene(0, mn::SndQMailDialog, mn::Intro);
    }
}

void QmailWriter::Show() {
    older::SceneClient& client = mailbox_.client();
    client.SetVisibleNowInScene(mn::SpQmailTextLetter, true, 0);
    // Must come before ShowButtons, which puts the button into its disabled look while blanks are
    // open; the other order would leave an unfinished letter with a raised button.
    client.PlayFxInScene(0, mailbox_.sprites().speak, mn::up);
    ShowButtons();
    Render();
}

void QmailWriter::ShowButtons() {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    for (const NameAtom sprite : {mn::SpPsQmBkgd2, sprites.back, sprites.print, sprites.speak, sprites.send})
        client.SetVisibleNowInScene(sprite, true, 0);
    client.SetInteractiveNow(client.GetScenePort(), sprites.speak, allFilled_ != 0);
    client.SetInteractiveNow(client.GetScenePort(), sprites.send, allFilled_ != 0);
    if (allFilled_ == 0) client.PlayFxInScene(0, sprites.speak, mn::disabled);
}

void QmailWriter::HideButtons(bool forPrinting) {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    for (const NameAtom sprite : {sprites.back, sprites.speak, sprites.print, sprites.send})
        client.SetVisibleNowInScene(sprite, false, 0);
    if (!forPrinting) client.SetVisibleNowInScene(mn::SpPsQmBkgd2, false, 0);
}

// Rebuilds the whole letter from its segments, so it must run after each change to one. Setting
// the text anew also drops sentence colours left from reading, after which the blanks are coloured
// again. It raises and enables the speak and send buttons once no blank is open, but does not
// disable them; ShowButtons does that.
void QmailWriter::Render() {
    older::SceneClient& client = mailbox_.client();
    letterText_.clear();
    bool filled = true;
    for (int i = 0; i < segmentCount_; ++i) {
        const QmailSegment& s = *segments_[static_cast<std::size_t>(i)];
        letterText_ += s.fixedText;
        letterText_ += s.blankText;
        renderedBlanks_[static_cast<std::size_t>(i)] = s.blankIndex;
        if (s.blankText == kOpenBlank) filled = false;
    }
    const char* name = GlobalScoreClient.GetUserName();
    letterText_ += name == nullptr ? "" : name;
    allFilled_ = filled ? 1 : 0;
    client.SetTextInScene(mn::SpQmailTextLetter, letterText_.c_str(), 0);
    // A template's INDEX counts each blank as one word, so longer phrases push later blanks along.
    // With "my best friend" at index 4, words 4 to 6 are coloured and shift becomes 2; a blank
    // with index 9 is then found at 11.
    std::int32_t shift = 0;
    for (int i = 0; i < segmentCount_; ++i) {
        const QmailSegment& s = *segments_[static_cast<std::size_t>(i)];
        if (s.blankIndex == 0) continue;
        for (std::int32_t e = s.blankIndex + shift; e <= s.blankIndex + shift + s.extraWords; ++e)
            client.ColorTextAtIndexInScene(mn::SpQmailTextLetter, e, 0, 255, 0, 0);
        shift += s.extraWords;
    }
    if (filled) {
        const MailSprites& sprites = mailbox_.sprites();
        // Stage 4 selects the prompt to hear or send the letter, and its waiting time starts from
        // zero.
        promptStage_ = 4;
        idleTicks_ = 0;
        client.SetInteractiveNow(client.GetScenePort(), sprites.speak, true);
        client.PlayFxInScene(0, sprites.speak, mn::up);
        client.SetInteractiveNow(client.GetScenePort(), sprites.send, true);
    }
}

// Finds the clicked blank with the same shift as Render, so what is coloured is what can be
// clicked. If the blank at index 4 holds three words, a click on 4, 5 or 6 opens it. The early
// return relies on the rows' INDEX values rising.
void QmailWriter::OnLetterClick(const EDict* msg) {
    const std::int32_t index = EDictGetLong(msg, mn::INDEX);
    if (index <= 0 || mailbox_.readingAloud) return;
    std::int32_t shift = 0;
    for (int i = 0; i < segmentCount_; ++i) {
        const QmailSegment& s = *segments_[static_cast<std::size_t>(i)];
        // A row without a blank holds no place to click.
        if (!s.HasBlank() || s.blankIndex == 0) continue;
        if (s.blankIndex + shift <= index && index <= s.blankIndex + s.extraWords + shift) {
            OpenChoices(i, msg);
            return;
        }
        if (index < s.blankIndex) return;
        shift += s.extraWords;
    }
}

void QmailWriter::OpenChoices(std::int32_t segment, const EDict* click) {
    older::SceneClient& client = mailbox_.client();
    const NameAtom port = client.GetScenePort();
    const std::int32_t x = EDictGetLong(click, hk::X);
    const std::int32_t y = EDictGetLong(click, hk::Y);
    // The letter takes no clicks while the box is open, so a second blank cannot be opened over
    // the first; CloseChoices gives the clicks back.
    client.SetInteractiveNow(client.GetScenePort(), mn::SpQmailTextLetter, false);
    client.MoveSpriteNow(port, mn::SpQmailTextChoices, x + kChoicesOffsetX, y + kChoicesOffsetY,
                         SceneClient::kKeep);
    client.MoveSpriteNow(port, mn::SpQmailChoiceBox, x, y, SceneClient::kKeep);
    client.SetVisibleNowInScene(mn::SpQmailTextChoices, true, 0);
    client.SetVisibleNowInScene(mn::SpQmailChoiceBox, true, 0);
    // A highlight left from an earlier list would otherwise win over the clicked line when a
    // phrase is chosen.
    highlightedLine_ = 0;
    choicesOpen_ = true;
    currentSegment_ = segment;
    const NameAtom list = segments_[static_cast<std::size_t>(segment)]->choiceList;
    const std::int32_t rows = MailRows(list);
    std::string text;
    for (std::int32_t row = 0; row < rows; ++row) {
        // Each row gives one line, in list order and with no row left out, so Choose can turn a
        // line number straight into a row.
        text += Bounded(MailPhrase(list, row), kPhraseLength);
        text += "\n";
    }
    client.SetTextInScene(mn::SpQmailTextChoices, text.c_str(), 0);
    client.PlayFxInScene(0, mn::SpQmailChoiceBox, rows < kShortListRows ? mn::shortBox : mn::longBox);
    client.PlayFxInScene(0, mn::SndQmailSndFX, mn::ClickBlank);
    promptStage_ = 3;
    idleTicks_ = 0;
}

void QmailWriter::CloseChoices() {
    older::SceneClient& client = mailbox_.client();
    choicesOpen_ = false;
    client.SetInteractiveNow(client.GetScenePort(), mn::SpQmailTextLetter, true);
    client.SetVisibleNowInScene(mn::SpQmailTextChoices, false, 0);
    client.SetVisibleNowInScene(mn::SpQmailChoiceBox, false, 0);
}

void QmailWriter::Choose(std::int32_t line) {
    QmailSegment& s = *segments_[static_cast<std::size_t>(currentSegment_)];
    // A line beyond the list (a stale highlight, a click below the last phrase) chooses nothing.
    if (line < 1 || line > MailRows(s.choiceList)) return;
    older::SceneClient& client = mailbox_.client();
    client.PlayFxInScene(0, mn::SndQmailSndFX, mn::ClickText);
    CloseChoices();
    s.chosenRow = line - 1;
    s.blankText = Bounded(MailPhrase(s.choiceList, s.chosenRow), kPhraseLength);
    s.chosenSound = MailRowName(s.choiceList, mn::SOUND, s.chosenRow);
    SequencePlayer& player = mailbox_.player();
    if (!IsNoMailName(s.chosenSound)) {
        player.AddStep(0, s.chosenSound, 0, SequenceOp::LoadInactive, 0);
        player.AddStep(0, s.chosenSound, mn::Word, SequenceOp::PlaySound, kChoiceWordDelay);
        player.AddStep(2, s.chosenSound, mn::Word, SequenceOp::Unload, 0);
        player.Start(client.GetScenePort());
    }
    // Counted from the shortened text that is displayed, and set before Render, which needs it to
    // place the colours of this and later blanks.
    s.extraWords = ExtraWords(s.blankText);
    Render();
}

void QmailWriter::AddSpokenSound(NameAtom sound, bool highlightAfter) {
    SequencePlayer& player = mailbox_.player();
    player.AddStep(0, sound, 0, SequenceOp::LoadInactive, 0);
    player.AddStep(0, sound, mn::Word, SequenceOp::PlaySound, kReadWordDelay);
    // The message is queued after the sound's play step and before its unload step.
    if (highlightAfter)
        player.AddStep(0, mn::msgHighlightSentence, mailbox_.messagePort(), SequenceOp::SendMessage, 0);
    player.AddStep(2, sound, mn::Word, SequenceOp::Unload, 0);
}

// Queues each row's sounds in the order sound1, sound2, chosen phrase, and msgDone at the end.
// Rows after the first send one highlight message each, with their first sound.
void QmailWriter::ReadAloud() {
    older::SceneClient& client = mailbox_.client();
    SequencePlayer& player = mailbox_.player();
    mailbox_.BeginReadingAloud(1);
    for (int i = 0; i < segmentCount_; ++i) {
        const QmailSegment& s = *segments_[static_cast<std::size_t>(i)];
        // After row 0, a row without a first sound is skipped whole, even if it has a second or
        // chosen sound. Row 0 still speaks those two.
        if (i > 0 && IsNoMailName(s.sound1)) continue;
        if (!IsNoMailName(s.sound1)) AddSpokenSound(s.sound1, i > 0);
        if (!IsNoMailName(s.sound2)) AddSpokenSound(s.sound2, false);
        if (!IsNoMailName(s.chosenSound)) AddSpokenSound(s.chosenSound, false);
    }
    player.AddStep(0, mn::msgDone, mailbox_.messagePort(), SequenceOp::SendMessage, kDoneDelay);
    player.Start(client.GetScenePort());
}

void QmailWriter::StopReading() {
    mailbox_.StopReadingAloud();
}

void QmailWriter::Send() {
    // The choice in the first row of the letter decides who gets it; a letter without segments
    // goes to addressee 0.
    const std::int32_t addressee = AddresseeOfRow(segmentCount_ > 0 ? segments_[0]->chosenRow : 0);
    older::SceneClient& client = mailbox_.client();
    HideButtons(false);
    mailbox_.ReturnToRows();
    if (mailbox_.readingAloud) StopReading();
    QmailMailItem item;
    // The reader uses this row of QM_DATA to find the reply template that belongs to the letter.
    item.letterIndex = templateIndex_;
    const std::int32_t titles = MailRows(MailDataName(mn::QM_DATA, mn::LetterTitles));
    item.subjectIndex = titles > 0 ? ModuleRandom() % titles : 0;
    for (int i = 0; i < segmentCount_; ++i) {
        // The list is stored beside the row because a row number means nothing without it. Slot i
        // belongs to template row i, which the reply template refers to as i + 1.
        item.responseLists[static_cast<std::size_t>(i)] = segments_[static_cast<std::size_t>(i)]->choiceList;
        item.responses[static_cast<std::size_t>(i)] = segments_[static_cast<std::size_t>(i)]->chosenRow;
    }
    mailbox_.FileLetter(addressee, item);
    client.PlayFxInScene(0, mn::SndQMailDialog, mn::LetterSent);
}

void QmailWriter::Print() {
    // Reading stops first, so that no later highlight or done message changes the letter while it
    // is printed.
    if (mailbox_.readingAloud) StopReading();
    HideButtons(true);
    mailbox_.PrintScreen();
}

// Chooses the prompt by how far the player has come. The first prompt moves stage 1 to 2 without
// resetting the count, so the waiting time of stage 2 includes that of stage 1. OpenChoices sets
// stage 3 and a complete letter stage 4, both starting again from zero.
void QmailWriter::OnIdleSecond() {
    older::SceneClient& client = mailbox_.client();
    ++idleTicks_;
    const std::int32_t t = idleTicks_;
    if (promptStage_ == 1 && IsIdlePrompt(t, 15, 45)) {
        promptStage_ = 2;
        client.PlayFxInScene(0, mn::SndQMailDialog, mn::Idle);
    } else if (promptStage_ == 2 && IsIdlePrompt(t, 25, 75)) {
        client.PlayFxInScene(0, mn::SndQMailDialog, mn::Idle);
    } else if (promptStage_ == 3 && IsIdlePrompt(t, 20, 60)) {
        client.PlayFxInScene(0, mn::SndQMailDialog, mn::NotAllBlanks);
    } else if (promptStage_ == 4 && IsIdlePrompt(t, 20, 60)) {
        client.PlayFxInScene(0, mn::SndQMailDialog, mn::Idle2);
        client.PlayFxInScene(0, mailbox_.sprites().speak, mn::highlight);
        client.PlayFxInScene(0, mailbox_.sprites().send, mn::highlight);
    }
}

// Returns kClosed after the back button or a sent letter, and kOpen in the remaining cases. A
// click here silences the prompt but, unlike in the reader, does not itself restart the idle
// count.
QmailWriter::Result QmailWriter::OnMessage(EDict* msg) {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    const std::uint16_t kind = EDictGetMsg(msg);
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (kind == hostmsg::kFinished) {
        // This prompt highlighted both buttons, so both are put back up when its sound ends.
        if (sprite == mn::SndQMailDialog && EDictGetName(msg, hk::FX) == mn::Idle2) {
            client.PlayFxInScene(0, sprites.speak, mn::up);
            client.PlayFxInScene(0, sprites.send, mn::up);
        }
    } else if (kind == hostmsg::kClick) {
        client.StopSoundInScene(mn::SndQMailDialog);
        if (sprite == 0) return Result::kOpen;
        if (sprite == sprites.back) {
            HideButtons(false);
            mailbox_.ReturnToRows();
            if (mailbox_.readingAloud) {
                StopReading();
                client.PlayFxInScene(0, sprites.speak, mn::up);
            }
            // An open box would otherwise stay on the screen after leaving, and the letter sprite
            // would still refuse clicks.
            if (choicesOpen_) CloseChoices();
            return Result::kClosed;
        }
        if (sprite == sprites.send) {
            // Only a whole letter goes: the button takes clicks only then.
            if (allFilled_ == 0) return Result::kOpen;
            Send();
            return Result::kClosed;
        }
        if (sprite == sprites.print) {
            if (mailbox_.readingAloud) {
                // Saved before StopReading, so the loop does not depend on what the stop leaves in
                // sentenceIndex.
                const std::int32_t coloured = mailbox_.sentenceIndex;
                StopReading();
                for (std::int32_t e = 0; e <= coloured; ++e) {
                    const bool blank =
                        std::find(renderedBlanks_.begin(), renderedBlanks_.begin() + segmentCount_, e) !=
                        renderedBlanks_.begin() + segmentCount_;
                    if (!blank) client.ColorTextAtIndexInScene(mn::SpQmailTextLetter, e, 0, 0, 0, 0);
                }
                client.PlayFxInScene(0, sprites.speak, mn::up);
            }
            Print();
        } else if (sprite == sprites.speak) {
            if (!mailbox_.readingAloud) {
                if (allFilled_ != 0) ReadAloud();
            } else {
                StopReading();
                // Redrawing removes the sentence colours and gives the blanks theirs back.
                Render();
                client.PlayFxInScene(0, sprites.speak, mn::up);
            }
        } else if (sprite == mn::SpQmailTextLetter) {
            OnLetterClick(msg);
        } else if (sprite == mn::SpQmailTextChoices) {
            // A line highlighted by pressing the button goes first; without one, the line in the
            // click message is used. Choose ignores a number outside the list.
            Choose(highlightedLine_ > 0 ? highlightedLine_ : EDictGetLong(msg, mn::LINE));
        }
    } else if (kind == hostmsg::kButtonDown) {
        const std::int32_t line = EDictGetLong(msg, mn::LINE);
        if (sprite == mn::SpQmailTextChoices && choicesOpen_ && line > 0 &&
            line <= MailRows(segments_[static_cast<std::size_t>(currentSegment_)]->choiceList)) {
            client.ColorLineInScene(mn::SpQmailTextChoices, line, 0, 255, 0, 0);
            highlightedLine_ = line;
        }
    } else if (kind == hostmsg::kButtonUp) {
        // A release closes the box without choosing. Choose closes the box itself, so a release
        // that follows it finds nothing to do.
        if (choicesOpen_) CloseChoices();
    } else if (kind == hostmsg::kTick) {
        if (!mailbox_.readingAloud) OnIdleSecond();
    } else if (kind == hostmsg::kPrintDone) {
        mailbox_.EndPrinting();
        // ShowButtons looks at allFilled_ again, so an unfinished letter gets its speak and send
        // buttons back disabled.
        ShowButtons();
    } else if (kind == mn::msgDone) {
        // The flag is cleared first; Render then removes the sentence colours and, for a complete
        // letter, starts the idle count afresh.
        mailbox_.readingAloud = false;
        Render();
        client.PlayFxInScene(0, sprites.speak, mn::up);
    } else if (kind == mn::msgHighlightSentence) {
        // Coloured before the index is raised, so sentenceIndex is afterwards one past the
        // sentence being read.
        client.ColorSentenceInScene(mn::SpQmailTextLetter, mailbox_.sentenceIndex, 0, 255, 0, 0);
        ++mailbox_.sentenceIndex;
    }
    return Result::kOpen;
}
