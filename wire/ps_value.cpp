/*
 * Reads the host's trees of tagged values in place. The small readers test kinds and follow
 * references; GetElement and Find go on into the element and pair blocks that a payload addresses,
 * checking kind and bounds first. The FORMS functions build on them to treat one flat array as
 * rows of named fields. Returned pointers lead into the host's tree, so they hold only as long as
 * that tree does. Insert does the writing, and PSFormsField uses it to remember a row.
 */
#include "wire/ps_value.h"

#include <algorithm>

#include "wire/host_keywords.h"
#include "wire/names.h"
#include "wire/wire_address.h"

namespace {

PSValue* Target(const PSValue* value) {
    return WireToAddress<PSValue>(value->payload);
}

// Follows references until the value is not one (or the chain ends in null). The host refuses
// reference loops when it loads a dictionary; the bound only keeps a damaged tree from holding a
// reader forever.
PSValue* DerefAll(const PSValue* value) {
    // Steps 0 to 63 each follow one reference; a 65th reference ends in null.
    for (int step = 0; value != nullptr && value->kind == kPSReference; ++step) {
        if (step == kPSMaxReferenceSteps) return nullptr;
        value = Target(value);
    }
    return const_cast<PSValue*>(value);
}

// The pairs of a table value in use (bounded by the capacity), or 0 pairs when it is not a table.
struct PairView {
    PSTableHeader* header = nullptr;
    PSPair* pairs = nullptr;
    std::uint32_t used = 0;
};

PairView Pairs(const PSValue* table) {
    PairView view;
    if (table == nullptr || table->kind != kPSTable || table->payload == 0) return view;
    view.header = WireToAddress<PSTableHeader>(table->payload);
    view.pairs = reinterpret_cast<PSPair*>(view.header + 1);
    // A negative count means no capacity instead of a huge unsigned number. The smaller of the two
    // bounds then keeps readers inside the block: used 9 with capacity 4 gives 4 pairs.
    const std::uint32_t capacity = table->count > 0 ? static_cast<std::uint32_t>(table->count) : 0;
    view.used = std::min(view.header->used, capacity);
    return view;
}

int TemplateNames(const PSValue* template_list) {
    const PSValue* list = DerefAll(template_list);
    if (list == nullptr || list->kind != kPSArray || list->payload == 0 || list->count <= 0) return 0;
    return list->count;
}

}  // namespace

bool PSValue::IsReference(const PSValue* value) {
    return value != nullptr && value->kind == kPSReference;
}

PSValue* PSValue::Deref(const PSValue* value) {
    if (value == nullptr) return nullptr;
    return value->kind == kPSReference ? Target(value) : const_cast<PSValue*>(value);
}

// The kind is not checked: a name gives its atom, an array the address of its block.
std::int32_t PSValue::GetLong(const PSValue* value) {
    const PSValue* target = Deref(value);
    return target == nullptr ? 0 : static_cast<std::int32_t>(target->payload);
}

NameAtom PSValue::GetName(const PSValue* value) {
    return value == nullptr ? 0 : static_cast<NameAtom>(value->payload & 0xFFFFu);
}

bool PSValue::IsLong(const PSValue* value) {
    return value != nullptr && value->kind == kPSInteger;
}

bool PSValue::IsName(const PSValue* value) {
    return value != nullptr && value->kind == kPSName;
}

bool PSValue::IsArray(const PSValue* value) {
    const PSValue* target = Deref(value);
    return target != nullptr && target->kind == kPSArray;
}

bool PSValue::IsKind13(const PSValue* value) {
    const PSValue* target = Deref(value);
    return target != nullptr && target->kind == kPSKind13;
}

int PSValue::GetCount(const PSValue* value) {
    const PSValue* target = Deref(value);
    return target == nullptr ? 0 : target->count;
}

PSValue* PSValue::GetElement(const PSValue* value, int index) {
    const PSValue* array = DerefAll(value);
    if (array == nullptr || array->kind != kPSArray || array->payload == 0) return nullptr;
    if (index < 0 || index >= array->count) return nullptr;
    return WireToAddress<PSValue>(array->payload) + index;
}

PSValue* PSValue::Find(const PSValue* table, const PSValue& key) {
    const PairView view = Pairs(DerefAll(table));
    for (std::uint32_t i = 0; i < view.used; ++i) {
        if (Equals(&view.pairs[i].key, &key)) return &view.pairs[i].value;
    }
    return nullptr;
}

int PSValue::FindKeySlot(const PSValue* table, const PSValue& key) {
    const PairView view = Pairs(Deref(table));
    for (std::uint32_t i = 0; i < view.used; ++i) {
        // The header fills slot 0 and each pair two slots, so pair 2 has its key in slot 5. That
        // leaves 0 free to mean not found.
        if (Equals(&view.pairs[i].key, &key)) return static_cast<int>(2 * i + 1);
    }
    return 0;
}

bool PSValue::Insert(PSValue* table, const PSValue& key, const PSValue& value) {
    const PSValue* target = Deref(table);
    const PairView view = Pairs(target);
    if (view.header == nullptr) return false;
    // Known keys are handled first, so a full table still takes new values for them and refuses
    // only new keys.
    for (std::uint32_t i = 0; i < view.used; ++i) {
        if (Equals(&view.pairs[i].key, &key)) {
            view.pairs[i].value = value;
            return true;
        }
    }
    if (target->count <= 0 || view.used >= static_cast<std::uint32_t>(target->count)) return false;
    // With capacity 4 and 3 pairs in use, the pair goes to index 3 and used becomes 4; the next
    // new key is refused.
    view.pairs[view.used] = PSPair{key, value};
    view.header->used = view.used + 1;
    return true;
}

// Arrays and tables compare by the address of their block, so equal contents in different blocks
// are unequal.
bool PSValue::Equals(const PSValue* a, const PSValue* b) {
    return a != nullptr && b != nullptr && a->kind == b->kind && a->count == b->count &&
           a->payload == b->payload;
}

// Interned inside the function, so the key is ready even for another file's static initializer.
NameAtom PSTemplateKey() {
    static const NameAtom key = KoNameGet("TEMPLATE");
    return key;
}

NameAtom PSFormsKey() {
    static const NameAtom key = KoNameGet("FORMS");
    return key;
}

int PSFormsRowCount(PSValue table) {
    const NameAtom template_name = PSTemplateKey();
    const NameAtom forms_name = PSFormsKey();
    const int names = TemplateNames(PSValue::Find(&table, PSValue(template_name)));
    if (names == 0) return 0;
    const PSValue* forms = PSValue::Find(&table, PSValue(forms_name));
    if (forms == nullptr) return 0;
    const int values = PSValue::GetCount(forms);
    // An incomplete last row is not counted: 7 values under 3 names give 2 rows.
    return values > 0 ? values / names : 0;
}

PSValue* PSFormsField(PSValue table, const PSValue& key, std::int32_t row) {
    const NameAtom forms_name = PSFormsKey();
    const NameAtom template_name = PSTemplateKey();
    const NameAtom index_name = hostkey::INDEX;
    const PSValue index_key(index_name);
    // table is a copy, but its payload still addresses the host's pair block, so a stored row
    // lasts for later calls with -1. Storing comes before the lookup, so a call that returns null
    // can still change the row.
    if (row != -1)
        PSValue::Insert(&table, index_key, PSValue(kPSInteger, 1, static_cast<std::uint32_t>(row)));

    const PSValue* template_list = PSValue::Find(&table, PSValue(template_name));
    if (template_list == nullptr) return nullptr;
    const int names = TemplateNames(template_list);
    int field = -1;
    // The scan runs to the end, so of two equal field names the last wins.
    for (int i = 0; i < names; ++i) {
        if (PSValue::Equals(PSValue::GetElement(template_list, i), &key)) field = i;
    }
    if (field < 0) return nullptr;

    // With 3 names, field 1 of row 2 is at 1 + 2 * 3 = 7. The 64-bit sum keeps a large row from
    // wrapping back into range; a negative row gives a negative position and ends in null.
    std::int64_t position = field;
    if (const PSValue* index = PSValue::Find(&table, index_key)) {
        position += static_cast<std::int64_t>(static_cast<std::int32_t>(index->payload)) * names;
    }
    const PSValue* forms = DerefAll(PSValue::Find(&table, PSValue(forms_name)));
    if (forms == nullptr || forms->kind != kPSArray || forms->payload == 0) return nullptr;
    if (position < 0 || position >= forms->count) return nullptr;
    return WireToAddress<PSValue>(forms->payload) + static_cast<std::ptrdiff_t>(position);
}
