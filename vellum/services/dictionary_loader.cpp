#include "vellum/services/dictionary_loader.h"

#include <algorithm>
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

namespace vellum {

namespace {

constexpr int kMaxDepth = 64;
constexpr std::uint32_t kMaxArrayValues = std::numeric_limits<std::int16_t>::max();
constexpr std::uint32_t kMaxTablePairs = kMaxArrayValues - PropertyStore::kSparePairs;
// A chain of references longer than the readers follow would load as a value that reads as nothing.
constexpr int kMaxReferenceChain = kPSMaxReferenceSteps;
constexpr std::string_view kReferenceKey = "$ref";

// A text number that stands for no text.
constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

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

// A step of a $ref path: a key (the number of its text) or a list position.
struct Step {
    bool is_index = false;
    std::uint32_t key = 0;
    std::uint32_t index = 0;
};

// A reference: its path, and once resolved the value it leads to.
struct Reference {
    std::uint32_t first = 0;  // its steps in `steps`
    std::uint32_t count = 0;
    const PSValue* target = nullptr;
    enum State : std::uint8_t { kUnresolved, kResolving, kResolved } state = kUnresolved;
};

// A value read but not yet placed in its container, and the key it sits under in a table.
struct Pending {
    PSValue value;
    std::uint32_t key;
};

// A table that holds TEMPLATE and FORMS lists, checked once the whole text is read.
struct FormsTable {
    std::uint32_t pairs;  // its first pair in the arena
    std::uint32_t count;
    std::uint32_t key;    // the key it sits under, kNoText for none
};

// Reads the JSON text's values and lays each container out as soon as it closes, in the store's own
// format, into an arena of 8-byte units. Until the whole text has been read and checked, a value holds
// what the store cannot yet: a name the number of its text, a list or a table the arena position of its
// block, a reference the number of its path. Build then copies the arena into the store and makes those
// real, so a refused dictionary takes neither store memory nor names.
class DictionaryReader {
  public:
    explicit DictionaryReader(std::size_t size_hint) {
        arena_.reserve(std::min<std::size_t>(size_hint / 4 + 16, kMaxDictionaryValues));
        pending_.reserve(256);
    }

    bool Null() { return Fail("null is not a dictionary value"); }
    bool Bool(bool) { return Fail("true and false are not dictionary values (use 1 and 0)"); }

    bool LongInteger(std::int64_t value, const char* text, std::size_t length) {
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
            return Fail("the integer ", std::string_view(text, length), " does not fit into 32 bits");
        }
        return Integer(static_cast<std::int32_t>(value));
    }

    bool Integer(std::int32_t value) {
        if (InPath()) {
            if (value < 0) return Fail("a $ref position is negative");
            steps_.push_back(Step{true, 0, static_cast<std::uint32_t>(value)});
            return true;
        }
        return Add(PSValue(kPSInteger, 1, static_cast<std::uint32_t>(value)));
    }

    // A number with a fraction or an exponent, or one of too many digits for any integer the store holds.
    bool RawNumber(const char* text, std::size_t length) {
        const std::string_view number(text, length);
        if (number.find_first_of(".eE") != std::string_view::npos) {
            return Fail("the number " + std::string(number) + " is not an integer");
        }
        return Fail("the integer " + std::string(number) + " does not fit into 32 bits");
    }

    bool String(const char* chars, std::size_t length, bool escaped) {
        const std::string_view text(chars, length);
        if (escaped && text.find('\0') != std::string_view::npos) return Fail("a name holds a NUL character");
        if (InPath()) {
            if (text.empty()) return Fail("a $ref path holds an empty key");
            steps_.push_back(Step{false, numbers_.Number(text), 0});
            return true;
        }
        return Add(PSValue(kPSName, 1, numbers_.Number(text)));
    }

    bool StartObject() {
        if (!Enter()) return false;
        frames_.push_back(Frame{Frame::kTable, pending_.size()});
        return true;
    }

    bool Key(const char* chars, std::size_t length, bool escaped) {
        const std::string_view text(chars, length);
        Frame& frame = frames_.back();
        if (frame.type == Frame::kReference) return Fail("an object with $ref holds nothing else");
        if (text == kReferenceKey) {
            if (pending_.size() != frame.pending_start || frame.has_key) {
                return Fail("$ref must be the only key of its object");
            }
            frame.type = Frame::kReference;
            return true;
        }
        if (text.empty()) return Fail("a key is empty");
        if (escaped && text.find('\0') != std::string_view::npos) return Fail("a key holds a NUL character");
        frame.key = numbers_.Number(text);
        frame.has_key = true;
        return true;
    }

    bool EndObject() {
        const Frame frame = frames_.back();
        if (frame.type == Frame::kReference) {
            if (!frame.has_path) return Fail("$ref needs a list of keys and positions");
            frames_.pop_back();
            return Place(PSValue(kPSReference, 1, frame.reference));
        }
        const std::size_t count = pending_.size() - frame.pending_start;
        if (count > kMaxTablePairs)
            return Fail("a table holds more than ", kMaxTablePairs, " keys");
        if (!UniqueKeys(frame.pending_start)) return false;
        frames_.pop_back();
        return Place(LayTable(frame.pending_start, static_cast<std::uint32_t>(count)));
    }

    bool StartArray() {
        if (!frames_.empty() && frames_.back().type == Frame::kReference) {
            Frame& reference = frames_.back();
            if (reference.has_path) return Fail("an object with $ref holds nothing else");
            reference.reference = static_cast<std::uint32_t>(references_.size());
            references_.push_back(Reference{static_cast<std::uint32_t>(steps_.size())});
            frames_.push_back(Frame{Frame::kPath, pending_.size()});
            return true;
        }
        if (!Enter()) return false;
        frames_.push_back(Frame{Frame::kArray, pending_.size()});
        return true;
    }

    bool EndArray() {
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (frame.type == Frame::kPath) {
            Reference& reference = references_.back();
            reference.count = static_cast<std::uint32_t>(steps_.size()) - reference.first;
            if (reference.count == 0) return Fail("a $ref path names no key");
            frames_.back().has_path = true;
            return true;
        }
        const std::size_t count = pending_.size() - frame.pending_start;
        if (count > kMaxArrayValues)
            return Fail("a list holds more than ", kMaxArrayValues, " values");
        return Place(LayArray(frame.pending_start, static_cast<std::uint32_t>(count)));
    }

    // After the whole text was read: the FORMS tables, then the references.
    bool Check() {
        for (const FormsTable& table : forms_tables_) {
            if (!CheckForms(table)) return false;
        }
        for (std::uint32_t i = 0; i < references_.size(); ++i) {
            if (!Resolve(i, 0)) return false;
        }
        // However the references were resolved, no chain may be longer than the readers follow.
        for (const Reference& reference : references_) {
            int chain = 1;
            for (const PSValue* at = reference.target; at->kind == kPSReference;
                 at = references_[at->payload].target) {
                if (++chain > kMaxReferenceChain) {
                    return Fail("the reference to " + PathText(reference) + " starts a chain of more than " +
                                std::to_string(kMaxReferenceChain) + " references");
                }
            }
        }
        return true;
    }

    // The store memory that Build takes: the root's slot and the arena.
    std::size_t StoreBytes() const { return sizeof(PSValue) * (1 + arena_.size()); }

    // After the whole text was read: whether the texts the name table does not hold yet fit into the
    // room it has left. Most dictionaries hold fewer texts than the table has room for, and are not
    // looked up one by one.
    bool NewTextsFit() const {
        const std::size_t left = ferrule::NamesLeft();
        if (texts().size() <= left) return true;
        std::size_t fresh = 0;
        for (const std::string_view text : texts()) fresh += ferrule::FindName(text) == 0 ? 1 : 0;
        return fresh <= left;
    }

    // Gives each text its name, copies the arena into the store and makes its values real there.
    PSValue* Build(PropertyStore& store) {
        names_.resize(texts().size());
        for (std::size_t i = 0; i < names_.size(); ++i) names_[i] = ferrule::InternName(texts()[i]);
        auto* const memory = reinterpret_cast<PSValue*>(store.Allocate(StoreBytes()));
        auto* const root = new (memory) PSValue(root_);
        base_ = memory + 1;
        if (!arena_.empty()) std::memcpy(static_cast<void*>(base_), arena_.data(), sizeof(PSValue) * arena_.size());
        MakeReal(*root);
        return root;
    }

    std::size_t values() const { return values_; }
    bool has_root = false;
    std::string error;

  private:
    struct Frame {
        enum Type { kArray, kTable, kReference, kPath } type;
        std::size_t pending_start;
        std::uint32_t key = kNoText;
        bool has_key = false;
        bool has_path = false;
        std::uint32_t reference = 0;
    };

    const std::vector<std::string_view>& texts() const { return numbers_.texts(); }

    // The failures are kept out of line, so that the paths that read values stay small.
    [[gnu::cold, gnu::noinline]] bool Fail(std::string_view why) {
        if (error.empty()) error = Where() + std::string(why);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Fail(std::string_view before, std::string_view text, std::string_view after) {
        return Fail(std::string(before).append(text).append(after));
    }
    [[gnu::cold, gnu::noinline]] bool Fail(std::string_view before, std::size_t count, std::string_view after) {
        return Fail(before, std::to_string(count), after);
    }

    // Where the reader is, as keys and list positions from the root ("LEVELS/FORMS/7: ").
    std::string Where() const {
        std::string where;
        for (const Frame& frame : frames_) {
            if (frame.type == Frame::kTable && frame.has_key) {
                where += (where.empty() ? "" : "/") + std::string(texts()[frame.key]);
            } else if (frame.type == Frame::kArray) {
                where += (where.empty() ? "" : "/") + std::to_string(pending_.size() - frame.pending_start);
            }
        }
        return where.empty() ? "" : "at " + where + ": ";
    }

    [[gnu::always_inline]] bool InPath() const { return !frames_.empty() && frames_.back().type == Frame::kPath; }

    [[gnu::always_inline]] bool Room() {
        if (values_ < kMaxDictionaryValues) return true;
        return Fail("the dictionary holds more than ", kMaxDictionaryValues, " values");
    }

    bool Enter() {
        if (InPath()) return Fail("a $ref path holds only keys and positions");
        if (!Room()) return false;
        if (frames_.size() >= kMaxDepth)
            return Fail("values are nested more than ", kMaxDepth, " deep");
        ++values_;
        return true;
    }

    [[gnu::always_inline]] bool Add(const PSValue& value) {
        if (frames_.empty()) return Fail("a dictionary is a JSON object");
        if (frames_.back().type == Frame::kReference) return Fail("$ref needs a list of keys and positions");
        if (!Room()) return false;
        ++values_;
        return Place(value);
    }

    // Puts a finished value into the container it belongs to.
    [[gnu::always_inline]] bool Place(const PSValue& value) {
        if (frames_.empty()) {
            if (value.kind != kPSTable) return Fail("a dictionary is a JSON object");
            root_ = value;
            has_root = true;
            return true;
        }
        Frame& frame = frames_.back();
        std::uint32_t key = kNoText;
        if (frame.type == Frame::kTable) {
            key = frame.key;
            frame.has_key = false;
        }
        pending_.push_back(Pending{value, key});
        return true;
    }

    std::uint32_t ArenaPosition() const { return static_cast<std::uint32_t>(arena_.size()); }

    PSValue LayArray(std::size_t start, std::uint32_t count) {
        const std::uint32_t block = ArenaPosition();
        for (std::size_t i = start; i < pending_.size(); ++i) arena_.push_back(pending_[i].value);
        pending_.resize(start);
        return PSValue(kPSArray, static_cast<std::int16_t>(count), block);
    }

    // A table's block: its header, its pairs, then its spare pairs.
    PSValue LayTable(std::size_t start, std::uint32_t count) {
        const std::uint32_t block = ArenaPosition();
        const std::uint32_t capacity = count + PropertyStore::kSparePairs;
        PSValue header;
        const PSTableHeader used{count, 0};
        static_assert(sizeof header == sizeof used);
        std::memcpy(static_cast<void*>(&header), &used, sizeof used);
        arena_.push_back(header);
        bool has_template = false;
        bool has_forms = false;
        for (std::size_t i = start; i < pending_.size(); ++i) {
            arena_.push_back(PSValue(kPSName, 1, pending_[i].key));
            arena_.push_back(pending_[i].value);
            has_template = has_template || pending_[i].key == template_text_;
            has_forms = has_forms || pending_[i].key == forms_text_;
        }
        arena_.resize(arena_.size() + 2 * PropertyStore::kSparePairs);
        pending_.resize(start);
        if (has_template && has_forms) {
            // The key this table will sit under is its container's current key, when that is a table.
            const std::uint32_t key =
                !frames_.empty() && frames_.back().type == Frame::kTable ? frames_.back().key : kNoText;
            forms_tables_.push_back(FormsTable{block + 1, count, key});
        }
        return PSValue(kPSTable, static_cast<std::int16_t>(capacity), block);
    }

    bool UniqueKeys(std::size_t start) {
        if (marks_.size() < texts().size()) marks_.resize(texts().size() * 2, 0);
        const std::uint32_t mark = ++last_mark_;
        for (std::size_t i = start; i < pending_.size(); ++i) {
            const std::uint32_t key = pending_[i].key;
            if (marks_[key] == mark) return Fail("the key ", texts()[key], " appears twice in one table");
            marks_[key] = mark;
        }
        // TEMPLATE and FORMS are found by their text numbers, known once the dictionary has used them:
        // they are looked for again only when new texts came.
        if ((template_text_ == kNoText || forms_text_ == kNoText) && texts().size() != texts_searched_) {
            texts_searched_ = texts().size();
            if (template_text_ == kNoText) template_text_ = numbers_.Find(KoNameGetString(PSTemplateKey()));
            if (forms_text_ == kNoText) forms_text_ = numbers_.Find(KoNameGetString(PSFormsKey()));
        }
        return true;
    }

    // The value of the table pair block's key (a text number), or null.
    const PSValue* Child(std::uint32_t pairs, std::uint32_t count, std::uint32_t key) const {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (arena_[pairs + 2 * i].payload == key) return &arena_[pairs + 2 * i + 1];
        }
        return nullptr;
    }

    bool CheckForms(const FormsTable& table) {
        const PSValue* names = Child(table.pairs, table.count, template_text_);
        const PSValue* rows = Child(table.pairs, table.count, forms_text_);
        if (names == nullptr || rows == nullptr || names->kind != kPSArray || rows->kind != kPSArray) return true;
        const std::string where =
            table.key == kNoText ? std::string("the FORMS table") : "the FORMS table " + std::string(texts()[table.key]);
        if (names->count == 0) return Fail(where + ": TEMPLATE names no field");
        for (std::int16_t i = 0; i < names->count; ++i) {
            if (arena_[names->payload + static_cast<std::uint32_t>(i)].kind != kPSName) {
                return Fail(where + ": TEMPLATE holds something other than names");
            }
        }
        if (rows->count % names->count != 0) {
            return Fail(where + ": FORMS holds " + std::to_string(rows->count) + " values, not whole rows of " +
                        std::to_string(names->count));
        }
        return true;
    }

    std::string PathText(const Reference& reference) const {
        std::string text;
        for (std::uint32_t i = 0; i < reference.count; ++i) {
            const Step& step = steps_[reference.first + i];
            text += (i == 0 ? "" : "/") + (step.is_index ? std::to_string(step.index) : std::string(texts()[step.key]));
        }
        return text;
    }

    bool Resolve(std::uint32_t index, int depth) {
        Reference& reference = references_[index];
        if (reference.state == Reference::kResolved) return true;
        if (reference.state == Reference::kResolving)
            return Fail("the reference to " + PathText(reference) + " leads back to itself");
        if (depth > kMaxReferenceChain)
            return Fail("references lead through more than " + std::to_string(kMaxReferenceChain) + " others");
        reference.state = Reference::kResolving;
        const PSValue* at = &root_;
        for (std::uint32_t i = 0; i < reference.count; ++i) {
            while (at->kind == kPSReference) {
                if (!Resolve(at->payload, depth + 1)) return false;
                at = references_[at->payload].target;
            }
            const Step& step = steps_[reference.first + i];
            const PSValue* found = nullptr;
            if (step.is_index && at->kind == kPSArray && step.index < static_cast<std::uint32_t>(at->count)) {
                found = &arena_[at->payload + step.index];
            } else if (!step.is_index && at->kind == kPSTable) {
                const std::uint32_t used = static_cast<std::uint32_t>(at->count) - PropertyStore::kSparePairs;
                found = Child(at->payload + 1, used, step.key);
            }
            if (found == nullptr) return Fail("the reference to " + PathText(reference) + " names no value");
            at = found;
        }
        if (at->kind == kPSReference && !Resolve(at->payload, depth + 1)) return false;
        reference.target = at;
        reference.state = Reference::kResolved;
        return true;
    }

    // The store's address of a value in the arena (or of the root).
    PSValue* InStore(const PSValue* arena_value) const {
        return arena_value == &root_ ? base_ - 1 : base_ + (arena_value - arena_.data());
    }

    // Makes a value copied into the store real: names for text numbers, addresses for arena positions.
    void MakeReal(PSValue& value) {
        switch (value.kind) {
            case kPSName:
                value.payload = names_[value.payload];
                break;
            case kPSReference:
                value.payload = AddressToWire(InStore(references_[value.payload].target));
                break;
            case kPSArray: {
                PSValue* const elements = base_ + value.payload;
                value.payload = AddressToWire(elements);
                for (std::int16_t i = 0; i < value.count; ++i) MakeReal(elements[i]);
                break;
            }
            case kPSTable: {
                PSValue* const block = base_ + value.payload;
                value.payload = AddressToWire(block);
                const std::uint32_t used = static_cast<std::uint32_t>(value.count) - PropertyStore::kSparePairs;
                for (std::uint32_t i = 0; i < used; ++i) {
                    PSValue& key = block[1 + 2 * i];
                    key.payload = names_[key.payload];
                    MakeReal(block[2 + 2 * i]);
                }
                break;
            }
            default:
                break;
        }
    }

    TextNumbers numbers_;
    std::vector<PSValue> arena_;
    std::vector<Pending> pending_;
    std::vector<Frame> frames_;
    std::vector<Step> steps_;
    std::vector<Reference> references_;
    std::vector<FormsTable> forms_tables_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t last_mark_ = 0;
    std::uint32_t template_text_ = kNoText;
    std::uint32_t forms_text_ = kNoText;
    std::size_t texts_searched_ = static_cast<std::size_t>(-1);
    std::vector<NameAtom> names_;
    PSValue root_;
    PSValue* base_ = nullptr;
    std::size_t values_ = 0;
};

}  // namespace

BuiltDictionary BuildDictionary(std::string_view json, PropertyStore& store) {
    return BuildDictionary(std::string(json), store);
}

BuiltDictionary BuildDictionary(std::string&& json, PropertyStore& store) {
    BuiltDictionary built;
    // The reader takes a NUL byte for the end of the text, which JSON has no place for.
    if (const void* nul = std::memchr(json.data(), '\0', json.size()); nul != nullptr) {
        built.error = "parse error at byte " +
                      std::to_string(static_cast<const char*>(nul) - json.data()) + ": a NUL byte";
        return built;
    }
    // The text is read in place: its texts are cut out of it, not copied. It reads values nested no
    // deeper than the reader takes (Enter), so its recursion stays bounded.
    DictionaryReader reader(json.size());
    std::string buffer(std::move(json));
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
    if (!reader.Check()) {
        built.error = reader.error;
        return built;
    }
    const std::size_t bytes = reader.StoreBytes();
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
    built.root = reader.Build(store);
    built.values = reader.values();
    return built;
}

}  // namespace vellum
