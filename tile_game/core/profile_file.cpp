/*
 * Parses INI text into lines plus an index of first sections and first keys, answers look-ups from
 * that index and edits the lines in place. load() passes the bytes to fromText(), which splits
 * them and calls buildIndex(); save() joins the lines with toText() and swaps the result in by
 * rename. The index stores line positions, not text, so setValue() has to keep it in step, and
 * insertions into lines_ go through insertLine(), which moves the later headers.
 */
#include "profile_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

namespace pairlane {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), asciiLower);
    return out;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // close is at least 1 because t starts with '[', so close - 1 cannot wrap. "[]" gives an empty
    // name, and text after the bracket is ignored.
    return trim(t.substr(1, close - 1));
}

// Both views point into the line given to keyLine() and last only as long as that text.
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; comments and lines without '=' have none.
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view t = trim(line);
    // A line with '[' but no ']' is no header either, so it counts as plain text and does not end
    // the section.
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // The first '=' splits, so "a=b=c" has the key a and the value b=c.
    return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

std::string withoutLineBreaks(std::string_view value) {
    std::string out(value);
    // A line break kept in a value would split it into two lines at the next load.
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

}  // namespace

std::int64_t leadingNumber(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
    std::string_view t = trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // Digits beyond what any 64-bit value needs only keep the value saturated.
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    std::int64_t magnitude = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') break;
        // magnitude is at most 2^40 before each step, so the multiplication cannot overflow 64
        // bits.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'), kCap);
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    // "-5x" gives -5 in integer() but 0 in unsignedInteger(), whose minimum is 0.
    return std::clamp(v, minimum, maximum);
}

std::string truncateUtf8(std::string_view text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool continuation = (byte & 0xC0) == 0x80;
        if (!continuation) {
            // The cut waits for the first byte of the character after the last allowed one, so
            // continuation bytes stay with their character: "aéb" cut to 2 keeps three bytes.
            if (chars == maxChars) return std::string(text.substr(0, i));
            ++chars;
        }
    }
    return std::string(text);
}

ProfileFile ProfileFile::fromText(std::string_view text) {
    ProfileFile file;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        file.byteOrderMark_ = true;
    }
    file.lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const bool crlf = !lastLine && !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        // The first line decides the ending of inserted lines; a single unterminated line leaves
        // it at LF.
        if (file.lines_.empty() && !lastLine) file.crlf_ = crlf;
        // An unterminated last line is ended like the rest of the file.
        file.lines_.push_back(Line{std::string(line), lastLine ? file.crlf_ : crlf});
        // After a final '\n' start equals the size and the loop ends, so "a\n" is one line, not
        // two.
        start = lastLine ? text.size() : end + 1;
    }
    file.buildIndex();
    return file;
}

void ProfileFile::buildIndex() {
    sections_.clear();
    sectionAt_.clear();
    Section* current = nullptr;  // null outside a first section of its name
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view text = lines_[i].text;
        if (const auto name = sectionName(text)) {
            const auto [at, added] = sectionAt_.try_emplace(lowerCase(*name), sections_.size());
            current = nullptr;
            if (added) {
                sections_.push_back(Section{i, 1, {}});
                // Later growth of sections_ cannot leave this pointer dangling in use, because the
                // next push_back comes only after a header has reset current.
                current = &sections_.back();
            }
            continue;
        }
        if (current == nullptr) continue;
        if (!trim(text).empty()) current->contentEnd = i - current->header + 1;
        if (const auto kv = keyLine(text)) current->keys.try_emplace(lowerCase(kv->key), i - current->header);
    }
}

ProfileFile ProfileFile::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return ProfileFile{};
    ProfileFile unreadable;
    // Set before the checks, so each failure below returns a profile that save() refuses to write.
    unreadable.writable_ = false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable;
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read must not pass for the whole file, since a later save would drop the rest.
    if (in.gcount() != static_cast<std::streamsize>(text.size())) return unreadable;
    return fromText(text);
}

// The pointer goes into sections_, so adding a section can invalidate it.
const ProfileFile::Section* ProfileFile::findSection(std::string_view section) const {
    const auto at = sectionAt_.find(lowerCase(section));
    return at == sectionAt_.end() ? nullptr : &sections_[at->second];
}

std::optional<std::size_t> ProfileFile::findKey(const Section& section, std::string_view key) const {
    const auto at = section.keys.find(lowerCase(key));
    if (at == section.keys.end()) return std::nullopt;
    return section.header + at->second;
}

std::optional<std::string> ProfileFile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) return std::nullopt;
    const auto k = findKey(*s, key);
    if (!k) return std::nullopt;
    // The index holds only lines that keyLine() accepted, and setValue() replaces one only with a
    // line of the same key, so the result can be dereferenced unchecked.
    return std::string(keyLine(lines_[*k].text)->value);
}

std::string ProfileFile::text(std::string_view section, std::string_view key, std::string_view fallback,
                              std::size_t maxChars) const {
    const auto v = value(section, key);
    // An empty value counts as present: "key=" gives an empty text, not the fallback.
    return truncateUtf8(v ? std::string_view(*v) : fallback, maxChars);
}

std::int32_t ProfileFile::integer(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const auto v = value(section, key);
    if (!v) return fallback;
    return static_cast<std::int32_t>(leadingNumber(*v, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t ProfileFile::unsignedInteger(std::string_view section, std::string_view key,
                                           std::uint32_t fallback) const {
    const auto v = value(section, key);
    if (!v) return fallback;
    return static_cast<std::uint32_t>(leadingNumber(*v, 0, std::numeric_limits<std::uint32_t>::max()));
}

void ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + withoutLineBreaks(trim(value));
    const Section* found = findSection(section);
    if (found == nullptr) {
        // Sets the new section off with a blank line, unless the file is empty or already ends
        // with one.
        if (!lines_.empty() && !trim(lines_.back().text).empty()) insertLine(lines_.size(), "");
        const std::size_t header = lines_.size();
        insertLine(header, "[" + std::string(section) + "]");
        insertLine(header + 1, line);
        // Indexed as a load of the file would index these two lines.
        const auto name = sectionName(lines_[header].text);
        if (name && sectionAt_.try_emplace(lowerCase(*name), sections_.size()).second) {
            // contentEnd is 2, the header and its one key line, so the next new key lands right
            // below them.
            sections_.push_back(Section{header, 2, {}});
            if (const auto kv = keyLine(line)) sections_.back().keys.emplace(lowerCase(kv->key), 1);
        }
        return;
    }
    if (const auto k = findKey(*found, key)) {
        // Only the text changes, so the line keeps its own ending, while the key takes the
        // caller's spelling.
        lines_[*k].text = std::move(line);
        return;
    }
    // After the last non-blank line of the section, so a blank line before the next section stays.
    Section& s = sections_[static_cast<std::size_t>(found - sections_.data())];
    // Taken before contentEnd grows. As contentEnd is at least 1, at lies below this section's
    // header, which insertLine() therefore leaves in place.
    const std::size_t at = s.header + s.contentEnd;
    if (const auto kv = keyLine(line)) s.keys.try_emplace(lowerCase(kv->key), s.contentEnd);
    ++s.contentEnd;
    insertLine(at, std::move(line));
}

void ProfileFile::insertLine(std::size_t at, std::string text) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), crlf_});
    for (Section& s : sections_) {
        if (s.header >= at) ++s.header;
    }
}

std::string ProfileFile::toText() const {
    std::string out = byteOrderMark_ ? "\xEF\xBB\xBF" : "";
    for (const auto& line : lines_) {
        out += line.text;
        out += line.crlf ? "\r\n" : "\n";
    }
    return out;
}

bool ProfileFile::save(const std::filesystem::path& path) const {
    if (!writable_ || path.empty()) return false;
    const std::string text = toText();
    if (text.size() > kMaxFileBytes) return false;
    std::error_code ec;
    const auto folder = path.parent_path();
    // The error is not checked here: if the folder is still missing, fopen() fails and save()
    // returns false.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    std::filesystem::path temporary = path;
    // Being in the same folder keeps the rename within one directory, and the process id keeps two
    // processes from writing the same temporary file.
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(temporary.c_str(), "wb");
        if (!f) return false;
        // The data is synced before the rename; otherwise a crash could leave the path naming an
        // incomplete file.
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
                             std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
        // Closed even after a failed write, so the handle is released, and a late error reported
        // by fclose() still counts.
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The new file keeps the permissions of the one it replaces.
    const auto old = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_regular_file(old)) {
        std::filesystem::permissions(temporary, old.permissions(), ec);
    }
    // rename() sets ec afresh, so a failure to copy the permissions does not fail the save.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace pairlane
