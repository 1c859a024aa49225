/*
 * Opens a DataDictionary for each read and turns a refused name, a list that does not open or a
 * row out of range into 0 or an empty text. The row reads check the row and the name, open the
 * list and only then ask its row count. The functions keep no state of their own between calls, so
 * reads may come in any order.
 */
#include "personal/mail/mail_data.h"

#include "framework/sequence/sequence_player.h"
#include "host/data_dictionary.h"
#include "personal/mail/mail_names.h"

namespace {

// Opens a list of the mail's data; false for a name that is none.
bool Open(DataDictionary& dictionary, NameAtom list) {
    // USERNAME is refused here although IsNoMailName does not cover it, so a caller that tests
    // with IsNoMailName alone still gets empty reads for it.
    if (IsNoMailName(list) || list == mailname::USERNAME) return false;
    return OpenSequenceDictionary(dictionary, list);
}

}  // namespace

bool IsNoMailName(NameAtom name) {
    return name == 0 || name == mailname::NULL_ || name == mailname::null;
}

std::int32_t MailRows(NameAtom list) {
    DataDictionary dictionary;
    if (!Open(dictionary, list)) return 0;
    const std::int32_t rows = dictionary.GetRowCount();
    return rows > 0 ? rows : 0;
}

NameAtom MailRowName(NameAtom list, NameAtom field, std::int32_t row) {
    DataDictionary dictionary;
    // The tests run left to right, so the row count is asked only of a dictionary that opened.
    // With 4 rows, row 3 is read and row 4 gives 0.
    if (row < 0 || !Open(dictionary, list) || row >= dictionary.GetRowCount()) return 0;
    NameAtom value = 0;
    dictionary.GetRowName(field, row, value);
    return value;
}

const char* MailPhrase(NameAtom list, std::int32_t row) {
    const char* text = KoNameGetString(MailRowName(list, mailname::PHRASES, row));
    return text == nullptr ? "" : text;
}

std::int32_t MailRowInt(NameAtom list, NameAtom field, std::int32_t row) {
    DataDictionary dictionary;
    if (row < 0 || !Open(dictionary, list) || row >= dictionary.GetRowCount()) return 0;
    std::int32_t value = 0;
    dictionary.GetRowLong(field, row, value);
    return value;
}

NameAtom MailDataName(NameAtom dictionary, NameAtom key) {
    DataDictionary data;
    NameAtom value = 0;
    if (Open(data, dictionary)) data.GetName(key, value);
    return value;
}

std::int32_t MailDataInt(NameAtom dictionary, NameAtom key) {
    DataDictionary data;
    std::int32_t value = 0;
    if (Open(data, dictionary)) data.GetLong(key, value);
    return value;
}
