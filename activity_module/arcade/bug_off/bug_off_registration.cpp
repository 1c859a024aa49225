/*
 * Ties BugOff's scene name to a factory that makes a new scene on each call and hands its
 * ownership over.
 */
#include "arcade/bug_off/bug_off_registration.h"

#include <memory>

#include "arcade/bug_off/bug_off_names.h"
#include "arcade/bug_off/bug_off_scene.h"
#include "framework/shell/scene_classes.h"

namespace {

std::unique_ptr<GameScene> MakeBugOff() {
    return std::make_unique<bug_off::ScQsBugOff>();
}

}  // namespace

void RegisterBugOff() {
    RegisterSceneClass(bugoff_names::ScQsBugOff, &MakeBugOff);
}
