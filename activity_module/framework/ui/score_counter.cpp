/*
 * Keeps a running score and a best score and puts both on text sprites through the global scene
 * client. Init has to come first, as it stores the names the other methods draw on and reads the
 * best score from the record. AddPoints raises the best score only in memory; SaveHighScore is
 * what writes a score to the record. ShowHighScore and RemoveHighScore also decide which text
 * Flash colours.
 */
#include "framework/ui/score_counter.h"

#include <cstdio>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"

ScoreCounter TheScoreCounter;

namespace {

SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

void ScoreCounter::ShowNumber(NameAtom sprite, std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    Client().SetTextInScene(sprite, text, 0);
}

void ScoreCounter::Init(NameAtom scoreText, NameAtom highScorePanel, NameAtom highScoreText, NameAtom myScoreText,
                        NameAtom scorePanel, NameAtom recordKey) {
    scoreText_ = scoreText;
    highScorePanel_ = highScorePanel;
    highScoreText_ = highScoreText;
    myScoreText_ = myScoreText;
    scorePanel_ = scorePanel;
    recordKey_ = recordKey;
    score_ = 0;
    highScoreShown_ = false;
    bestBeaten_ = false;
    Client().LoadSpriteNowInScene(scoreText_);
    Client().LoadSpriteNowInScene(highScoreText_);
    if (scorePanel_ != 0) {
        Client().LoadSpriteNowInScene(scorePanel_);
        Client().LoadSpriteNowInScene(highScorePanel_);
    }
    ScoreClientLink* score = Links().scoreClient;
    // Without a score client the best score is 0, so the first points gained become the best
    // without an announcement.
    bestScore_ = score != nullptr ? score->GetRecordLong(recordKey_, 0) : 0;
    ShowNumber(highScoreText_, bestScore_);
}

void ScoreCounter::AddPoints(std::int32_t points) {
    score_ += points;
    if (score_ < 0) score_ = 0;
    ShowNumber(scoreText_, score_);
    Flash();
    if (score_ <= bestScore_) return;
    // A first best score is no news.
    if (bestScore_ == 0) bestBeaten_ = true;
    // With a best of 100, going from 90 to 110 posts the message and sets the flag; going on to
    // 115 raises the best silently.
    if (!bestBeaten_) PostToScene(names::msgHighScore, 0);
    bestScore_ = score_;
    bestBeaten_ = true;
    ShowNumber(highScoreText_, bestScore_);
}

void ScoreCounter::Reset() {
    score_ = 0;
    ShowNumber(scoreText_, 0);
    // The best score stays, but with the flag cleared the next run can announce beating it again.
    bestBeaten_ = false;
}

void ScoreCounter::SetVisible(bool visible) {
    Client().SetVisibleInScene(scoreText_, visible, 0);
    Client().SetVisibleInScene(highScoreText_, visible, 0);
    if (scorePanel_ != 0) {
        Client().SetVisibleInScene(scorePanel_, visible, 0);
        Client().SetVisibleInScene(highScorePanel_, visible, 0);
    }
}

void ScoreCounter::Remove() {
    Client().UnloadSpriteInScene(scoreText_, 0);
    if (scorePanel_ != 0) Client().UnloadSpriteInScene(scorePanel_, 0);
    if (highScorePanel_ != 0) {
        Client().UnloadSpriteInScene(highScorePanel_, 0);
        Client().UnloadSpriteInScene(highScoreText_, 0);
    }
    // Zero marks the panel and its text as removed, so a second call does not unload them again.
    highScorePanel_ = 0;
}

bool ScoreCounter::SaveHighScore(NameAtom key) {
    ScoreClientLink* score = Links().scoreClient;
    if (score == nullptr) return false;
    // Compares with the stored record, not with bestScore_, which AddPoints has already raised to
    // at least score_; an equal score is not written.
    if (score_ <= score->GetRecordLong(key, 0)) return false;
    score->SetRecordLong(key, score_, 0);
    Flash();
    return true;
}

void ScoreCounter::ShowHighScore() {
    Client().LoadSpriteNowInScene(highScorePanel_);
    Client().LoadSpriteNowInScene(highScoreText_);
    // This is the score just reached, not bestScore_.
    ShowNumber(highScoreText_, score_);
    highScoreShown_ = true;
}

void ScoreCounter::RemoveHighScore() {
    Client().UnloadSpriteInScene(highScorePanel_, 0);
    Client().UnloadSpriteInScene(highScoreText_, 0);
    highScoreShown_ = false;
}

void ScoreCounter::Flash() {
    if (!highScoreShown_) {
        Client().SetTextColor(scoreText_, 255, 0, 0, 0);
        Client().SetTextColor(scoreText_, 0, 0, 0, 400);
        return;
    }
    // Alternates white and red every 500 ms and ends on red at 1500 ms.
    Client().SetTextColor(highScoreText_, 255, 255, 255, 0);
    Client().SetTextColor(highScoreText_, 255, 0, 0, 500);
    Client().SetTextColor(highScoreText_, 255, 255, 255, 1000);
    Client().SetTextColor(highScoreText_, 255, 0, 0, 1500);
}
