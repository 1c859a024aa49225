/*
 * Turns rows of the host's data dictionaries into the plain structs the race runs on. Both readers
 * start from a struct holding its defaults and lay the dictionary's values over it, so a
 * dictionary that does not open still gives usable numbers. Sum settings also pass through Safe()
 * on the way out, while race settings are returned as read.
 */
#include "arcade/gnat_race/race_settings.h"

#include "arcade/gnat_race/gnat_race_names.h"
#include "framework/scene_client/shared_names.h"
#include "host/data_dictionary.h"
#include "wire/host_keywords.h"

namespace gnat_race {

namespace {

const NameAtom kFREQ = KoNameGet("FREQ");
const NameAtom kINC = KoNameGet("INC");
const NameAtom kDEC = KoNameGet("DEC");
const NameAtom kMINSPEED = KoNameGet("MINSPEED");
// A reference, not a copy: a copy made during static initialization could read the shared atom
// before its own file has set it.
const NameAtom& kSTARTSPEED = names::STARTSPEED;
const NameAtom kSLOWTRIG = KoNameGet("SLOWTRIG");
const NameAtom kNORMALTRIG = KoNameGet("NORMALTRIG");
const NameAtom kFASTTRIG = KoNameGet("FASTTRIG");
const NameAtom kMAXSUM = KoNameGet("MAXSUM");
const NameAtom kFIRSTOP = KoNameGet("FIRSTOP");
const NameAtom kSECONDOP = KoNameGet("SECONDOP");
const NameAtom& kTYPE = hostkey::TYPE;
const NameAtom kMISSING = KoNameGet("MISSING");
const NameAtom& kADD = names::ADD;
const NameAtom kSUB = KoNameGet("SUB");

}  // namespace

RaceSettings ReadRaceSettings(std::int32_t levelIndex) {
    RaceSettings settings;
    DataDictionary dictionary;
    if (!OpenDataDictionary(&dictionary, gnat_names::dSsSettings)) return settings;
    std::int32_t inc = 0;
    std::int32_t dec = 0;
    dictionary.GetRowLong(kFREQ, levelIndex, settings.spawnDistance);
    // INC and DEC are stored in hundredths: 50 becomes 0.5f. They go through a local and the
    // call's result, because a failed lookup must leave the default and not write 0.
    if (dictionary.GetRowLong(kINC, levelIndex, inc)) settings.rightChange = static_cast<float>(inc) / 100.0f;
    if (dictionary.GetRowLong(kDEC, levelIndex, dec)) settings.wrongChange = static_cast<float>(dec) / 100.0f;
    dictionary.GetRowLong(kMINSPEED, levelIndex, settings.minSpeed);
    dictionary.GetRowLong(kSTARTSPEED, levelIndex, settings.startSpeed);
    dictionary.GetLong(kSLOWTRIG, settings.slowLimit);
    dictionary.GetLong(kNORMALTRIG, settings.normalLimit);
    dictionary.GetLong(kFASTTRIG, settings.topLimit);
    dictionary.CloseIfOwned();
    return settings;
}

SumSettings ReadSumSettings(NameAtom dictionaryName, std::int32_t row) {
    SumSettings settings;
    DataDictionary dictionary;
    if (dictionaryName == 0 || !OpenDataDictionary(&dictionary, dictionaryName)) return settings.Safe();
    dictionary.GetRowLong(kMAXSUM, row, settings.maxSum);
    dictionary.GetRowLong(kFIRSTOP, row, settings.firstOp);
    dictionary.GetRowLong(kSECONDOP, row, settings.secondOp);
    NameAtom type = 0;
    if (dictionary.GetRowName(kTYPE, row, type)) {
        // A name other than ADD or SUB means both; when TYPE cannot be read, the default,
        // addition, stays.
        settings.type = type == kADD ? SumType::kAdd : type == kSUB ? SumType::kSubtract : SumType::kBoth;
    }
    std::int32_t missing = 0;
    // The cast takes any number; Safe() below turns one outside 0 to 2 into a blank result.
    if (dictionary.GetRowLong(kMISSING, row, missing)) settings.blank = static_cast<Blank>(missing);
    dictionary.CloseIfOwned();
    return settings.Safe();
}

}  // namespace gnat_race
