#pragma once
// Reading the mail's data sets: its lists, templates and letters are FORMS tables of the host's store.
// Each read finds its dictionary in the store or loads it by its file; nothing here unloads one, so a
// letter composed from many lists never has a list taken away between two of its reads. A name that is
// no list ("NULL", "null", "USERNAME", 0) and a row outside a list read as empty.
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

// Whether a list or sound name stands for none ("NULL", "null" or 0).
bool IsNoMailName(NameAtom name);

std::int32_t MailRows(NameAtom list);
// A row's PHRASES text; "" for a list that is none or a row outside it.
const char* MailPhrase(NameAtom list, std::int32_t row);
// A row's name field; 0 for a row outside the list.
NameAtom MailRowName(NameAtom list, NameAtom field, std::int32_t row);
std::int32_t MailRowInt(NameAtom list, NameAtom field, std::int32_t row);
// Single entries of a data set.
NameAtom MailDataName(NameAtom dictionary, NameAtom key);
std::int32_t MailDataInt(NameAtom dictionary, NameAtom key);
