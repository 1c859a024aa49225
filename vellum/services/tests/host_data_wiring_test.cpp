// The dictionaries and files of the whole stand-in host: HostRuntime puts the property store, the
// dictionary requests and FileIOPort behind their ports, ahead of the scene model on AppPort.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/data_dictionary.h"
#include "host/file_io_client.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "test_support/host_data_fixture.h"

namespace {

// The port and clock state is global to the process, so it is reset on both sides of each test.
// Each test builds its runtime as a local, which is gone before TearDown runs and before the trace
// stream it writes to.
class HostDataWiringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        options.trace = &out;
        options.data_root = VELLUM_DATA_ROOT;
        // Writes go to a temporary folder, while the sample dictionaries are read from the data
        // root set by the build.
        options.file_root = files.path() / "files";
    }
    void TearDown() override { ferrule::Reset(); }

    vellum::testing::TempFolder files;
    std::ostringstream out;
    vellum::HostOptions options;
};

TEST_F(HostDataWiringTest, SampleDictionaryLoadsByNameAndByFile) {
    vellum::HostRuntime runtime(options);
    DataDictionary by_name;
    ASSERT_TRUE(by_name.Open(KoNameGet("dSampleSettings")));
    std::int32_t speed = 0;
    ASSERT_TRUE(by_name.GetRowLong(KoNameGet("SPEED"), 1, speed));
    EXPECT_EQ(speed, 6);
    DataDictionary by_file;
    // The case differs from the name used above, so this also covers loose matching of files.
    ASSERT_TRUE(by_file.OpenFile("dsamplesettings.DCT"));
    EXPECT_EQ(by_file.GetListCount(KoNameGet("SOUNDS")), 3);
}

TEST_F(HostDataWiringTest, FilesGoBelowTheFileRoot) {
    vellum::HostRuntime runtime(options);
    FileIOClient client;
    ASSERT_TRUE(client.IsValid());
    // The temporary root has no such folder yet, so this call must create it as well as enter it.
    // The write below then lands there.
    ASSERT_TRUE(client.ChangeDirectory("product", true, true));
    EDictChain record;
    record.SetName(KoNameGet("ID"), KoNameGet("PM"));
    ASSERT_TRUE(client.WriteDictToFile(&record, "PM"));
    EXPECT_TRUE(std::filesystem::is_regular_file(options.file_root / "product" / "PM"));
    bool exists = false;
    EXPECT_TRUE(client.FileExists("PM", &exists));
}

}  // namespace
