#include "framework/base/native_android_importer.h"

#include <gtest/gtest.h>

#include "support/fake_device_services.h"
#include "support/log_capture.h"

namespace {

TEST(NativeAndroidImporterTest, ApiLevelComesFromTheDeviceOrIsZeroWhenTheQueryFails) {
    Testing::FakeDeviceServices device;
    device.apiLevel = 34;
    EXPECT_EQ(Ondel::NativeAndroidImporter::GetSdkInt(), 34);

    Testing::LogCapture log;
    device.isApiLevelQueryFailing = true;
    EXPECT_EQ(Ondel::NativeAndroidImporter::GetSdkInt(), 0);
    EXPECT_TRUE(log.Contains("API level query failed"));
}

TEST(NativeAndroidImporterTest, VersionCodeIsThePackages) {
    Testing::FakeDeviceServices device;
    device.versionCode = 118;
    EXPECT_EQ(Ondel::NativeAndroidImporter::GetAppVersionCode(), 118);
}

}  // namespace
