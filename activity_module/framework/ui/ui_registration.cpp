/*
 * Stores the addresses of the global toolbar, level dialog and help pages objects in the
 * framework's links.
 */
#include "framework/ui/ui_registration.h"

#include "framework/scene/framework_links.h"
#include "framework/ui/help_pages.h"
#include "framework/ui/level_dialog.h"
#include "framework/ui/toolbar.h"

void RegisterFrameworkUi() {
    Links().toolbar = &TheToolbar;
    Links().levelDialog = &TheLevelDialog;
    Links().helpPages = &TheHelpPages;
}
