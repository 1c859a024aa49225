#include "vellum/services/new_names.h"

#include <cstddef>
#include <string>
#include <unordered_set>

#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

namespace {

// Counts the texts of a JSON text (keys and names) that the name table does not hold yet, interning
// none, and stops once they are more than `limit`. A scan of the quoted texts, not a parse: a text with
// an escape, and a text that is no name at all, count as new, which can only make the count larger.
std::size_t CountNewTexts(std::string_view json, std::size_t limit) {
    std::unordered_set<std::string_view> new_texts;
    std::size_t escaped = 0;
    for (std::size_t at = json.find('"'); at != std::string_view::npos && new_texts.size() + escaped <= limit;
         at = json.find('"', at + 1)) {
        const std::size_t start = at + 1;
        bool has_escape = false;
        for (at = start; at < json.size() && json[at] != '"'; ++at) {
            if (json[at] == '\\') {
                has_escape = true;
                ++at;
            }
        }
        if (at >= json.size()) break;
        const std::string_view text = json.substr(start, at - start);
        if (has_escape) {
            ++escaped;
        } else if (ferrule::FindName(text) == 0) {
            new_texts.insert(text);
        }
    }
    return new_texts.size() + escaped;
}

}  // namespace

bool NewNamesFit(std::string_view json, std::string& error) {
    const std::size_t left = ferrule::NamesLeft();
    if (CountNewTexts(json, left) <= left) return true;
    error = "it holds more new names than the name table has room for (" + std::to_string(left) + ")";
    return false;
}

}  // namespace vellum
