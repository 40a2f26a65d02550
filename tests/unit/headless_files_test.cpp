#include "platform/headless/headless_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace headless {
namespace {

class HeadlessFilesTest : public ::testing::Test {
 protected:
  Files files_;
  const std::string folder_ = "C:\\Quillo\\";
  const std::string path_ = folder_ + "Tervo.Ini";
  const std::string old_ = "[General]\r\nSaveIni=1\r\n";
};

TEST_F(HeadlessFilesTest, ReadsWholeFilesUpToTheBound) {
  files_.putFile(path_, "0123456789");
  const ui::ReadResult whole = files_.readFile(path_, 10);
  EXPECT_EQ(whole.status, ui::ReadStatus::Ok);
  EXPECT_EQ(whole.bytes, "0123456789");
  EXPECT_FALSE(whole.truncated);
  const ui::ReadResult cut = files_.readFile(path_, 4);
  EXPECT_EQ(cut.bytes, "0123");
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(files_.readFile(folder_ + "none", 10).status, ui::ReadStatus::NotFound);
}

TEST_F(HeadlessFilesTest, AnAtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
  files_.putFile(path_, old_);
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

struct FailureCase {
  const char* what;
  void (*script)(Files& files, const std::string& path);
  ui::WriteStatus expected;
};

class HeadlessFilesFailure : public HeadlessFilesTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessFilesFailure, LeavesTheOldFileWholeAndNoTemporaryFile) {
  files_.putFile(path_, old_);
  GetParam().script(files_, path_);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(100, 'n')), GetParam().expected);
  EXPECT_EQ(files_.contents(path_), old_);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HeadlessFilesFailure,
    ::testing::Values(
        FailureCase{"read-only file",
                    [](Files& f, const std::string& p) { f.setReadOnly(p, true); },
                    ui::WriteStatus::CannotReplace},
        FailureCase{"read-only folder",
                    [](Files& f, const std::string&) { f.setFolderReadOnly("C:\\Quillo", true); },
                    ui::WriteStatus::CannotCreate},
        FailureCase{"disk full", [](Files& f, const std::string&) { f.setFreeSpace(99); },
                    ui::WriteStatus::CannotWrite},
        FailureCase{"replace refused", [](Files& f, const std::string&) { f.refuseReplaces(1); },
                    ui::WriteStatus::CannotReplace}));

TEST_F(HeadlessFilesTest, TheDiskNeedsRoomForTheOldAndTheNewFileUntilTheReplace) {
  files_.putFile(path_, old_);
  files_.setFreeSpace(100);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(100, 'a')), ui::WriteStatus::Ok);
  // The old file's bytes came back; the new one took 100.
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(old_.size() + 1, 'b')),
            ui::WriteStatus::CannotWrite);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(old_.size(), 'c')), ui::WriteStatus::Ok);
}

TEST_F(HeadlessFilesTest, ARefusedReplaceFailsOnlyAsOftenAsScripted) {
  files_.refuseReplaces(1);
  EXPECT_EQ(files_.writeFileAtomic(path_, "a"), ui::WriteStatus::CannotReplace);
  EXPECT_FALSE(files_.fileExists(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "b"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "b");
}

TEST_F(HeadlessFilesTest, DeletionRespectsTheReadOnlyFileAndFolder) {
  EXPECT_TRUE(files_.deleteFile(path_));  // nothing there: gone all the same
  files_.putFile(path_, old_);
  files_.setReadOnly(path_, true);
  EXPECT_FALSE(files_.deleteFile(path_));
  files_.setReadOnly(path_, false);
  files_.setFolderReadOnly(folder_, true);
  EXPECT_FALSE(files_.deleteFile(path_));
  EXPECT_TRUE(files_.fileExists(path_));
  files_.setFolderReadOnly(folder_, false);
  EXPECT_TRUE(files_.deleteFile(path_));
  EXPECT_FALSE(files_.fileExists(path_));
}

TEST_F(HeadlessFilesTest, AFileHeldOpenOrReadOnlyCannotBeReplacedButCanBeRead) {
  EXPECT_TRUE(files_.replaceable(path_)) << "a missing file";
  files_.putFile(path_, old_);
  EXPECT_TRUE(files_.replaceable(path_));
  files_.holdOpen(path_, true);
  EXPECT_FALSE(files_.replaceable(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::CannotReplace);
  EXPECT_FALSE(files_.deleteFile(path_));
  EXPECT_EQ(files_.readFile(path_, 100).bytes, old_);
  files_.holdOpen(path_, false);
  files_.setReadOnly(path_, true);
  EXPECT_FALSE(files_.replaceable(path_));
  files_.setReadOnly(path_, false);
  EXPECT_TRUE(files_.replaceable(path_));
  EXPECT_EQ(files_.contents(path_), old_);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

TEST_F(HeadlessFilesTest, AFileInTheWayOfTheTemporaryNameIsPassedOver) {
  const std::string inTheWay = files_.nextTemporaryPath(path_);
  files_.putFile(inTheWay, "someone else's");
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  EXPECT_EQ(files_.contents(inTheWay), "someone else's");
  EXPECT_EQ(files_.paths().size(), 2U);
}

TEST(TemporaryFileNames, AreTheProgramsOwnAndShort) {
  struct Case {
    std::uint32_t process;
    std::uint32_t serial;
    const char* name;
  };
  for (const Case& c : {Case{0x1234, 1, "~quillo-1234-1.tmp"}, Case{0, 0, "~quillo-0-0.tmp"},
                        Case{0xFFFFFFFFU, 0xFFFFFFFFU, "~quillo-ffffffff-ffffffff.tmp"}}) {
    const std::string name = ui::TemporaryFileName(c.process, c.serial);
    EXPECT_EQ(name, c.name);
    EXPECT_LE(name.size(), ui::kMaxTemporaryFileName);
    EXPECT_TRUE(ui::IsTemporaryFileName(name)) << name;
  }
  for (const char* other :
       {"Tervo.Ini.new", "notes.qdf.new", "~quillo-1234-01.tmp", "~quillo-01234-1.tmp",
        "~quillo-1234-1.TMP", "~Quillo-1234-1.tmp", "~quillo-12A4-1.tmp", "~quillo-1234.tmp",
        "~quillo--1.tmp", "~quillo-1234-.tmp", "~quillo-1234-1.tmp.new", "x~quillo-1234-1.tmp",
        "~quillo-123456789-1.tmp", "~quillo-1-2-3.tmp"}) {
    EXPECT_FALSE(ui::IsTemporaryFileName(other)) << other;
  }
}

}  // namespace
}  // namespace headless
