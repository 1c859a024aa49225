// The one record printer: every entry type, malformed entries, records that hold themselves, long
// texts, and the untyped style of the request tables.
#include "wire/record_text.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/host_messages.h"
#include "wire/names.h"
#include "test_support/trace_lines.h"

namespace {

// Covers how values are written as well as their order. A name is quoted when it holds a space, as
// Ann Lee does, and stays bare otherwise, while a zero name prints as 0 and a null text or record
// as null.
TEST(RecordText, EntriesShowTheirTypesAndValuesInSlotOrder) {
    EDict sub = FreshRecord(0);
    EDictSetName(&sub, KoNameGet("ID"), KoNameGet("PM"));
    EDict record = FreshRecord(hostmsg::kLoad);
    EDictSetName(&record, KoNameGet("NAME"), KoNameGet("ScXsDemo"));
    EDictSetName(&record, KoNameGet("STUDENT"), KoNameGet("Ann Lee"));
    EDictSetName(&record, KoNameGet("NONE"), 0);
    EDictSetString(&record, KoNameGet("TEXT"), "say \"hi\"\n\\");
    EDictSetString(&record, KoNameGet("EMPTY"), nullptr);
    EDictSetDict(&record, KoNameGet("PMDATA"), &sub);
    EDictSetDict(&record, KoNameGet("PROBLEM"), nullptr);
    EDictSetHandle(&record, KoNameGet("HANDLE"), 0x1234abcd);
    // The type 9 value is printed byte by byte as it lies in memory, lowest byte first, so
    // 0x01020304 comes out as 04030201.
    EDictSetType9(&record, KoNameGet("NINE"), 0x01020304);

    EXPECT_EQ(FormatEntries(record),
              "NAME:name=ScXsDemo STUDENT:name=\"Ann Lee\" NONE:name=0 TEXT:text=\"say \\\"hi\\\"\\n\\\\\" "
              "EMPTY:text=null PMDATA:dict={ID:name=PM} PROBLEM:dict=null HANDLE:handle=0x1234abcd "
              "NINE:t9=04030201");
}

TEST(RecordText, HandleLabelsFollowTheOrderHandlesAreFirstWritten) {
    HandleLabels labels;
    EDict sub = FreshRecord(0);
    // The same handle as DICT below, but inside the sub-record. It is written last and must reuse
    // @1, which shows that nesting shares the one label table.
    EDictSetHandle(&sub, KoNameGet("HANDLE"), 0x5813e610);
    EDict record = FreshRecord(hostmsg::kLoad);
    EDictSetHandle(&record, KoNameGet("DICT"), 0x5813e610);
    EDictSetHandle(&record, KoNameGet("FioQuery"), 0x5813cba0);
    // A zero handle takes no label and is written out as a number.
    EDictSetHandle(&record, KoNameGet("NONE"), 0);
    EDictSetDict(&record, KoNameGet("PMDATA"), &sub);

    EXPECT_EQ(FormatEntries(record, EntryStyle::kTyped, &labels),
              "DICT:handle=@1 FioQuery:handle=@2 NONE:handle=0x00000000 PMDATA:dict={HANDLE:handle=@1}");

    // A reply keeps the labels of the session: a handle seen before keeps its label, a new one takes the next.
    EDict reply = record;
    EDictSetHandle(&reply, KoNameGet("DICT"), 0x0badf00d);
    // A reply lists the entries that differ from the request, here DICT alone. @1 and @2 are
    // taken, so the new handle becomes @3.
    EXPECT_EQ(FormatReplyEntries(record, reply, &labels), "DICT:handle=@3");
    EXPECT_EQ(labels.Label(0x5813cba0), "@2");
}

TEST(RecordText, AnEntryPointingOutsideTheRecordIsNotRead) {
    EDict record = FreshRecord(hostmsg::kLoad);
    EDictSetLong(&record, KoNameGet("X"), 5);
    EDictSetName(&record, KoNameGet("NAME"), KoNameGet("PM"));
    // 390 + 4 = 394, two bytes past the end.
    record.entries[0].offset = 390;  // a 4-byte value that would run past byte 392
    record.entries[1].size = 60000;

    // The key and type still print, with a question mark for the value.
    EXPECT_EQ(FormatEntries(record), "X:long=? NAME:name=?");
}

TEST(RecordText, ASubRecordThatHoldsItselfIsCutShort) {
    EDict record = FreshRecord(0);
    EDictSetDict(&record, KoNameGet("NEXT"), &record);
    // Without the cut the printer would follow the record into itself without end.
    EXPECT_EQ(FormatEntries(record), "NEXT:dict={...}");
}

TEST(RecordText, LongTextsAreCutAndMarked) {
    const std::string text(5000, 'a');
    // The dots stand outside the closing quote, so they cannot be mistaken for part of the text.
    EXPECT_EQ(QuoteText(text.c_str()), "\"" + std::string(4096, 'a') + "\"...");
    EXPECT_EQ(QuoteText("\x01"), "\"\\x01\"");
}

TEST(RecordText, UntypedEntriesLeaveOutTheTypeLabels) {
    EDict record = FreshRecord(hostmsg::kLoad);
    EDictSetName(&record, KoNameGet("NAME"), KoNameGet("ScXsDemo"));
    EDictSetLong(&record, KoNameGet("X"), -7);
    EDictSetString(&record, KoNameGet("TEXT"), "a b");
    // Quoting does not depend on the style: a b keeps its quotes here too.
    EXPECT_EQ(FormatEntries(record, EntryStyle::kUntyped), "NAME=ScXsDemo X=-7 TEXT=\"a b\"");
    EXPECT_EQ(FormatEntries(record), "NAME:name=ScXsDemo X:long=-7 TEXT:text=\"a b\"");
}

}  // namespace
