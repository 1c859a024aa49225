#include "framework/ui/help_pages.h"

#include <cstdio>

#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/scene_client/text_style.h"
#include "host/data_dictionary.h"
#include "host/host_request.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/rk_port_keys.h"
#include "wire/ports/scene_port_keys.h"

HelpPages TheHelpPages;
const NameAtom msgCloseHelp = KoNameGet("msgCloseHelp");

namespace {

namespace hk = hostkey;

// The root entries of a help dictionary.
const NameAtom kTextSprite = KoNameGet("TextSprite");
const NameAtom kCloseButton = KoNameGet("CloseButton");
const NameAtom kSoundButton = KoNameGet("SoundButton");
const NameAtom kSound = KoNameGet("Sound");
// The fields of its rows.
const NameAtom& kFONT = hostkey::FONT;
const NameAtom& kBOLD = scenekey::BOLD;
const NameAtom kITALIC = KoNameGet("ITALIC");
const NameAtom kUNDERLINE = KoNameGet("UNDERLINE");
const NameAtom& kSIZE = rkkey::SIZE;
const NameAtom kALIGN = KoNameGet("ALIGN");
const NameAtom& kCOLOR = names::COLOR;
const NameAtom kBGCOLOR = KoNameGet("BGCOLOR");
// A row whose SPRITE is this is a text box; the alignments other than left.
const NameAtom kText = KoNameGet("text");
const NameAtom kRight = KoNameGet("right");
const NameAtom kCenter = KoNameGet("center");

SceneClient& Client() {
    return GlobalSceneClient;
}

const char* TextOf(NameAtom name) {
    const char* text = name != 0 ? KoNameGetString(name) : nullptr;
    return text != nullptr ? text : "";
}

std::int32_t RowLong(DataDictionary& page, NameAtom field, std::int32_t row) {
    std::int32_t value = 0;
    page.GetRowLong(field, row, value);
    return value;
}

// A field that a row does not need holds an empty name, which stands for none.
NameAtom RowName(DataDictionary& page, NameAtom field, std::int32_t row) {
    NameAtom value = 0;
    page.GetRowName(field, row, value);
    return *TextOf(value) != '\0' ? value : 0;
}

// The root list named by the row's `field` as a colour; false when the row names none or the list does
// not hold three integers.
bool RowColour(DataDictionary& page, NameAtom field, std::int32_t row, std::int16_t rgb[3]) {
    const NameAtom list = RowName(page, field, row);
    if (list == 0 || page.GetListCount(list) < 3) return false;
    for (int i = 0; i < 3; ++i) {
        std::int32_t value = 0;
        if (!page.GetListLong(list, i, value)) return false;
        rgb[i] = static_cast<std::int16_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }
    return true;
}

// The style of a text row, from its fields.
TextStyle RowStyle(DataDictionary& page, std::int32_t row) {
    TextStyle style;
    if (const NameAtom font = RowName(page, kFONT, row); font != 0) style.SetFontName(TextOf(font));
    style.bold = RowLong(page, kBOLD, row) != 0 ? 1 : 0;
    style.italic = RowLong(page, kITALIC, row) != 0 ? 1 : 0;
    style.underline = RowLong(page, kUNDERLINE, row) != 0 ? 1 : 0;
    std::int32_t size = 0;
    if (page.GetRowLong(kSIZE, row, size)) style.fontSize = static_cast<std::int16_t>(size);
    const NameAtom align = RowName(page, kALIGN, row);
    if (align == kRight) {
        style.AlignRight();
    } else if (align == kCenter) {
        style.AlignCenter();
    } else {
        style.AlignLeft();
    }
    std::int16_t rgb[3];
    if (RowColour(page, kCOLOR, row, rgb)) {
        style.fgRed = rgb[0];
        style.fgGreen = rgb[1];
        style.fgBlue = rgb[2];
    }
    if (RowColour(page, kBGCOLOR, row, rgb)) {
        style.bgRed = rgb[0];
        style.bgGreen = rgb[1];
        style.bgBlue = rgb[2];
    }
    return style;
}

// The text sprite's name followed by the row number: the instance name of a text row.
NameAtom TextRowName(NameAtom textSprite, std::int32_t row) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", TextOf(textSprite), static_cast<int>(row));
    return KoNameGet(name);
}

}  // namespace

void HelpPages::Show(NameAtom dictionary) {
    // A page still open gives way to the new one.
    if (open_) Close();
    open_ = true;
    SetPausedNow(true);
    DataDictionary page;
    if (!OpenDataDictionary(&page, dictionary)) {
        // Nothing to show and nothing to close it with: the page goes at once and the game resumes.
        Close();
        HostRequest(msgCloseHelp).Post(scenekey::pScene, 0);
        return;
    }
    page.GetName(kTextSprite, textSprite_);
    page.GetName(kCloseButton, closeButton_);
    page.GetName(kSound, soundSprite_);
    // Only whole (button, clip) pairs: a last button without its clip is left out.
    const int listed = page.GetListCount(kSoundButton);
    for (int i = 0; i + 1 < listed; i += 2) {
        NameAtom button = 0;
        NameAtom clip = 0;
        if (!page.GetListName(kSoundButton, i, button) || !page.GetListName(kSoundButton, i + 1, clip)) continue;
        soundButtons_.push_back(button);
        soundButtons_.push_back(clip);
        playing_.push_back(0);
    }
    const std::int32_t rows = page.GetRowCount();
    rowSprites_.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (std::int32_t row = 0; row < rows; ++row) {
        const NameAtom kind = RowName(page, names::SPRITE, row);
        const bool text = kind == kText;
        const NameAtom sprite = text ? TextRowName(textSprite_, row) : kind;
        rowSprites_.push_back(sprite);
        if (sprite == 0) continue;
        if (text) {
            Client().LoadSpriteNowInScene(textSprite_, sprite);
        } else {
            Client().LoadSpriteNowInScene(sprite);
        }
        Client().MoveSpriteNowInScene(sprite, RowLong(page, hk::X, row), RowLong(page, hk::Y, row), SceneClient::kKeep);
        const NameAtom fx = RowName(page, hk::FX, row);
        if (text) {
            HostRequest(hostmsg::kSet).Name(hk::NAME, sprite).Long(hk::WIDTH, RowLong(page, hk::WIDTH, row))
                .Send(Client().GetScenePort());
            const TextStyle style = RowStyle(page, row);
            NameAtom words = 0;
            page.GetName(fx, words);
            Client().SetTextStyledInScene(sprite, TextOf(words), style, 0);
        } else if (fx != 0) {
            Client().PlayFxInScene(0, sprite, fx);
        }
        Client().SetVisibleInScene(sprite, true, 0);
    }
}

void HelpPages::OnMessage(EDict* msg) {
    if (!open_) return;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kFinished:
            OnClipDone(EDictGetName(msg, hk::FX));
            break;
        case hostmsg::kClick:
            OnClick(EDictGetName(msg, hk::NAME));
            break;
        default:
            break;
    }
}

void HelpPages::OnClipDone(NameAtom clip) {
    for (std::size_t i = 0; i + 1 < soundButtons_.size(); i += 2) {
        if (soundButtons_[i + 1] != clip || clip == 0) continue;
        playing_[i / 2] = 0;
        Client().SetInteractiveInScene(soundButtons_[i], true, 0);
    }
}

void HelpPages::OnClick(NameAtom sprite) {
    if (sprite == 0) return;
    if (sprite == closeButton_) {
        Close();
        HostRequest(msgCloseHelp).Post(scenekey::pScene, 0);
        return;
    }
    for (std::size_t i = 0; i + 1 < soundButtons_.size(); i += 2) {
        if (soundButtons_[i] != sprite) continue;
        // A button is locked until its clip has finished: a second click plays nothing.
        if (playing_[i / 2] != 0) return;
        playing_[i / 2] = 1;
        Client().SetInteractiveInScene(sprite, false, 0);
        Client().PlayFxInScene(0, soundSprite_, soundButtons_[i + 1]);
        return;
    }
}

void HelpPages::Close() {
    for (NameAtom sprite : rowSprites_) {
        if (sprite != 0) Client().UnloadSpriteInScene(sprite, 0);
    }
    rowSprites_.clear();
    soundButtons_.clear();
    playing_.clear();
    textSprite_ = closeButton_ = soundSprite_ = 0;
    SetPausedNow(false);
    open_ = false;
}
