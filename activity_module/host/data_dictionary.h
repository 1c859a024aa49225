#pragma once
// DataDictionary: the module's handle on one data dictionary (a *.dct file) that the host loaded into
// its property store. It asks the host to load the dictionary, finds its root table with PSGet, reads
// single entries, lists and FORMS rows from it, searches rows by a field's value, and asks the host to
// unload it on closing when this object opened it as owned.
//
// Readers leave their out arguments untouched when they report false, and allocate nothing.
#include <cstdint>

#include "wire/edict.h"
#include "wire/ps_value.h"

// The names that an entry of a dictionary holds for no value, which the module's readers compare with.
// Interned when the module loads (data_dictionary.cpp); NULL is spelt NULL_ for the C macro. The shared
// names (framework/scene_client/shared_names.h) refer to null, also an effect name.
namespace dictvalue {
extern const NameAtom NULL_;
extern const NameAtom null;
}  // namespace dictvalue

class DataDictionary {
  public:
    DataDictionary() = default;
    virtual ~DataDictionary();
    DataDictionary(const DataDictionary&) = delete;
    DataDictionary& operator=(const DataDictionary&) = delete;

    // Loads the file through ResPort and opens the dictionary under the name that the host gives it.
    bool OpenFile(const char* file_name);
    bool OpenByName(NameAtom name, bool load, bool owned);
    bool Open(NameAtom name) { return OpenByName(name, true, true); }
    // Unloads the dictionary when it is open and owned, or when forced; then the object is closed.
    void Close(bool force);
    void CloseIfOwned() { Close(false); }

    bool IsOpen() const { return open_ != 0; }
    bool IsOwned() const { return owned_ != 0; }
    NameAtom name() const { return name_; }
    PSValue* root() const { return root_; }
    std::int32_t currentRow() const { return currentRow_; }

    // Single entries of the root table: the integer (one reference followed), the name, the payload.
    bool GetLong(NameAtom key, std::int32_t& out);
    bool GetName(NameAtom key, NameAtom& out);
    bool GetRawLong(NameAtom key, std::int32_t& out);

    // One field of one FORMS row; row -1 reads the dictionary's current INDEX row.
    bool GetRowLong(NameAtom field, std::int32_t row, std::int32_t& out);
    bool GetRowName(NameAtom field, std::int32_t row, NameAtom& out);
    bool GetRowRawLong(NameAtom field, std::int32_t row, std::int32_t& out);
    std::int32_t GetRowCount();
    // Searches the rows from the current one (wrapping) for a row whose field holds `name`; a found
    // row becomes the current row.
    bool SeekRow(NameAtom field, NameAtom name);
    bool FindRow(NameAtom field, NameAtom name, std::int32_t& row);

    // Lists: arrays under a key of the root table.
    PSValue* FindList(NameAtom key);
    int GetListCount(NameAtom key);
    PSValue* GetListElement(NameAtom key, int index);
    bool GetListLong(NameAtom key, int index, std::int32_t& out);
    bool GetListName(NameAtom key, int index, NameAtom& out);
    bool IsListLong(NameAtom key, int index);
    bool IsListName(NameAtom key, int index);

  private:
    PSValue* FindEntry(NameAtom key);
    PSValue* FindField(NameAtom field, std::int32_t row);

    PSValue* root_ = nullptr;
    PSValue* lastValue_ = nullptr;
    std::uint8_t open_ = 0;
    std::uint8_t owned_ = 0;
    NameAtom name_ = 0;
    std::int32_t currentRow_ = 0;
    std::int32_t rowCount_ = 0;
    std::uint8_t rowCountKnown_ = 0;
};

// Opens the file named by the name's text followed by ".dct"; when that fails, the dictionary of that
// name. A name whose file name would pass the host's limit is not tried as a file.
bool OpenDataDictionary(DataDictionary* dictionary, NameAtom name);

// Names that data uses for truth and for nothing.
bool IsTrueName(NameAtom name);
bool IsNullName(NameAtom name);
