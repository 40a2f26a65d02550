// Where the settings and the per-window sets live: beside a copy that can write its folder, in
// the user's own application-data folder for a copy that cannot.

#include <gtest/gtest.h>

#include <string>

#include "app/data_folder.h"
#include "app/temp_files.h"
#include "main_form_fixture.h"
#include "model/settings_file.h"
#include "ui_printers.h"

namespace quillo {
namespace {

using testing::kSettingsPath;
using testing::MainFormTest;

// The tests expect ChooseDataFolder to return this folder while it can be written, and the
// read-only tests mark exactly this folder.
constexpr const char* kExeFolder = "C:\\Quillo\\";
constexpr const char* kUserData = "C:\\Users\\user\\AppData\\Roaming\\";
constexpr const char* kOwnFolder = "C:\\Users\\user\\AppData\\Roaming\\Quillo\\";
// This is the user's own settings file: kOwnFolder plus the settings file name. The tests check
// whether it exists to tell which folder a save went to.
constexpr const char* kOwnSettings = "C:\\Users\\user\\AppData\\Roaming\\Quillo\\Tervo.Ini";

class DataFolder : public MainFormTest {
 protected:
  // Every test starts with a user data folder, so a read-only program folder has somewhere to fall
  // back. The no-user-folder test clears it again to take that fallback away.
  DataFolder() { desktop.files().setUserDataFolder(kUserData); }
  // Returns no value when no file exists at path, which lets a test prove a file was never
  // written.
  [[nodiscard]] std::optional<std::string> Contents(const std::string& path) {
    return desktop.files().contents(path);
  }
};

TEST_F(DataFolder, AWritableFolderKeepsEverythingBesideTheProgram) {
  // No folder is read-only here, so the choice made before Start is already the program's own
  // folder.
  EXPECT_EQ(ChooseDataFolder(desktop.files()), kExeFolder);
  desktop.files().putFile(kSettingsPath, "[General]\r\nLockUse=1\r\n");
  Start();
  main->Close();
  EXPECT_NE(Contents(kSettingsPath)->find("LockUse=1"), std::string::npos);
  EXPECT_FALSE(Contents(kOwnSettings).has_value());
  // The temp folder follows the data folder, with "temp\\" appended to it.
  EXPECT_EQ(TempFolder(desktop.files()), "C:\\Quillo\\temp\\");
}

TEST_F(DataFolder, AReadOnlyFolderStartsFromItsFileAndSavesToTheUsersFolder) {
  const std::string shipped = "[General]\r\nLockUse=1\r\n";
  desktop.files().putFile(kSettingsPath, shipped);
  // The folder is marked read-only after the shipped file is put, so the first start can still
  // read that file.
  desktop.files().setFolderReadOnly(kExeFolder, true);
  Start();
  EXPECT_TRUE(main->Settings().LockUse) << "the file beside the program, the first time";
  EXPECT_EQ(desktop.files().dataFolder(), kOwnFolder);
  EXPECT_EQ(TempFolder(desktop.files()), std::string(kOwnFolder) + "temp\\");
  ChooseFromTray("mnuLock");  // unlocked
  main->Close();
  EXPECT_TRUE(app.terminated()) << "the exit does not fail for the folder";
  EXPECT_TRUE(desktop.messageBoxes().shown().empty());
  // The shipped file keeps its exact text; only the user's copy carries the toggled lock.
  EXPECT_EQ(Contents(kSettingsPath), shipped);
  ASSERT_TRUE(Contents(kOwnSettings).has_value());
  EXPECT_NE(Contents(kOwnSettings)->find("LockUse=0"), std::string::npos);
  // The next start reads the user's own file.
  Stop();
  // Clearing the data folder makes the second Start settle it afresh, and it then finds the user's
  // file.
  desktop.files().setDataFolder({});
  Start();
  EXPECT_FALSE(main->Settings().LockUse);
}

TEST_F(DataFolder, WithNoUsersFolderTheFailedExitStillLetsTheUserEnd) {
  desktop.files().setUserDataFolder({});
  desktop.files().setFolderReadOnly(kExeFolder, true);
  Start();
  // With no user folder to fall back to, the data folder stays the unwritable program folder.
  EXPECT_EQ(desktop.files().dataFolder(), kExeFolder);
  // The save on exit then fails and shows a box; answering Ignore is what lets Close finish.
  desktop.messageBoxes().answer(ui::MessageResult::Ignore);
  main->Close();
  EXPECT_TRUE(app.terminated());
  EXPECT_FALSE(Contents(kSettingsPath).has_value());
}

TEST_F(DataFolder, AUsersFolderThatCannotBeWrittenEitherLeavesTheProgramsFolder) {
  desktop.files().setFolderReadOnly(kExeFolder, true);
  desktop.files().setFolderReadOnly(kOwnFolder, true);
  // With both folders unwritable, the choice falls back to the program folder rather than the
  // user's.
  EXPECT_EQ(ChooseDataFolder(desktop.files()), kExeFolder);
}

}  // namespace
}  // namespace quillo
