// SceneModel: text sprites, the text keys of 30052, reading texts back, edit fields and printing.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/request_entries.h"
#include "vellum/services/request_text.h"
#include "vellum/services/scene_model.h"
#include "vellum/services/trace.h"

namespace vellum {
namespace hk = hostkey;
using entries::Has;
using entries::Long;
using entries::Name;

namespace {

// A text the host hands out in a reply: one copy of each distinct text, kept for the whole process,
// as the host keeps the texts of its names, so that the module may read it whenever it likes.
const char* HostOwnedText(const std::string& text) {
    // Elements of an unordered_set stay where they are when the table grows, and nothing is erased
    // here, so a pointer once given out stays valid. Asking twice for "Yes" gives the same
    // address.
    static std::unordered_set<std::string> texts;
    return texts.insert(text).first->c_str();
}

std::string Quote(const std::string& text) {
    return QuoteText(text.c_str());
}

// Callers test only FG_RED before they read a colour, so red decides whether a request carries
// one: FG_GREEN alone changes nothing.
Rgb Foreground(const EDict& record) {
    return {Long(record, hk::FG_RED), Long(record, hk::FG_GREEN), Long(record, hk::FG_BLUE)};
}

Rgb Background(const EDict& record) {
    return {Long(record, hk::BG_RED), Long(record, hk::BG_GREEN), Long(record, hk::BG_BLUE)};
}

// A text entry of a request; nullopt when the entry is missing, not a text or damaged.
std::optional<std::string> TextEntry(const EDict& record, NameAtom key) {
    // The text is copied into a string of its own, so the result no longer depends on the record.
    const auto text = RequestText(record, key);
    if (!text) return std::nullopt;
    return std::string(*text);
}

}  // namespace

// Width and height are stored, not worked out when read, so this has to run after every change of
// text or style. A sprite with a size of its own keeps it.
void SceneModel::FitToText(SpriteState& sprite) {
    if (!sprite.sized_by_text) return;
    sprite.width = TextWidth(sprite.text);
    sprite.height = TextHeight(sprite.text);
}

// Answers true even when NAME is missing, but then sets no AOK, which is how the requester can
// tell the two apart.
bool SceneModel::CreateText(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    if (name == 0) {
        Note(scene, "text sprite without NAME ignored");
        return true;
    }
    SpriteState& sprite = AddSprite(scene, name, name);
    sprite.sound = false;
    sprite.text.has_text = true;
    const auto defaults = scene.file.sprites.find(name);
    // Only the width in the scene file decides: a sprite missing there or with width 0 follows its
    // text, one with width 200 keeps its size. This is settled before SetTextKeys, which already
    // fits the sprite to its text.
    sprite.sized_by_text = defaults == scene.file.sprites.end() || defaults->second.width == 0;
    SetTextKeys(scene, sprite, record);
    FitToText(sprite);
    EDictSetLong(&record, hk::AOK, 1);
    return true;
}

// Changes only what the request names, so a request with FONTSIZE alone keeps text, colours and
// alignment. `styled` collects changes of the whole text's style for one note at the end.
void SceneModel::SetTextKeys(SceneState& scene, SpriteState& sprite, const EDict& record) {
    TextState& text = sprite.text;
    const std::string who = FormatName(sprite.name);
    if (Has(record, hk::TEXT)) {
        // An unreadable TEXT leaves the old text and the colours of its parts in place; the
        // remaining keys are still applied.
        if (auto value = TextEntry(record, hk::TEXT)) {
            text.text = std::move(*value);
            text.has_text = true;
            // A new text starts uncoloured: the colours of parts of the old one go with it.
            text.index_colours.clear();
            text.sentence_colours.clear();
            text.region_colours.clear();
            Note(scene, who + " text " + Quote(text.text));
        } else {
            Note(scene, who + " text refused: TEXT is not a readable text");
        }
    }

    bool styled = false;
    if (Has(record, hk::FONTNAME)) {
        if (auto font = TextEntry(record, hk::FONTNAME)) {
            text.font_name = std::move(*font);
            styled = true;
        }
    }
    if (Has(record, hk::FONTSIZE)) {
        text.font_size = Long(record, hk::FONTSIZE);
        styled = true;
    }
    // A missing key leaves the field as it was, while a key with the value 0 switches it off.
    const auto flag = [&](NameAtom key, bool& field) {
        if (!Has(record, key)) return;
        field = Long(record, key) != 0;
        styled = true;
    };
    flag(hk::FONTBOLD, text.bold);
    flag(hk::FONTITALIC, text.italic);
    flag(hk::FONTUNDERLINE, text.underline);
    flag(hk::TRANSPARENTTEXT, text.transparent);
    flag(hk::TEXTVCENTER, text.center_vertically);
    flag(hk::TEXTSINGLELINE, text.single_line);
    // Read after FONTBOLD, so it wins: FONTBOLD 0 together with FONTSTYLE BOLD gives bold. Another
    // style name does not switch bold off.
    if (Name(record, scenekey::FONTSTYLE) == scenekey::BOLD) {
        text.bold = true;
        styled = true;
    }
    if (Has(record, scenekey::PARSER)) {
        text.parser = Name(record, scenekey::PARSER);
        styled = true;
    }
    // The alignment: a name under ALIGNMENT, or one of the three flags.
    NameAtom alignment = Name(record, scenekey::ALIGNMENT);
    // The first answer wins, in the order ALIGNMENT, left, right, centre: TEXTLEFT 1 with
    // TEXTCENTER 1 aligns left. With none of them the earlier alignment stays.
    if (alignment == 0 && Long(record, hk::TEXTLEFT) != 0) alignment = hk::LEFT;
    if (alignment == 0 && Long(record, hk::TEXTRIGHT) != 0) alignment = hk::RIGHT;
    if (alignment == 0 && Long(record, hk::TEXTCENTER) != 0) alignment = scenekey::CENTER;
    if (alignment != 0) {
        text.alignment = alignment;
        styled = true;
    }

    // Colours: of a part of the text when INDEX, SENTENCE or REGION names one, else of the whole text.
    if (Has(record, hk::FG_RED)) {
        const Rgb colour = Foreground(record);
        // One request colours one part at most: INDEX 4 with SENTENCE 2 colours index 4 only.
        // These branches write their own note and so leave `styled` alone.
        if (Has(record, hk::INDEX)) {
            text.index_colours[Long(record, hk::INDEX)] = colour;
            Note(scene, who + " colour " + DescribeColour(colour) + " at index " + std::to_string(Long(record, hk::INDEX)));
        } else if (Has(record, scenekey::SENTENCE)) {
            text.sentence_colours[Long(record, scenekey::SENTENCE)] = colour;
            Note(scene, who + " colour " + DescribeColour(colour) + " for sentence " +
                            std::to_string(Long(record, scenekey::SENTENCE)));
        } else if (const NameAtom region = Name(record, hk::REGION); region != 0) {
            text.region_colours[region] = colour;
            Note(scene, who + " colour " + DescribeColour(colour) + " for region " + FormatName(region));
        } else {
            // Also reached when REGION is there but gives the name 0.
            text.fg = colour;
            styled = true;
        }
    }
    if (Has(record, hk::BG_RED)) {
        const Rgb colour = Background(record);
        if (Has(record, scenekey::LINE)) {
            // The background of a single line leaves the whole text's background and its
            // transparency alone.
            text.line_backgrounds[Long(record, scenekey::LINE)] = colour;
            Note(scene, who + " background " + DescribeColour(colour) + " for line " +
                            std::to_string(Long(record, scenekey::LINE)));
        } else {
            text.bg = colour;
            // A background for the whole text makes it opaque, even if an earlier request made it
            // transparent, unless this same request asks for TRANSPARENTTEXT. The flag step above
            // cannot do this, since it skips a missing key.
            text.transparent = Has(record, hk::TRANSPARENTTEXT) && Long(record, hk::TRANSPARENTTEXT) != 0;
            styled = true;
        }
    }
    if (styled) Note(scene, who + " text style: " + DescribeTextStyle(text));
    // Measured last, when text and style both have their final values.
    FitToText(sprite);
}

// Answers one of two questions: with LINE the width of that line, without it the text itself. A
// missing sprite still counts as answered.
bool SceneModel::GetText(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    const SpriteState* sprite = Sprite(scene, name);
    if (Has(record, scenekey::LINE)) {
        const std::int32_t line = Long(record, scenekey::LINE);
        EDictSetLong(&record, hk::WIDTH, sprite == nullptr ? 0 : LineWidth(sprite->text, line));
        if (sprite == nullptr) Note(scene, "no sprite " + FormatName(name) + " to measure");
        return true;
    }
    if (sprite == nullptr) {
        // No text to give: the caller's buffer is not handed back as if it were an answer.
        EDictRemove(&record, hk::TEXT);
        Note(scene, "no sprite " + FormatName(name) + " to read the text of");
        return true;
    }
    // The record gets an address, and typing or a new TEXT may change the sprite's own string
    // later, so a lasting copy is handed out.
    EDictSetString(&record, hk::TEXT, HostOwnedText(sprite->text.text));
    return true;
}

// A request with FOCUS set is only about focus: its other keys, GET included, are not looked at.
// Otherwise settings are applied first and the text is read back after them.
bool SceneModel::EditField(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    if (Long(record, hk::FOCUS) != 0) {
        if (name != 0 && Sprite(scene, name) == nullptr) {
            Note(scene, "no edit field " + FormatName(name) + " to focus");
            // A failed request leaves the focus where it was.
            return true;
        }
        // The name 0 takes the focus from any field, and TypeIntoFocus then passes over this
        // scene.
        scene.focus = name;
        Note(scene, name == 0 ? std::string("focus on the scene") : "focus on " + FormatName(name));
        return true;
    }
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        EDictRemove(&record, hk::TEXT);
        Note(scene, "no edit field " + FormatName(name));
        return true;
    }
    // Either key turns the sprite into an edit field, even with the value 0, which only clears
    // that one setting.
    if (Has(record, hk::TEXTSINGLELINE) || Has(record, hk::TEXTWORDBREAK)) {
        sprite->text.edit_field = true;
        if (Has(record, hk::TEXTSINGLELINE)) sprite->text.single_line = Long(record, hk::TEXTSINGLELINE) != 0;
        if (Has(record, hk::TEXTWORDBREAK)) sprite->text.word_break = Long(record, hk::TEXTWORDBREAK) != 0;
        Note(scene, FormatName(name) + " edit field: " + (sprite->text.single_line ? "one line" : "several lines") +
                        (sprite->text.word_break ? ", word break" : ""));
    }
    if (Long(record, hk::GET) != 0) EDictSetString(&record, hk::TEXT, HostOwnedText(sprite->text.text));
    return true;
}

// The key goes to the first scene whose focused sprite still exists. False means that no field has
// the focus; a key that a field ignores still counts as used.
bool SceneModel::TypeIntoFocus(std::int32_t ascii) {
    constexpr std::int32_t kBackspace = 8;
    constexpr std::int32_t kReturn = 13;
    for (auto& [scene_name, scene] : scenes_) {
        SpriteState* field = scene->focus != 0 ? Sprite(*scene, scene->focus) : nullptr;
        if (field == nullptr) continue;
        std::string& text = field->text.text;
        if (ascii == kBackspace) {
            // Back over one whole character.
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            // The loop above drops UTF-8 continuation bytes, and this drops the byte that leads
            // them. For "é" (0xC3 0xA9) the loop removes 0xA9, since 0xA9 & 0xC0 is 0x80, and 0xC3
            // goes here. A plain letter skips the loop.
            if (!text.empty()) text.pop_back();
        } else if (ascii == kReturn) {
            // A one-line field takes the key but keeps its text, so no refit or note follows.
            if (field->text.single_line) return true;
            text += '\n';
        } else if (ascii >= 32 && ascii < 127) {
            text += static_cast<char>(ascii);
        } else {
            return true;
        }
        field->text.has_text = true;
        FitToText(*field);
        Note(*scene, FormatName(field->name) + " text " + Quote(text) + " (typed)");
        return true;
    }
    return false;
}

std::string SceneModel::PrintedPage(const SceneState& scene, std::string_view job) const {
    // The page shows the visible texts from the top of the scene down, left to right within a row.
    std::vector<const SpriteState*> texts;
    for (const auto& [name, sprite] : scene.sprites) {
        if (sprite.visible && sprite.text.has_text) texts.push_back(&sprite);
    }
    // Texts at (x 50, y 10), (5, 10) and (0, 40) come out as 5, 50, 0. Depth plays no part, and
    // texts at the same place keep their order in scene.sprites.
    std::stable_sort(texts.begin(), texts.end(), [](const SpriteState* a, const SpriteState* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    std::string page = "job " + std::string(job) + "\nscene " + FormatName(scene.name) + "\n";
    for (const SpriteState* sprite : texts) page += "\n" + sprite->text.text + "\n";
    return page;
}

bool SceneModel::Print(SceneState& scene, EDict& record) {
    // A missing or unreadable JOBNAME does not stop the job: it prints under an empty name.
    const std::string job = TextEntry(record, hk::JOBNAME).value_or("");
    std::string written;
    std::string error;
    if (print_spool_.Write(PrintedPage(scene, job), &written, &error)) {
        Note(scene, "print job " + Quote(job) + " printed to " + written);
    } else {
        Note(scene, "print job " + Quote(job) + " failed: " + error);
    }
    // Whoever printed waits for the end of the job, which comes whether it printed or not.
    EDict done;
    EDictInit(&done);
    EDictSetMsg(&done, hostmsg::kPrintDone);
    // The event carries no result, so only the note tells a failed job from a printed one.
    RaiseLater(scene.report_port, done, 0);
    return true;
}

}  // namespace vellum
