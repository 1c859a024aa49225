// liblumora.so exports the port handlers that lumora.map names, and nothing of its inside.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(ModuleExports, TheHandlersAreExportedAndNothingElse) {
    void* module = dlopen(LUMORA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* handler :
         {"PM_Main", "PM_Scene", "PM_PrivateMsg", "PM_QRecordManager", "PM_ContentManager", "COM_NAV_PORT",
          "PM_PersonalSpace"}) {
        EXPECT_NE(dlsym(module, handler), nullptr) << handler;
    }
    // Neither the module's own functions nor its state are visible from outside.
    for (const char* inside : {"_Z18RegisterSubsystemsv", "TheModule", "_Z9EDictInitP5EDict"}) {
        EXPECT_EQ(dlsym(module, inside), nullptr) << inside;
    }
    dlclose(module);
}

}  // namespace
