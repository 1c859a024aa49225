#pragma once
// ReadableView: a session told for a person rather than a program. It reads the lines of the trace as
// the host writes them and keeps what a person follows: the scenes as they start, what is said and
// heard (the sound sprite and its clip), the texts shown, what the player did, each problem checked
// and its result, the records written, the host's own problems and messages, and at the end a summary
// of the whole session.
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace vellum {

// A stream buffer that hands each whole line written into it (without its line break) to `line`.
class LineSink : public std::streambuf {
  public:
    explicit LineSink(std::function<void(std::string_view)> line) : line_(std::move(line)) {}
    // Hands on a last line that has no line break yet.
    void Flush();

  protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    std::function<void(std::string_view)> line_;
    std::string pending_;
};

class ReadableView {
  public:
    explicit ReadableView(std::ostream& out) : out_(out) {}

    // One line of the trace, as vellum/README.md describes the format.
    void Line(std::string_view line);

    // Why the session ended, and the summary. `quit_requested`: the host was asked to quit (by the
    // module, the player's stop or the script's quit line); otherwise the session's time ran out.
    void Finish(bool quit_requested, std::uint32_t time_ms);

  private:
    struct OpenSend {
        std::string port;
        std::string message;
        std::string name;  // the request's NAME, when it has one
        std::string file;  // FileIOPort's FILENAME, when it has one
    };
    struct Written {
        std::string file;
        int times = 0;
    };

    void Say(std::string_view time, std::string_view what, std::string_view detail);
    void Event(std::string_view time, std::string_view port, std::string_view message, std::string_view entries);
    void Note(std::string_view time, std::string_view text);
    void Send(std::string_view time, std::string_view port, std::string_view message, std::string_view entries);
    void Reply(std::string_view time, std::string_view entries);

    std::ostream& out_;
    std::vector<OpenSend> open_sends_;
    std::set<std::string, std::less<>> scenes_;         // the scenes the host has loaded
    std::set<std::string, std::less<>> sound_sprites_;  // the sprites that are sounds
    std::vector<std::string> visits_;                   // the scenes in the order they started
    std::vector<std::string> sessions_;                 // session records written
    std::vector<Written> written_;                      // record files written, in their first order
    int right_ = 0;
    int wrong_ = 0;
    int unwritten_ = 0;
    std::string last_time_;
    // How the session ended, when the trace says so: the player's stop or the module's quit request.
    std::string stop_at_;
    bool stop_refused_ = false;
    std::string module_quit_at_;
    bool finished_ = false;
};

}  // namespace vellum
