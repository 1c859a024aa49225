#include "framework/scene/framework_links.h"

namespace {
// Constant-initialised: valid before the first dynamic initialiser of any unit.
constinit FrameworkLinks links{};
}  // namespace

FrameworkLinks& Links() {
    return links;
}
