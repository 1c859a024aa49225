/*
 * Gives the framework its way into the learning code through abstract link classes. Two objects
 * without data of their own pass each call on, one to the manager start and stop functions, the
 * other to GlobalScoreClient. RegisterLearning puts their addresses into Links(), and has to run
 * before anything calls through those links.
 */
#include "learning/learning_subsystem.h"

#include "framework/scene/framework_links.h"
#include "learning/learning_ports.h"
#include "learning/score_client.h"

namespace {

// The shell's link to the managers: their requests, as learning_ports.h builds them.
class LearningPorts final : public LearningLink {
  public:
    NameAtom StartRecordManager(EDict* init, std::uint32_t* root) override {
        // The leading :: selects the free function; without it the name would find this method,
        // which would call itself without end. The same holds for the three methods below.
        return ::StartRecordManager(init, root);
    }
    void StopRecordManager() override { ::StopRecordManager(); }
    NameAtom StartContentManager(const EDict* init, NameAtom recordManagerPort,
                                 std::uint32_t* handle) override {
        return ::StartContentManager(init, recordManagerPort, handle);
    }
    void StopContentManager() override { ::StopContentManager(); }
};

// Links() keeps a bare pointer to this object, so it needs static storage; constant initialisation
// makes it usable however early the registration runs.
constinit LearningPorts ports;

// The framework's links to the score client: the main scene, the game-scene base, the toolbar and the
// problem source reach it through them.
class ScoreClientLinks final : public ScoreClientLink, public ProblemClientLink {
  public:
    void ReleaseCurrentProblem() override { GlobalScoreClient.ReleaseProblem(); }
    void StartScoring() override { GlobalScoreClient.StartScore(); }
    void StopScoring() override { GlobalScoreClient.StopScore(); }
    NameAtom CurrentHelpDictionary() override { return GlobalScoreClient.GetHelpDict(); }
    std::int32_t GetLevel() override { return GlobalScoreClient.GetLevel(); }
    void SetLevelRound(std::int32_t level, std::int32_t round) override {
        GlobalScoreClient.SetLevelRound(level, round);
    }
    bool IsLevelMastered() override { return GlobalScoreClient.IsLevelMastered(); }
    bool AreAllLevelsMastered(NameAtom activity) override {
        return GlobalScoreClient.AreAllLevelsMastered(activity);
    }
    bool AreAllGamesMastered() override { return GlobalScoreClient.AreAllGamesMastered(); }
    std::int32_t GetRecordLong(NameAtom key, NameAtom record) override {
        return GlobalScoreClient.GetRecordLong(key, record);
    }
    void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) override {
        GlobalScoreClient.SetRecordLong(key, value, record);
    }
    // The value stands between key and record, and all three are NameAtom, so arguments in the
    // wrong order would still compile.
    void SetRecordName(NameAtom key, NameAtom value, NameAtom record) override {
        GlobalScoreClient.SetRecordName(key, value, record);
    }
    NameAtom GetRecordName(NameAtom key, NameAtom record) override {
        return GlobalScoreClient.GetRecordName(key, record);
    }

    NameAtom GetProblem() override { return GlobalScoreClient.GetProblem(); }
    std::int32_t MasterIndex() override { return GlobalScoreClient.MasterIndex(); }
    NameAtom MasterDictionary() override { return GlobalScoreClient.MasterDictionary(); }
    std::int32_t GetNumLevels() override { return GlobalScoreClient.GetNumLevels(); }
    std::int32_t GetNumRounds() override { return GlobalScoreClient.GetNumRounds(); }
};

// One object serves both links, so scoring and the problem queries work on the same score client.
constinit ScoreClientLinks scoreLinks;

}  // namespace

void RegisterLearning() {
    // Only pointers are stored: no manager starts here, and a repeated call sets the same links
    // again.
    Links().learning = &ports;
    Links().scoreClient = &scoreLinks;
    // The same object seen as its other base class; the two link pointers need not hold equal
    // addresses.
    Links().problemClient = &scoreLinks;
}
