#pragma once
// The places where the dialogs and services around the game window plug in. A menu command
// whose hook is empty is shown disabled.

#include <functional>

class QWidget;

namespace pairlane {

class GameWindow;

struct WindowHooks {
    std::function<void(GameWindow&)> preferences;  // Edit > Preferences... (32778)
    std::function<void(GameWindow&)> highScores;   // View > High Scores (32780), after its sound
    std::function<void(GameWindow&)> howToPlay;    // Help > How to Play... (32773)
    std::function<void(GameWindow&)> webPage;      // Help > the web page (32784)
    std::function<void(GameWindow&)> about;        // Help > About Pair Lane... (32774)
    // The record check of one player at the end of a game; when empty the window only
    // congratulates a perfect score.
    std::function<void(GameWindow&, int player)> checkHighScore;
    // Once at start, before the first deal (the display-mode offer, saving the settings).
    std::function<void(GameWindow&)> starting;
    // When the window closes (saving the settings and the records).
    std::function<void(GameWindow&)> closing;
    // Called on a window or dialog just before it first shows (the zoom-open effect).
    std::function<void(QWidget&)> zoomOpen;
};

}  // namespace pairlane
