#include "vellum/services/dictionary_loader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/ferrule/text_hash.h"
#include "vellum/services/json_in_place.h"
#include "vellum/services/utf8_check.h"

namespace vellum {

namespace {

constexpr int kMaxDepth = 64;
constexpr std::uint32_t kMaxArrayValues = std::numeric_limits<std::int16_t>::max();
constexpr std::uint32_t kMaxTablePairs = kMaxArrayValues - PropertyStore::kSparePairs;
// A chain of references longer than the readers follow would load as a value that reads as nothing.
constexpr int kMaxReferenceChain = kPSMaxReferenceSteps;
constexpr std::string_view kReferenceKey = "$ref";
// The magnitude of the most negative 32-bit integer.
constexpr std::int64_t kMostMagnitude = std::int64_t{1} << 31;

// A text number that stands for no text.
constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

struct Node {
    std::int8_t kind = 0;
    std::uint32_t value = 0;  // integer or name
    std::uint32_t first = 0;  // children (arrays, tables) or path steps (references)
    std::uint32_t count = 0;
    // The key it sits under in its table: while the text is read, the key's text (kNoText for none),
    // then its name.
    std::uint32_t key = kNoText;
};

struct Step {
    bool is_index = false;
    std::uint32_t key = 0;  // the key's text while the text is read, then its name
    std::uint32_t index = 0;
};

// The texts of a dictionary by their number, for the names it is to hold. A name is asked for once per
// text, and only once the whole dictionary has been read, checked and found to fit into the name table.
// The texts stay where the parser cut them out of its copy of the dictionary, which outlives the table.
class TextNumbers {
  public:
    TextNumbers() : slots_(kFirstSlots, kNoText) {}

    // The number of the text, given now when the text is new.
    std::uint32_t Number(std::string_view text) {
        const std::uint32_t hash = ferrule::HashText(text);
        std::uint32_t slot = SlotOf(text, hash);
        if (slots_[slot] != kNoText) return slots_[slot];
        const auto number = static_cast<std::uint32_t>(texts_.size());
        texts_.push_back(text);
        hashes_.push_back(hash);
        slots_[slot] = number;
        if (texts_.size() * 2 > slots_.size()) Grow();
        return number;
    }

    // The number of the text, kNoText for one the dictionary does not hold.
    std::uint32_t Find(std::string_view text) const { return slots_[SlotOf(text, ferrule::HashText(text))]; }

    const std::vector<std::string_view>& texts() const { return texts_; }

  private:
    static constexpr std::size_t kFirstSlots = 1024;

    std::uint32_t SlotOf(std::string_view text, std::uint32_t hash) const {
        const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size() - 1);
        for (std::uint32_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t number = slots_[slot];
            if (number == kNoText || (hashes_[number] == hash && texts_[number] == text)) return slot;
        }
    }

    void Grow() {
        std::vector<std::uint32_t> slots(slots_.size() * 2, kNoText);
        const std::uint32_t mask = static_cast<std::uint32_t>(slots.size() - 1);
        for (std::uint32_t number = 0; number < texts_.size(); ++number) {
            std::uint32_t slot = hashes_[number] & mask;
            while (slots[slot] != kNoText) slot = (slot + 1) & mask;
            slots[slot] = number;
        }
        slots_ = std::move(slots);
    }

    std::vector<std::uint32_t> slots_;
    std::vector<std::string_view> texts_;  // by number, in the order first met
    std::vector<std::uint32_t> hashes_;
};

// Reads the JSON through the parser's event interface, one value at a time, into a flat tree of nodes,
// refusing what the store cannot hold. Children of a container are contiguous in `children`. Numbers
// come as their text, so that each is read exactly and a refusal can quote it.
class DictionaryReader {
  public:
    explicit DictionaryReader(std::size_t size_hint) {
        nodes.reserve(std::min<std::size_t>(size_hint / 8 + 16, kMaxDictionaryValues));
    }

    bool Null() { return Fail("null is not a dictionary value"); }
    bool Bool(bool) { return Fail("true and false are not dictionary values (use 1 and 0)"); }
    bool RawNumber(const char* text, std::size_t length) {
        // The parser hands over only well-formed JSON numbers: an optional minus, digits, then perhaps a
        // fraction or an exponent.
        const char* at = text;
        const char* const end = text + length;
        const bool negative = at != end && *at == '-';
        if (negative) ++at;
        std::int64_t magnitude = 0;
        for (; at != end && *at >= '0' && *at <= '9'; ++at) {
            magnitude = magnitude * 10 + (*at - '0');
            if (magnitude > kMostMagnitude) break;
        }
        const std::string_view number(text, length);
        if (number.find_first_of(".eE", static_cast<std::size_t>(at - text)) != std::string_view::npos) {
            return Fail("the number " + std::string(number) + " is not an integer");
        }
        if (at != end || magnitude > (negative ? kMostMagnitude : kMostMagnitude - 1)) {
            return Fail("the integer " + std::string(number) + " does not fit into 32 bits");
        }
        return Integer(static_cast<std::int32_t>(negative ? -magnitude : magnitude));
    }

    bool String(const char* chars, std::size_t length) {
        const std::string_view text(chars, length);
        if (text.find('\0') != std::string_view::npos) return Fail("a name holds a NUL character");
        if (!frames.empty() && frames.back().type == Frame::kPath) {
            if (text.empty()) return Fail("a $ref path holds an empty key");
            path.push_back(Step{false, TextNumber(text), 0});
            return true;
        }
        Node node;
        node.kind = kPSName;
        node.value = TextNumber(text);
        return Add(node);
    }

    bool StartObject() {
        if (!Enter()) return false;
        frames.push_back(Frame{Frame::kTable, NewNode(kPSTable), scratch.size()});
        return true;
    }

    bool Key(const char* chars, std::size_t length) {
        const std::string_view text(chars, length);
        Frame& frame = frames.back();
        if (frame.type == Frame::kReference) return Fail("an object with $ref holds nothing else");
        if (text == kReferenceKey) {
            if (scratch.size() != frame.scratch_start || frame.has_key) {
                return Fail("$ref must be the only key of its object");
            }
            frame.type = Frame::kReference;
            return true;
        }
        if (text.empty()) return Fail("a key is empty");
        if (text.find('\0') != std::string_view::npos) return Fail("a key holds a NUL character");
        frame.key = TextNumber(text);
        frame.has_key = true;
        return true;
    }

    bool EndObject() {
        Frame frame = frames.back();
        if (frame.type == Frame::kReference) {
            if (!frame.has_path) return Fail("$ref needs a list of keys and positions");
            frames.pop_back();
            return Place(frame.node);
        }
        const std::size_t count = scratch.size() - frame.scratch_start;
        if (count > kMaxTablePairs)
            return Fail("a table holds more than " + std::to_string(kMaxTablePairs) + " keys");
        if (!UniqueKeys(frame.scratch_start)) return false;
        frames.pop_back();
        return Finish(frame);
    }

    bool StartArray() {
        if (!frames.empty() && frames.back().type == Frame::kReference) {
            Frame& reference = frames.back();
            if (reference.has_path) return Fail("an object with $ref holds nothing else");
            Node& node = nodes[reference.node];
            node.kind = kPSReference;
            node.first = static_cast<std::uint32_t>(path.size());
            frames.push_back(Frame{Frame::kPath, reference.node, scratch.size()});
            return true;
        }
        if (!Enter()) return false;
        frames.push_back(Frame{Frame::kArray, NewNode(kPSArray), scratch.size()});
        return true;
    }

    bool EndArray() {
        Frame frame = frames.back();
        frames.pop_back();
        if (frame.type == Frame::kPath) {
            Node& node = nodes[frame.node];
            node.count = static_cast<std::uint32_t>(path.size()) - node.first;
            if (node.count == 0) return Fail("a $ref path names no key");
            frames.back().has_path = true;
            return true;
        }
        const std::size_t count = scratch.size() - frame.scratch_start;
        if (count > kMaxArrayValues)
            return Fail("a list holds more than " + std::to_string(kMaxArrayValues) + " values");
        return Finish(frame);
    }

    // The number of a text the dictionary holds, kNoText for one it does not.
    std::uint32_t NumberOf(std::string_view text) const { return numbers_.Find(text); }

    // After the whole text was read: whether the texts the name table does not hold yet fit into the
    // room it has left. Most dictionaries hold fewer texts than the table has room for, and are not looked up one by one.
    bool NewTextsFit() const {
        const std::size_t left = ferrule::NamesLeft();
        if (texts().size() <= left) return true;
        std::size_t fresh = 0;
        for (const std::string_view text : texts()) fresh += ferrule::FindName(text) == 0 ? 1 : 0;
        return fresh <= left;
    }

    // Gives each text its name and puts the names in place of the texts' numbers.
    void Intern() {
        // The parser ends every text it cuts out with a NUL, so each is a C string as it stands.
        std::vector<NameAtom> names(texts().size());
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = KoNameGet(texts()[i].data());
        for (Node& node : nodes) {
            if (node.kind == kPSName) node.value = names[node.value];
            node.key = node.key == kNoText ? 0 : names[node.key];
        }
        for (Step& step : path) {
            if (!step.is_index) step.key = names[step.key];
        }
    }

    std::vector<Node> nodes;
    std::vector<std::uint32_t> children;
    std::vector<Step> path;
    const std::vector<std::string_view>& texts() const { return numbers_.texts(); }
    std::uint32_t root = 0;
    bool has_root = false;
    std::string error;

  private:
    struct Frame {
        enum Type { kArray, kTable, kReference, kPath } type;
        std::uint32_t node;
        std::size_t scratch_start;
        std::uint32_t key = kNoText;
        bool has_key = false;
        bool has_path = false;
    };

    bool Fail(std::string why) {
        if (error.empty()) error = Where() + why;
        return false;
    }

    // Where the reader is, as keys and list positions from the root ("LEVELS/FORMS/7: ").
    std::string Where() const {
        std::string where;
        for (const Frame& frame : frames) {
            if (frame.type == Frame::kTable && frame.has_key) {
                where += (where.empty() ? "" : "/") + std::string(texts()[frame.key]);
            } else if (frame.type == Frame::kArray) {
                where += (where.empty() ? "" : "/") + std::to_string(scratch.size() - frame.scratch_start);
            }
        }
        return where.empty() ? "" : "at " + where + ": ";
    }

    bool Room() {
        if (nodes.size() < kMaxDictionaryValues) return true;
        return Fail("the dictionary holds more than " + std::to_string(kMaxDictionaryValues) + " values");
    }

    bool Enter() {
        if (!frames.empty() && frames.back().type == Frame::kPath) {
            return Fail("a $ref path holds only keys and positions");
        }
        if (!Room()) return false;
        if (frames.size() >= kMaxDepth)
            return Fail("values are nested more than " + std::to_string(kMaxDepth) + " deep");
        return true;
    }

    std::uint32_t NewNode(std::int8_t kind) {
        Node node;
        node.kind = kind;
        node.key = kNoText;
        nodes.push_back(node);
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }

    bool Integer(std::int32_t value) {
        if (!frames.empty() && frames.back().type == Frame::kPath) {
            if (value < 0) return Fail("a $ref position is negative");
            path.push_back(Step{true, 0, static_cast<std::uint32_t>(value)});
            return true;
        }
        Node node;
        node.kind = kPSInteger;
        node.value = static_cast<std::uint32_t>(value);
        return Add(node);
    }

    bool Add(const Node& node) {
        if (frames.empty()) return Fail("a dictionary is a JSON object");
        if (frames.back().type == Frame::kReference) return Fail("$ref needs a list of keys and positions");
        if (!Room()) return false;
        nodes.push_back(node);
        return Place(static_cast<std::uint32_t>(nodes.size() - 1));
    }

    // Puts a finished value into the container it belongs to.
    bool Place(std::uint32_t index) {
        if (frames.empty()) {
            if (nodes[index].kind != kPSTable) return Fail("a dictionary is a JSON object");
            root = index;
            has_root = true;
            return true;
        }
        Frame& frame = frames.back();
        if (frame.type == Frame::kTable) {
            nodes[index].key = frame.key;
            frame.has_key = false;
        }
        scratch.push_back(index);
        return true;
    }

    // Moves a closed container's values from the scratch stack to its node and places the node.
    bool Finish(const Frame& frame) {
        Node& node = nodes[frame.node];
        node.first = static_cast<std::uint32_t>(children.size());
        node.count = static_cast<std::uint32_t>(scratch.size() - frame.scratch_start);
        children.insert(children.end(), scratch.begin() + static_cast<std::ptrdiff_t>(frame.scratch_start),
                        scratch.end());
        scratch.resize(frame.scratch_start);
        return Place(frame.node);
    }

    bool UniqueKeys(std::size_t start) {
        sorted.clear();
        for (std::size_t i = start; i < scratch.size(); ++i) sorted.push_back(nodes[scratch[i]].key);
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        if (twice != sorted.end()) return Fail("the key " + std::string(texts()[*twice]) + " appears twice in one table");
        return true;
    }

    std::uint32_t TextNumber(std::string_view text) { return numbers_.Number(text); }

    TextNumbers numbers_;
    std::vector<Frame> frames;
    std::vector<std::uint32_t> scratch;
    std::vector<std::uint32_t> sorted;
};

// Checks the parsed tree, resolves its references and lays it out in the store.
class DictionaryBuilder {
  public:
    explicit DictionaryBuilder(DictionaryReader& tree) : tree_(tree) {}

    // Runs while keys and names are still the numbers of their texts, before any name is given.
    bool Check() {
        const std::uint32_t template_name = tree_.NumberOf(KoNameGetString(PSTemplateKey()));
        const std::uint32_t forms_name = tree_.NumberOf(KoNameGetString(PSFormsKey()));
        for (const Node& node : tree_.nodes) {
            if (node.kind != kPSTable) continue;
            const Node* names = Child(node, template_name);
            const Node* rows = Child(node, forms_name);
            if (names == nullptr || rows == nullptr || names->kind != kPSArray || rows->kind != kPSArray)
                continue;
            const std::string where =
                node.key == kNoText ? std::string("the FORMS table") : "the FORMS table " + std::string(tree_.texts()[node.key]);
            if (names->count == 0) return Fail(where + ": TEMPLATE names no field");
            for (std::uint32_t i = 0; i < names->count; ++i) {
                if (tree_.nodes[tree_.children[names->first + i]].kind != kPSName) {
                    return Fail(where + ": TEMPLATE holds something other than names");
                }
            }
            if (rows->count % names->count != 0) {
                return Fail(where + ": FORMS holds " + std::to_string(rows->count) +
                            " values, not whole rows of " + std::to_string(names->count));
            }
        }
        state_.assign(tree_.nodes.size(), kUnresolved);
        target_.assign(tree_.nodes.size(), 0);
        for (std::uint32_t i = 0; i < tree_.nodes.size(); ++i) {
            if (tree_.nodes[i].kind == kPSReference && !Resolve(i, 0)) return false;
        }
        // However the references were resolved, no chain may be longer than the readers follow.
        for (std::uint32_t i = 0; i < tree_.nodes.size(); ++i) {
            int chain = 0;
            for (std::uint32_t at = i; tree_.nodes[at].kind == kPSReference; at = target_[at]) {
                if (++chain > kMaxReferenceChain) {
                    return Fail("the reference to " + PathText(tree_.nodes[i]) +
                                " starts a chain of more than " + std::to_string(kMaxReferenceChain) +
                                " references");
                }
            }
        }
        return true;
    }

    // The store memory that Build takes.
    std::size_t StoreBytes() const {
        std::size_t bytes = sizeof(PSValue);
        for (const Node& node : tree_.nodes) {
            if (node.kind == kPSArray) bytes += sizeof(PSValue) * node.count;
            if (node.kind == kPSTable)
                bytes += sizeof(PSTableHeader) + sizeof(PSPair) * (node.count + PropertyStore::kSparePairs);
        }
        return bytes;
    }

    PSValue* Build(PropertyStore& store) {
        next_ = store.Allocate(StoreBytes());
        placed_.assign(tree_.nodes.size(), nullptr);
        PSValue* root = new (Carve(sizeof(PSValue))) PSValue();
        Lay(tree_.root, root);
        for (std::uint32_t i = 0; i < tree_.nodes.size(); ++i) {
            if (tree_.nodes[i].kind == kPSReference) placed_[i]->payload = AddressToWire(placed_[target_[i]]);
        }
        return root;
    }

    std::string error;

  private:
    enum State : std::uint8_t { kUnresolved, kResolving, kResolved };

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    const Node* Child(const Node& table, std::uint32_t key) const {
        if (key == kNoText) return nullptr;
        for (std::uint32_t i = 0; i < table.count; ++i) {
            const Node& child = tree_.nodes[tree_.children[table.first + i]];
            if (child.key == key) return &child;
        }
        return nullptr;
    }

    std::string PathText(const Node& reference) const {
        std::string text;
        for (std::uint32_t i = 0; i < reference.count; ++i) {
            const Step& step = tree_.path[reference.first + i];
            text += (i == 0 ? "" : "/") +
                    (step.is_index ? std::to_string(step.index) : std::string(tree_.texts()[step.key]));
        }
        return text;
    }

    bool Resolve(std::uint32_t index, int depth) {
        if (state_[index] == kResolved) return true;
        const Node& reference = tree_.nodes[index];
        if (state_[index] == kResolving)
            return Fail("the reference to " + PathText(reference) + " leads back to itself");
        if (depth > kMaxReferenceChain)
            return Fail("references lead through more than " + std::to_string(kMaxReferenceChain) +
                        " others");
        state_[index] = kResolving;
        std::uint32_t at = tree_.root;
        for (std::uint32_t i = 0; i < reference.count; ++i) {
            while (tree_.nodes[at].kind == kPSReference) {
                if (!Resolve(at, depth + 1)) return false;
                at = target_[at];
            }
            const Step& step = tree_.path[reference.first + i];
            const Node& here = tree_.nodes[at];
            bool found = false;
            if (step.is_index && here.kind == kPSArray && step.index < here.count) {
                at = tree_.children[here.first + step.index];
                found = true;
            } else if (!step.is_index && here.kind == kPSTable) {
                for (std::uint32_t c = 0; c < here.count && !found; ++c) {
                    const std::uint32_t child = tree_.children[here.first + c];
                    if (tree_.nodes[child].key == step.key) {
                        at = child;
                        found = true;
                    }
                }
            }
            if (!found) return Fail("the reference to " + PathText(reference) + " names no value");
        }
        if (tree_.nodes[at].kind == kPSReference && !Resolve(at, depth + 1)) return false;
        target_[index] = at;
        state_[index] = kResolved;
        return true;
    }

    void* Carve(std::size_t bytes) {
        void* at = next_;
        next_ += bytes;
        return at;
    }

    void Lay(std::uint32_t index, PSValue* slot) {
        const Node& node = tree_.nodes[index];
        placed_[index] = slot;
        switch (node.kind) {
            case kPSInteger:
                *slot = PSValue(kPSInteger, 1, node.value);
                break;
            case kPSName:
                *slot = PSValue(static_cast<NameAtom>(node.value));
                break;
            case kPSReference:
                *slot = PSValue(kPSReference, 1, 0);  // pointed at its target once everything is laid out
                break;
            case kPSArray: {
                auto* elements = static_cast<PSValue*>(Carve(sizeof(PSValue) * node.count));
                for (std::uint32_t i = 0; i < node.count; ++i) new (elements + i) PSValue();
                *slot = PSValue(kPSArray, static_cast<std::int16_t>(node.count), AddressToWire(elements));
                for (std::uint32_t i = 0; i < node.count; ++i)
                    Lay(tree_.children[node.first + i], elements + i);
                break;
            }
            case kPSTable: {
                const std::uint32_t capacity = node.count + PropertyStore::kSparePairs;
                auto* header = new (Carve(sizeof(PSTableHeader))) PSTableHeader{node.count, 0};
                auto* pairs = static_cast<PSPair*>(Carve(sizeof(PSPair) * capacity));
                for (std::uint32_t i = 0; i < capacity; ++i) new (pairs + i) PSPair();
                *slot = PSValue(kPSTable, static_cast<std::int16_t>(capacity), AddressToWire(header));
                for (std::uint32_t i = 0; i < node.count; ++i) {
                    const std::uint32_t child = tree_.children[node.first + i];
                    pairs[i].key = PSValue(static_cast<NameAtom>(tree_.nodes[child].key));
                    Lay(child, &pairs[i].value);
                }
                break;
            }
            default:
                break;
        }
    }

    DictionaryReader& tree_;
    std::vector<std::uint8_t> state_;
    std::vector<std::uint32_t> target_;
    std::vector<PSValue*> placed_;
    std::byte* next_ = nullptr;
};

}  // namespace

BuiltDictionary BuildDictionary(std::string_view json, PropertyStore& store) {
    BuiltDictionary built;
    // The parser takes a NUL byte for the end of the text, which JSON has no place for; the text's UTF-8
    // is checked whole, once, before it is read.
    if (const void* nul = std::memchr(json.data(), '\0', json.size()); nul != nullptr) {
        built.error = "parse error at byte " +
                      std::to_string(static_cast<const char*>(nul) - json.data()) + ": a NUL byte";
        return built;
    }
    if (!IsUtf8(json)) {
        built.error = "parse error: the text is not UTF-8";
        return built;
    }
    // The parser reads a copy of the text in place: its texts are cut out of the copy, not copied again.
    // It reads values nested no deeper than the reader takes (Enter), so its recursion stays bounded.
    DictionaryReader reader(json.size());
    std::string buffer(json);
    JsonInPlace parser(buffer.data(), buffer.size());
    const bool parsed = parser.Read(reader);
    if (!parsed || !reader.has_root) {
        if (!reader.error.empty()) {
            built.error = reader.error;
        } else if (!parsed) {
            built.error = parser.error;
        } else {
            built.error = "the text is not a whole JSON object";
        }
        return built;
    }
    DictionaryBuilder builder(reader);
    if (!builder.Check()) {
        built.error = builder.error;
        return built;
    }
    const std::size_t bytes = builder.StoreBytes();
    if (bytes > store.bytes_left()) {
        built.error = "it needs " + std::to_string(bytes) + " bytes of the property store, which has " +
                      std::to_string(store.bytes_left()) + " left of its " +
                      std::to_string(PropertyStore::kMemoryBudget);
        return built;
    }
    // Its names are counted before any is given: a dictionary whose names would exhaust the name table
    // is refused whole, as is one refused for any other reason above.
    if (!reader.NewTextsFit()) {
        built.error = "it holds more new names than the name table has room for (" +
                      std::to_string(ferrule::NamesLeft()) + ")";
        return built;
    }
    reader.Intern();
    built.root = builder.Build(store);
    built.values = reader.nodes.size();
    return built;
}

}  // namespace vellum
