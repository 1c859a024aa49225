/*
 * Turns a stored mail item into text and a list of sounds, then drives the open letter from host
 * messages. Composing happens once, in the constructor, and leaves text_, segments_ and
 * sentenceStarts_ for ShowLetter and ReadAloud. ReadAloud queues steps on the mailbox's player,
 * which come back to OnMessage as msgHighlightSentence and msgDone. The flag readingAloud and the
 * count sentenceIndex live in the mailbox and are shared with the writer, as are the button
 * sprites, so each side must set the buttons up for itself.
 */
#include "personal/hub/personal_activity.h"
#include "personal/mail/mail_reader.h"

#include "framework/scene_client/module_random.h"
#include "personal/hub/personal_space_hub.h"
#include "personal/mail/mail_data.h"
#include "personal/mail/mail_names.h"
#include "personal/mail/mailbox.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {
namespace mn = mailname;
namespace hk = hostkey;

constexpr const char kWelcomeSender[] = "Quasar";
constexpr const char kWelcomeSubject[] = "Welcome!";
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kIdlePromptsUntil = 60;
constexpr std::int32_t kWordDelay = 200;
constexpr std::int32_t kDoneDelay = 1000;

std::int32_t RandomRow(std::int32_t rows) {
    // An empty list gives row 0 instead of a division by zero; the row reads then return empty
    // values for it.
    return rows > 0 ? ModuleRandom() % rows : 0;
}

}  // namespace

std::string Bounded(const char* text, std::size_t length) {
    std::string out = text == nullptr ? "" : text;
    if (out.size() > length) out.resize(length);
    return out;
}

// Composing must come before the sender is looked up, because ComposeFixed fills slot 0 of the
// item, which the sender is read from. For a reply, slot 0 holds the list and row the player chose
// in the first row of the letter, so the addressee's name becomes the sender. The welcome letter
// leaves early with its fixed sender and subject.
QmailReader::QmailReader(std::int32_t person, QmailMailItem& item, QmailMailbox& mailbox)
    : mailbox_(mailbox), envelope_(mailbox.sprites().envelope), person_(person) {
    if (person == kThankYouPerson) {
        ComposeFixed(MailDataName(mn::QM_DATA, mn::ThankYouDict), item);
    } else if (person == kWelcomePerson) {
        ComposeFixed(mn::QMailWelcome, item);
    } else {
        ComposeReply(MailRowName(mn::QM_DATA, mn::RESPONSE, item.letterIndex), item);
    }
    if (person == kWelcomePerson) {
        sender_ = kWelcomeSender;
        subject_ = kWelcomeSubject;
        return;
    }
    sender_ = Bounded(MailPhrase(item.responseLists[0], item.responses[0]), kSenderLength);
    const NameAtom titles =
        MailDataName(mn::QM_DATA, person == kThankYouPerson ? mn::ThankYouTitles : mn::LetterTitles);
    subject_ = Bounded(MailPhrase(titles, item.subjectIndex), kSubjectLength);
}

// Keeps segments_ and sentenceStarts_ in step: both are written at the same position before the
// count grows. A name that stands for no sound takes no place.
void QmailReader::AddSegment(NameAtom sound, bool startsSentence) {
    // A letter has room for 15 sounds; a template that would give more is read only so far.
    if (IsNoMailName(sound) || segmentCount_ >= kSegments) return;
    segments_[static_cast<std::size_t>(segmentCount_)] = sound;
    sentenceStarts_[static_cast<std::size_t>(segmentCount_)] = startsSentence ? 1 : 0;
    ++segmentCount_;
}

// Joins each template row's fixed phrase with the phrase the player chose for the blank it refers
// to. A row with RESPONSE 3 reads slot 2 of the item, and its chosen phrase is added as a
// continuation, so it sends no highlight message of its own when read aloud.
void QmailReader::ComposeReply(NameAtom replyTemplate, const QmailMailItem& item) {
    text_.clear();
    segmentCount_ = 0;
    const std::int32_t rows = MailRows(replyTemplate);
    for (std::int32_t row = 0; row < rows; ++row) {
        text_ += MailPhrase(replyTemplate, row);
        AddSegment(MailRowName(replyTemplate, mn::SOUND, row), true);
        const std::int32_t response = MailRowInt(replyTemplate, mn::RESPONSE, row);
        // RESPONSE counts the player's template rows from 1; the item keeps ten of them.
        if (response < 1 || response > QmailMailItem::kResponses) continue;
        const NameAtom list = item.responseLists[static_cast<std::size_t>(response - 1)];
        const std::int32_t chosen = item.responses[static_cast<std::size_t>(response - 1)];
        text_ += MailPhrase(list, chosen);
        AddSegment(MailRowName(list, mn::SOUND, chosen), false);
    }
}

void QmailReader::ComposeFixed(NameAtom letter, QmailMailItem& item) {
    // Taken before anything is changed, since letterIndex is set to 1 at the end. When it is
    // already set, the stored subject and choices are used again and no random number is drawn.
    const bool composed = item.letterIndex != 0;
    text_ = MailPhrase(letter, 0);
    segmentCount_ = 0;
    AddSegment(MailRowName(letter, mn::SOUND, 0), true);
    if (!composed) {
        item.subjectIndex = RandomRow(MailRows(MailDataName(mn::QM_DATA, mn::ThankYouTitles)));
    }
    // The item keeps a choice for ten rows: a longer letter is composed as far as that.
    const std::int32_t rows = std::min<std::int32_t>(MailRows(letter), QmailMailItem::kResponses);
    std::int32_t last = 0;
    for (std::int32_t row = 1; row < rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        text_ += MailPhrase(letter, row);
        last = row;
        NameAtom list = MailRowName(letter, mn::DICT, row);
        item.responseLists[r] = list;
        if (IsNoMailName(list)) {
            AddSegment(MailRowName(letter, mn::SOUND, row), true);
            continue;
        }
        if (MailDataInt(list, mn::RANDOM) == 0) {
            // The previous row's choice picks the list to take the phrase from.
            list = MailRowName(list, mn::DICT, item.responses[r - 1]);
            item.responseLists[r] = list;
        }
        // Drawn before the next row is handled, which may need this choice to find its own list.
        if (!composed) item.responses[r] = RandomRow(MailRows(list));
        text_ += MailPhrase(list, item.responses[r]);
        AddSegment(MailRowName(list, mn::SOUND, item.responses[r]), true);
        AddSegment(MailRowName(list, mn::SOUND2, item.responses[r]), true);
    }
    // The last row read supplies the sender, and the constructor looks for it in slot 0. The loop
    // starts at row 1 and so leaves that slot free; a letter of one row copies slot 0 onto itself.
    item.responseLists[0] = item.responseLists[static_cast<std::size_t>(last)];
    item.responses[0] = item.responses[static_cast<std::size_t>(last)];
    item.letterIndex = 1;
}

void QmailReader::ShowButtons() {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    client.SetVisibleNowInScene(mn::SpPsQmBkgd2, true, 0);
    client.SetVisibleNowInScene(sprites.back, true, 0);
    client.SetVisibleNowInScene(sprites.speak, true, 0);
    // The writer uses the same sprite and may have left it disabled, so the reader makes it
    // clickable and raises it again.
    client.SetInteractiveNow(client.GetScenePort(), sprites.speak, true);
    client.PlayFxInScene(0, sprites.speak, mn::up);
    client.SetVisibleNowInScene(sprites.print, true, 0);
}

// For printing the background stays visible and just the buttons go; they return when kPrintDone
// arrives.
void QmailReader::HideButtons(bool forPrinting) {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    for (const NameAtom button : {sprites.back, sprites.speak, sprites.print})
        client.SetVisibleNowInScene(button, false, 0);
    if (!forPrinting) client.SetVisibleNowInScene(mn::SpPsQmBkgd2, false, 0);
}

void QmailReader::ShowLetter() {
    read_ = 1;
    ShowButtons();
    older::SceneClient& client = mailbox_.client();
    client.SetVisibleNowInScene(mn::SpQmailTextLetter, true, 0);
    client.SetTextInScene(mn::SpQmailTextLetter, text_.c_str(), 0);
}

// Queues load, play and unload for each sound in turn, then msgDone as the last step. A sentence
// start sends a highlight message, except at segment 0: three sentence starts with the first at
// segment 0 give two messages.
void QmailReader::ReadAloud() {
    older::SceneClient& client = mailbox_.client();
    SequencePlayer& player = mailbox_.player();
    mailbox_.BeginReadingAloud(0);
    for (int i = 0; i < segmentCount_; ++i) {
        const NameAtom sound = segments_[static_cast<std::size_t>(i)];
        player.AddStep(0, sound, 0, SequenceOp::LoadInactive, 0);
        player.AddStep(0, sound, mn::Word, SequenceOp::PlaySound, kWordDelay);
        if (startsSentence(i) && i > 0)
            player.AddStep(0, mn::msgHighlightSentence, mailbox_.messagePort(), SequenceOp::SendMessage, 0);
        player.AddStep(2, sound, 0, SequenceOp::Unload, 0);
    }
    player.AddStep(0, mn::msgDone, mailbox_.messagePort(), SequenceOp::SendMessage, kDoneDelay);
    player.Start(client.GetScenePort());
}

void QmailReader::StopReading(bool showAgain) {
    // Taken before StopReadingAloud, so the loop below does not depend on what that call leaves in
    // the index.
    const std::int32_t coloured = mailbox_.sentenceIndex;
    mailbox_.StopReadingAloud();
    if (showAgain) {
        ShowLetter();
        return;
    }
    for (std::int32_t index = 0; index <= coloured; ++index)
        mailbox_.client().ResetTextColorAtIndexInScene(mn::SpQmailTextLetter, index, 0);
}

void QmailReader::Print() {
    if (mailbox_.readingAloud) mailbox_.StopReadingAloud();
    HideButtons(true);
    mailbox_.PrintScreen();
}

void QmailReader::OnMessage(EDict* msg) {
    older::SceneClient& client = mailbox_.client();
    const MailSprites& sprites = mailbox_.sprites();
    const std::uint16_t kind = EDictGetMsg(msg);
    if (kind == hostmsg::kFinished) {
        // The idle prompt had highlighted the speak button; the end of its sound puts the button
        // back up.
        if (EDictGetName(msg, hk::NAME) == mn::SndQMailDialog && EDictGetName(msg, hk::FX) == mn::Idle3)
            client.PlayFxInScene(0, sprites.speak, mn::up);
    } else if (kind == hostmsg::kClick) {
        // A click counts as activity: it restarts the idle count and cuts off a prompt that is
        // still speaking.
        idleTicks_ = 0;
        client.StopSoundInScene(mn::SndQMailDialog);
        const NameAtom sprite = EDictGetName(msg, hk::NAME);
        if (sprite == 0) return;
        if (sprite == sprites.back) {
            HideButtons(false);
            mailbox_.ReturnToRows();
            if (mailbox_.readingAloud) {
                // The letter must not be shown again here, since ShowLetter would bring back the
                // buttons just hidden; resetting the colours is enough.
                StopReading(false);
                client.PlayFxInScene(0, sprites.speak, mn::up);
            }
        } else if (sprite == sprites.print) {
            // Must come before Print: stopping shows the letter again with its colours cleared and
            // its buttons visible, and Print then hides the buttons.
            if (mailbox_.readingAloud) StopReading(true);
            Print();
        } else if (sprite == sprites.speak) {
            if (!mailbox_.readingAloud) {
                ReadAloud();
            } else {
                StopReading(true);
                client.PlayFxInScene(0, sprites.speak, mn::up);
            }
        }
    } else if (kind == hostmsg::kTick) {
        // Ticks during reading are not counted, so no prompt talks over the letter.
        if (mailbox_.readingAloud) return;
        ++idleTicks_;
        if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kIdlePromptsUntil)) {
            client.PlayFxInScene(0, mn::SndQMailDialog, mn::Idle3);
            client.PlayFxInScene(0, sprites.speak, mn::highlight);
        }
    } else if (kind == hostmsg::kPrintDone) {
        mailbox_.EndPrinting();
        ShowButtons();
    } else if (kind == mn::msgDone) {
        // The sequence has run to its end by itself, so the flag is cleared directly instead of
        // through StopReadingAloud. Showing the letter again removes the sentence colours.
        ShowLetter();
        client.PlayFxInScene(0, sprites.speak, mn::up);
        mailbox_.readingAloud = false;
    } else if (kind == mn::msgHighlightSentence) {
        // Raised before colouring, so sentenceIndex names the sentence now coloured. The writer
        // does it the other way round.
        ++mailbox_.sentenceIndex;
        client.ColorSentenceInScene(mn::SpQmailTextLetter, mailbox_.sentenceIndex, 0, 255, 0, 0);
    }
}
