// The module's subsystems, each registered by its own call; a new subsystem adds its call here.
#include "framework/scenes/framework_scenes.h"
#include "framework/shell/subsystems.h"
#include "framework/ui/ui_registration.h"
#include "arcade/bug_off/bug_off_registration.h"
#include "arcade/gnat_race/gnat_race_registration.h"
#include "arcade/mancala/mancala_registration.h"
#include "arcade/tickle_tag/tickle_tag_registration.h"
#include "learning/learning_subsystem.h"
#include "personal/function_machines/function_factory_activity.h"
#include "personal/hub/personal_space_registration.h"
#include "personal/story_corner/story_corner_activity.h"
#include "personal/word_cards/word_cards_activity.h"
#include "personal/word_search/word_search_activity.h"
#include "personal/message_board/message_board_activity.h"
#include "personal/poster/poster_activity.h"
#include "personal/mail/mailbox.h"
#include "personal/skills_chart/skills_chart.h"
#include "personal/star_chart/star_chart.h"

void RegisterSubsystems() {
    RegisterFrameworkUi();
    // The framework's own scenes: the demonstration and intro scenes and the arcade hub.
    RegisterFrameworkScenes();
    RegisterLearning();
    RegisterPersonalSpace();
    // The personal space's activities.
    RegisterWordSearch();
    RegisterWordCards();
    RegisterStoryCorner();
    RegisterFunctionMachines();
    RegisterPoster();
    RegisterMessageBoard();
    RegisterSkillsChart();
    RegisterStarChart();
    RegisterMail();
    // The arcade games.
    RegisterGnatRace();
    RegisterMancala();
    RegisterBugOff();
    RegisterTickleTag();
}
