#include "framework/ui/score_counter.h"

#include <algorithm>
#include <cstdio>

#include "framework/scene/framework_links.h"
#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"

ScoreCounter TheScoreCounter;

namespace {

void ShowNumber(NameAtom sprite, std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(value));
    GlobalSceneClient.SetTextInScene(sprite, text, 0);
}

std::int32_t StoredBest(NameAtom key) {
    ScoreClientLink* score = Links().scoreClient;
    return score != nullptr ? score->GetRecordLong(key, 0) : 0;
}

}  // namespace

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
    GlobalSceneClient.LoadSpriteNowInScene(scoreText_);
    GlobalSceneClient.LoadSpriteNowInScene(highScoreText_);
    if (scorePanel_ != 0) {
        GlobalSceneClient.LoadSpriteNowInScene(scorePanel_);
        GlobalSceneClient.LoadSpriteNowInScene(highScorePanel_);
    }
    bestScore_ = StoredBest(recordKey_);
    ShowNumber(highScoreText_, bestScore_);
    ShowNumber(scoreText_, 0);
}

void ScoreCounter::AddPoints(std::int32_t points) {
    score_ = std::max(0, score_ + points);
    ShowNumber(scoreText_, score_);
    Flash();
    if (score_ > bestScore_) {
        // A first best score is not announced.
        if (bestScore_ == 0) bestBeaten_ = true;
        if (!bestBeaten_) PostToScene(names::msgHighScore, 0);
        bestScore_ = score_;
        bestBeaten_ = true;
        ShowNumber(highScoreText_, bestScore_);
    }
}

void ScoreCounter::Reset() {
    score_ = 0;
    ShowNumber(scoreText_, 0);
    bestBeaten_ = false;
}

void ScoreCounter::SetVisible(bool visible) {
    GlobalSceneClient.SetVisibleInScene(scoreText_, visible, 0);
    GlobalSceneClient.SetVisibleInScene(highScoreText_, visible, 0);
    if (scorePanel_ != 0) {
        GlobalSceneClient.SetVisibleInScene(scorePanel_, visible, 0);
        GlobalSceneClient.SetVisibleInScene(highScorePanel_, visible, 0);
    }
}

void ScoreCounter::Remove() {
    if (scoreText_ != 0) GlobalSceneClient.UnloadSpriteInScene(scoreText_, 0);
    if (scorePanel_ != 0) GlobalSceneClient.UnloadSpriteInScene(scorePanel_, 0);
    if (highScorePanel_ != 0) {
        GlobalSceneClient.UnloadSpriteInScene(highScorePanel_, 0);
        GlobalSceneClient.UnloadSpriteInScene(highScoreText_, 0);
    }
    highScorePanel_ = 0;
}

bool ScoreCounter::SaveHighScore(NameAtom key) {
    ScoreClientLink* score = Links().scoreClient;
    if (score == nullptr || score_ <= score->GetRecordLong(key, 0)) return false;
    score->SetRecordLong(key, score_, 0);
    Flash();
    return true;
}

void ScoreCounter::ShowHighScore() {
    GlobalSceneClient.LoadSpriteNowInScene(highScorePanel_);
    GlobalSceneClient.LoadSpriteNowInScene(highScoreText_);
    ShowNumber(highScoreText_, score_);
    highScoreShown_ = true;
}

void ScoreCounter::RemoveHighScore() {
    GlobalSceneClient.UnloadSpriteInScene(highScorePanel_, 0);
    GlobalSceneClient.UnloadSpriteInScene(highScoreText_, 0);
    highScoreShown_ = false;
}

void ScoreCounter::Flash() {
    if (!highScoreShown_) {
        GlobalSceneClient.SetTextColor(scoreText_, 255, 0, 0, 0);
        GlobalSceneClient.SetTextColor(scoreText_, 0, 0, 0, 400);
        return;
    }
    for (std::int32_t k = 0; k < 4; ++k) {
        const bool white = k % 2 == 0;
        GlobalSceneClient.SetTextColor(highScoreText_, 255, white ? 255 : 0, white ? 255 : 0, 500 * k);
    }
}
