// The player's name read from its library database, as a device created with this look-up
// reports it: read-only, kept once found, looked up again while absent.
#include "DeviceBuilder.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "library/DeviceName.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;

class DeviceNameTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(volume.ok());
        fs::create_directories(mount / "iPod_Control" / "Music");
        device = std::make_shared<iPodDevice>(mount.string(), &DeviceName::read);
    }

    fixtures::TemporaryVolume volume{"Anna's nano", "IPOD"};
    const fs::path base = volume.outside();
    const fs::path mount = volume.mount();
    std::shared_ptr<iPodDevice> device;
    DeviceBuilder* const builder = &volume.builder();
};

TEST_F(DeviceNameTest, FoundInTheMasterContainerAndKept)
{
    EXPECT_EQ(device->name(), "Anna's nano");
    // Once found, a later rename in the database does not change it, nor does the volume
    // going away.
    builder->setDeviceName("Renamed");
    EXPECT_EQ(device->name(), "Anna's nano");
    EXPECT_EQ(device->getDeviceName(), "Renamed");
    EXPECT_EQ(DeviceName::read(*device, builder->databasePath(DatabaseFile::Library)), "Renamed");
    fs::remove_all(mount);
    EXPECT_EQ(device->name(), "Anna's nano");
    EXPECT_FALSE(device->getDeviceName());
}

struct AbsentNameCase {
    const char* what;
    const char* sql; // run on Library.itdb; "" removes the database file instead
};

class AbsentNameTest : public DeviceNameTest, public testing::WithParamInterface<AbsentNameCase> {};

TEST_P(AbsentNameTest, IsAbsentAndLookedUpAgainLater)
{
    const std::string library = builder->databasePath(DatabaseFile::Library);
    const fs::path saved = base / "Library.itdb.saved";
    fs::copy_file(library, saved);
    if (*GetParam().sql)
        ASSERT_TRUE(builder->exec(DatabaseFile::Library, GetParam().sql));
    else
        fs::remove(library);

    EXPECT_FALSE(device->name());
    EXPECT_FALSE(device->name());
    EXPECT_FALSE(DeviceName::read(*device, library));
    // The look-up only reads: a missing database is not created.
    EXPECT_EQ(fs::exists(library), *GetParam().sql != '\0');

    fs::copy_file(saved, library, fs::copy_options::overwrite_existing);
    EXPECT_EQ(device->name(), "Anna's nano");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsentNameTest,
    testing::Values(AbsentNameCase{"no database", ""},
                    AbsentNameCase{"no db_info row", "DELETE FROM db_info;"},
                    AbsentNameCase{"no db_info table", "DROP TABLE db_info;"},
                    AbsentNameCase{"NULL container pid",
                                   "UPDATE db_info SET primary_container_pid = NULL;"},
                    AbsentNameCase{"no such column", "ALTER TABLE db_info DROP COLUMN "
                                                     "primary_container_pid;"},
                    AbsentNameCase{"no matching container", "DELETE FROM container;"},
                    AbsentNameCase{"NULL name", "UPDATE container SET name = NULL;"},
                    AbsentNameCase{"name not UTF-8", "UPDATE container SET name = X'C328';"}),
    [](const testing::TestParamInfo<AbsentNameCase>& caseInfo) {
        std::string name = caseInfo.param.what;
        std::replace_if(
            name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST_F(DeviceNameTest, ReadsOnlyTheFirstRows)
{
    // A second db_info row naming another container changes nothing.
    ASSERT_TRUE(builder->exec(DatabaseFile::Library,
                              "INSERT INTO container (pid, name) VALUES (42, 'Other');"
                              "INSERT INTO db_info (pid, primary_container_pid) VALUES (7, 42);"));
    EXPECT_EQ(device->name(), "Anna's nano");
}

} // namespace
} // namespace sorrel
