// ProfileFile: a private-profile (INI) settings file held in memory as its lines, so that
// reading and changing a few keys keeps everything else of the file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pairlane {

// Sections and keys are matched without regard to ASCII case; values are trimmed of blanks;
// of duplicate sections and keys the first one counts. Lines that are neither section headers
// nor "key=value" (comments, junk) are kept as they are. LF and CRLF files are read; every
// line keeps its own ending, and new lines take that of the file's first line (LF for a new file).
class ProfileFile {
  public:
    // A file larger than this is not taken as a settings file.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    ProfileFile() = default;
    static ProfileFile fromText(std::string_view text);

    // The file at path; an empty profile when it is missing. Unreadable or oversized files
    // also give an empty profile and mark it as not to be written over (see writable()).
    static ProfileFile load(const std::filesystem::path& path);

    // The trimmed value of the first matching key of the first matching section.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // GetPrivateProfileString-like: the value or the fallback, cut to maxChars characters
    // (at a UTF-8 character boundary).
    std::string text(std::string_view section, std::string_view key, std::string_view fallback,
                     std::size_t maxChars) const;
    // GetPrivateProfileInt-like: a missing key gives the fallback; a present one gives its
    // leading decimal number (optional sign), 0 when it has none, clamped to the i32 range.
    std::int32_t integer(std::string_view section, std::string_view key, std::int32_t fallback) const;
    // The same for unsigned values ("%lu"), clamped to 0 .. 2^32-1.
    std::uint32_t unsignedInteger(std::string_view section, std::string_view key,
                                  std::uint32_t fallback) const;

    // Replaces the first matching key in place, or adds it at the end of its section, or adds
    // the section at the end of the file. Line breaks in the value become blanks.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string toText() const;
    // Writes the whole file atomically (temporary file, flush, rename); creates the folder. A text
    // larger than kMaxFileBytes is not written: load() would refuse it, and with it every setting.
    bool save(const std::filesystem::path& path) const;

    // False for a profile loaded from a file that could not be read whole; saving refuses
    // to replace such a file, so nothing of it is lost.
    bool writable() const { return writable_; }

  private:
    // The first section of a name, found once per load: its header line, and for the first line of
    // each key its distance from the header, so that a look-up reads no other line. Only a section's
    // own key lines are ever inserted into it, so these distances stay as they are; the headers of
    // the sections after it move down.
    struct Section {
        std::size_t header = 0;
        std::size_t contentEnd = 1;  // distance from the header to just past its last non-blank line
        std::unordered_map<std::string, std::size_t> keys;  // lower-case key -> distance from the header
    };
    void buildIndex();
    const Section* findSection(std::string_view section) const;
    std::optional<std::size_t> findKey(const Section& section, std::string_view key) const;

    struct Line {
        std::string text;  // without its line ending
        bool crlf = false;
    };
    void insertLine(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::vector<Section> sections_;                            // in file order
    std::unordered_map<std::string, std::size_t> sectionAt_;  // lower-case name -> index in sections_
    bool crlf_ = false;           // the ending of new lines
    bool byteOrderMark_ = false;  // a UTF-8 mark before the first line, kept
    bool writable_ = true;
};

// The leading decimal number of a text (optional sign after blanks), 0 when there is none;
// clamped to [minimum, maximum].
std::int64_t leadingNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum);

// The text cut to at most maxChars UTF-8 characters, never inside a character.
std::string truncateUtf8(std::string_view text, std::size_t maxChars);

}  // namespace pairlane
