/*
 * Boils the host's trace down to short lines a person can follow, then to a closing summary.
 * LineSink cuts the stream into whole lines, Line takes the time and kind off each one, and Event,
 * Note, Send and Reply pick out what to report through Say while they gather the counts and names
 * that Finish prints. Sends nest, so open_sends_ is a stack: a send pushes, a reply pops, and the
 * trace has to give replies in the reverse order of their sends. Notes build on earlier ones too,
 * since a scene or sound sprite is recognised once its own loading note has been read.
 */
#include "vellum/app/readable_view.h"

#include <algorithm>
#include <iomanip>
#include <utility>

namespace vellum {
namespace {

// The module's own ports and messages that the view follows (the learning side's names).
constexpr std::string_view kContentManagerPort = "ContentManagerPort";
constexpr std::string_view kCheckProblem = "cmCheckProblem";
constexpr std::string_view kRecordManagerPort = "QuasarQRecordManagerPort";
constexpr std::string_view kSessionPrefix = "Session";

// The first word of `text` and what follows its space.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    // Without a space the whole text is the word and the rest is empty, so splitting a line that
    // is too short gives empty parts rather than an error.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

// The value of the entry KEY:TYPE= in a trace line's entries (at any depth; the first one), without
// touching what follows: a quoted text runs to its closing quote, anything else to a blank or a brace.
std::string_view Entry(std::string_view entries, std::string_view key) {
    for (std::size_t at = entries.find(key); at != std::string_view::npos; at = entries.find(key, at + 1)) {
        // The key has to open an entry: "NAME:name=" also occurs inside "SPRITENAME:name=", and
        // that match is passed over.
        if (at != 0 && entries[at - 1] != ' ' && entries[at - 1] != '{') continue;
        std::size_t start = at + key.size();
        std::size_t end = start;
        if (end < entries.size() && entries[end] == '"') {
            for (++end; end < entries.size() && entries[end] != '"'; ++end) {
                // An escaped character is stepped over, so \" does not end the text. This can
                // carry `end` past the entries when they break off early, which the min below cuts
                // back.
                if (entries[end] == '\\') ++end;
            }
            end = std::min(end + 1, entries.size());
        } else {
            while (end < entries.size() && entries[end] != ' ' && entries[end] != '}') ++end;
        }
        // A quoted value keeps its quotes; Reply takes them off the file name itself.
        return entries.substr(start, end - start);
    }
    // A missing key and an empty value look the same to the callers.
    return {};
}

// A key code as a person names the key.
std::string KeyText(std::string_view code) {
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"8", "backspace"}, {"9", "tab"},         {"13", "enter"},       {"19", "pause"},
        {"27", "escape"},   {"32", "space bar"},  {"37", "left arrow"},  {"38", "up arrow"},
        {"39", "right arrow"}, {"40", "down arrow"},
    };
    for (const auto& [number, name] : kNamed) {
        // The code is compared as text and stays in the result: "13" becomes "13 (enter)", while
        // "65" is returned as it is.
        if (code == number) return std::string(code) + " (" + std::string(name) + ")";
    }
    return std::string(code);
}

std::string Times(int n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}

}  // namespace

void LineSink::Flush() {
    // After a trace that ended in a line break nothing is pending, and no extra empty line is
    // handed on. Call this before Finish, because a finished view ignores further lines.
    if (pending_.empty()) return;
    line_(pending_);
    pending_.clear();
}

// The buffer has no put area, so single characters arrive here and take the same path as longer
// texts. An end-of-file argument carries no character and is answered with a value that means
// success.
int LineSink::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize LineSink::xsputn(const char* text, std::streamsize count) {
    std::string_view rest(text, static_cast<std::size_t>(count));
    // A line may arrive in pieces: with "x" pending, "ab\ncd" hands on "xab" and leaves "cd"
    // pending. The text given to `line_` is valid only during the call, as `pending_` is cleared
    // right after it.
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
        pending_.append(rest.substr(0, end));
        line_(pending_);
        pending_.clear();
        rest.remove_prefix(end + 1);
    }
    pending_.append(rest);
    return count;
}

void ReadableView::Say(std::string_view time, std::string_view what, std::string_view detail) {
    std::string padded(what);
    // Pads to 8 columns but never cuts a longer word. The width set below holds for one output
    // only, so it is set again for every line.
    padded.resize(std::max<std::size_t>(padded.size(), 8), ' ');
    out_ << std::setw(7) << time << ' ' << padded << ' ' << detail << '\n';
}

void ReadableView::Line(std::string_view line) {
    if (finished_) return;
    const auto [time, after_time] = SplitWord(line);
    const auto [kind, after_kind] = SplitWord(after_time);
    if (time.empty() || kind.empty()) return;
    // Kept even for lines that print nothing, so that the end line carries the time of the last
    // trace line read.
    last_time_ = std::string(time);
    // A note is free text, so it is passed on before the split into port and message.
    if (kind == "note") {
        Note(time, after_kind);
        return;
    }
    const auto [port, after_port] = SplitWord(after_kind);
    const auto [message, entries] = SplitWord(after_port);
    if (kind == "event") {
        Event(time, port, message, entries);
    } else if (kind == "send") {
        Send(time, port, message, entries);
    } else if (kind == "reply") {
        Reply(time, entries);
    }
}

void ReadableView::Event(std::string_view time, std::string_view port, std::string_view message,
                         std::string_view entries) {
    const std::string_view name = Entry(entries, "NAME:name=");
    // The module's own port is dealt with first and returns, which keeps its 30032 from being
    // counted as a scene visit.
    if (port == "PM_Main") {
        if (message == "30032") Say(time, "start", "the host starts the module");
        if (message == "30026") {
            Say(time, "player", "stop");
            stop_at_ = std::string(time);
            // A new stop clears an earlier refusal; it counts unless a later note refuses it too.
            stop_refused_ = false;
        }
        return;
    }
    if (message == "30032" && !name.empty()) {
        Say(time, "scene", name);
        // Each start is added, so a scene entered twice appears twice in the summary.
        visits_.emplace_back(name);
    } else if (message == "30035") {
        std::string detail = "click " + std::string(name);
        const std::string_view x = Entry(entries, "X:long=");
        const std::string_view y = Entry(entries, "Y:long=");
        if (!x.empty() && !y.empty()) detail += " at (" + std::string(x) + ", " + std::string(y) + ")";
        Say(time, "player", detail);
    } else if (message == "30036") {
        Say(time, "player", "press " + std::string(name));
    } else if (message == "30025" && port == "pMouse") {
        Say(time, "player", "release");
    } else if (message == "30027") {
        const bool into = Entry(entries, "ACTION:name=") == "BEGIN";
        Say(time, "player", (into ? "pointer onto " : "pointer off ") + std::string(name));
    } else if (port == "KeyboardPort" && (message == "30024" || message == "30065")) {
        Say(time, "player", (message == "30024" ? "key " : "key up ") + KeyText(Entry(entries, "KEY:long=")));
    } else if (port == "ComNavPort" && message == "30052") {
        Say(time, "player",
            "go to " + std::string(Entry(entries, "ACTIVITY:name=")) + ", level " +
                std::string(Entry(entries, "LEVEL:long=")) + ", round " + std::string(Entry(entries, "ROUND:long=")));
    }
}

void ReadableView::Note(std::string_view time, std::string_view text) {
    // A note may open with "SOURCE: ". The source counts as a scene only after its "loaded, scene
    // file" note; until then the whole text, source included, goes to the general cases at the
    // end.
    const std::size_t colon = text.find(": ");
    const std::string_view source = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
    if (colon != std::string_view::npos && text.substr(colon + 2).starts_with("loaded, scene file")) {
        scenes_.emplace(source);
        return;
    }
    if (!source.empty() && scenes_.count(source) != 0) {
        const std::string_view what = text.substr(colon + 2);
        const auto [sprite, rest] = SplitWord(what);
        if (sprite == "sprite") {
            const auto [loaded, description] = SplitWord(rest);
            // Remembered so that "plays" is reported for sounds alone; for other sprites it is
            // dropped.
            if (description.ends_with(", a sound")) sound_sprites_.emplace(loaded);
        } else if (sprite == "background") {
            Say(time, "shows", "background " + std::string(rest));
        } else if (rest.starts_with("text ")) {
            // A sprite without a name of text (#N) is one of the copies the module names from its pool,
            // such as the moving gnats' answers: one line each would bury the scene's own texts.
            if (sprite.starts_with("#")) return;
            Say(time, "text", std::string(sprite) + " " + std::string(rest.substr(5)));
        } else if (rest.starts_with("plays ") && sound_sprites_.count(sprite) != 0) {
            // "plays Eat for 900" is told as "Eat (900)".
            const auto [clip, length] = SplitWord(rest.substr(6));
            if (clip == "0") return;  // the sound is stopped
            std::string detail = std::string(sprite) + ": " + std::string(clip);
            if (length.starts_with("for ")) detail += " (" + std::string(length.substr(4)) + ")";
            Say(time, "sound", detail);
        }
        // Other notes of a loaded scene end here and do not show up as host lines.
        return;
    }
    if (text.starts_with("input dropped: ")) {
        Say(time, "player", "not delivered: " + std::string(text.substr(15)));
    } else if (text.starts_with("message box: ")) {
        Say(time, "message", text.substr(13));
    } else if (text == "quit requested") {
        Say(time, "quit", "the module asks the host to quit");
        // Only the first request is kept, as Finish compares its time with the player's stop.
        if (module_quit_at_.empty()) module_quit_at_ = std::string(time);
    } else if (text.starts_with("stop refused")) {
        Say(time, "player", "the stop is refused by the module");
        stop_refused_ = true;
    } else {
        Say(time, "host", text);
    }
}

void ReadableView::Send(std::string_view time, std::string_view port, std::string_view message,
                        std::string_view entries) {
    // Every send is pushed, even one that prints nothing, since every reply pops one; leaving some
    // out would pair later replies with the wrong sends.
    open_sends_.push_back(OpenSend{std::string(port), std::string(message),
                                   std::string(Entry(entries, "NAME:name=")),
                                   std::string(Entry(entries, "FILENAME:text="))});
    if (port == kContentManagerPort && message == kCheckProblem) {
        // Any value but 1, or no CORRECT entry at all, counts as wrong.
        const bool right = Entry(entries, "CORRECT:long=") == "1";
        (right ? right_ : wrong_)++;
        std::string detail = "problem " + std::to_string(right_ + wrong_);
        const std::string_view skill = Entry(entries, "SKILL:name=");
        if (!skill.empty()) detail += " (" + std::string(skill) + ")";
        Say(time, "checked", detail + ": " + (right ? "right" : "wrong"));
    }
}

void ReadableView::Reply(std::string_view time, std::string_view entries) {
    if (open_sends_.empty()) return;
    const OpenSend send = std::move(open_sends_.back());
    // Popped before the port is looked at, so other replies keep the stack in step, and the loop
    // below sees just the sends that enclose this one.
    open_sends_.pop_back();
    if (send.port != "FileIOPort" || send.message != "30073") return;
    std::string file = send.file;
    if (file.size() >= 2 && file.front() == '"') file = file.substr(1, file.size() - 2);
    const bool written = Entry(entries, "STATUS:long=") == "1";
    if (written) {
        // A file written again raises its count and keeps its first place in the summary.
        const auto known = std::find_if(written_.begin(), written_.end(),
                                        [&file](const Written& w) { return w.file == file; });
        if (known == written_.end()) {
            written_.push_back(Written{file, 1});
        } else {
            ++known->times;
        }
        Say(time, "written", "the record file " + file);
    } else {
        ++unwritten_;
        Say(time, "written", "the record file " + file + " could NOT be written");
    }
    // A session record reaches its file inside the record manager's request that names it.
    for (const OpenSend& outer : open_sends_) {
        if (outer.port == kRecordManagerPort && outer.name.starts_with(kSessionPrefix)) {
            // A failed session write is told in its line but left out of the summary's count.
            if (written) sessions_.push_back(outer.name);
            Say(time, "session", outer.name + (written ? " written to " : " NOT written to ") + file);
            break;
        }
    }
}

void ReadableView::Finish(bool quit_requested, std::uint32_t time_ms) {
    if (finished_) return;
    finished_ = true;
    std::string why;
    const bool stopped = !stop_at_.empty() && !stop_refused_;
    // The first of the player's stop and the module's quit request ended it; the stop wins a tie.
    if (stopped && (module_quit_at_.empty() || std::stoul(stop_at_) <= std::stoul(module_quit_at_))) {
        why = "the player's stop at " + stop_at_;
    } else if (!module_quit_at_.empty()) {
        why = "the module's quit request at " + module_quit_at_;
    } else if (quit_requested) {
        // Neither a standing stop nor a module request was seen in the trace, so a quit the host
        // still reports is put down to the script.
        why = "the script's quit line";
    } else {
        why = "the session's time ran out (--time " + std::to_string(time_ms) + ")";
    }
    Say(last_time_, "end", why);

    out_ << "summary\n";
    std::string scenes;
    for (const std::string& scene : visits_) scenes += (scenes.empty() ? "" : ", ") + scene;
    out_ << "  scenes visited:  " << (scenes.empty() ? "none" : scenes) << '\n';
    out_ << "  problems:        " << right_ << " right, " << wrong_ << " wrong\n";
    std::string sessions = std::to_string(sessions_.size()) + " written";
    for (std::size_t i = 0; i < sessions_.size(); ++i) sessions += (i == 0 ? ": " : ", ") + sessions_[i];
    out_ << "  sessions:        " << sessions << '\n';
    std::string files;
    for (const Written& w : written_) files += (files.empty() ? "" : ", ") + w.file + " " + Times(w.times);
    // With two writes of CM, one of RM and one failure the line reads "CM 2 times, RM once; 1
    // write failed"; failures alone still replace "none".
    if (unwritten_ > 0) {
        files += (files.empty() ? "" : "; ") + std::to_string(unwritten_) + (unwritten_ == 1 ? " write" : " writes") +
                 " failed";
    }
    out_ << "  records written: " << (files.empty() ? "none" : files) << '\n';
    out_ << "  ended by:        " << why << '\n';
}

}  // namespace vellum
