#pragma once
// QmailMailItem: the stored form of one letter. For a reply or a sent letter the letter index is the row
// of its letter template in QM_DATA; for a welcome or thank-you letter it is 0 until its text has been
// composed, then 1. Each template row's blank keeps the choice list it was filled from and the row
// chosen in it.
#include <array>
#include <cstdint>

#include "wire/edict.h"

struct QmailMailItem {
    static constexpr int kResponses = 10;

    std::int32_t letterIndex = 0;
    std::int32_t subjectIndex = 0;
    std::array<NameAtom, kResponses> responseLists{};
    std::array<std::int32_t, kResponses> responses{};
};

// Who a mail comes from: the welcome letter, a thank-you letter, or the addressee (0-3) it answers.
inline constexpr std::int32_t kWelcomePerson = -2;
inline constexpr std::int32_t kThankYouPerson = -1;
inline constexpr std::int32_t kAddressees = 4;
