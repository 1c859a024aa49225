#pragma once
// Registers BugOff's scene class ScQsBugOff.
void RegisterBugOff();
