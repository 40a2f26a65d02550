/*
 * Tests an in-memory file system that stands in for the disk, with scripted faults such as
 * read-only files and folders, files held open, too little free space, refused replaces, a
 * deletion mark that stays on, folders denied file creation, and links. Each test gets a fresh
 * Files from the fixture, seeds it with putFile or putLink, scripts any fault, calls
 * writeFileAtomic, readFile or deleteFile, and then checks contents, paths, attributes and the
 * temporaries recorded. A write normally goes through a temporary file beside the target that then
 * replaces it. Where the folder denies creation, the target is rewritten in place.
 */
#include "platform/headless/headless_files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {
namespace {

class HeadlessFilesTest : public ::testing::Test {
 protected:
  // Every test starts from this empty instance, so faults scripted in one test never carry into
  // another.
  Files files_;
  const std::string folder_ = "C:\\Quillo\\";
  // Declared after folder_, so folder_ is already set when this initializer reads it.
  const std::string path_ = folder_ + "Tervo.Ini";
  // This is 22 bytes, a figure the free-space cases rely on.
  const std::string old_ = "[General]\r\nSaveIni=1\r\n";
};

TEST_F(HeadlessFilesTest, ReadsWholeFilesUpToTheBound) {
  files_.putFile(path_, "0123456789");
  // The bound equals the size, so nothing is cut; a bound of 4 then keeps "0123" and sets
  // truncated.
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
  // Only the target is listed, so the temporary the write went through has been renamed or
  // removed.
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

struct FailureCase {
  const char* what;
  // Injects the fault into the seeded store before the write; path is the target.
  void (*script)(Files& files, const std::string& path);
  ui::WriteStatus expected;
};

class HeadlessFilesFailure : public HeadlessFilesTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessFilesFailure, LeavesTheOldFileWholeAndNoTemporaryFile) {
  files_.putFile(path_, old_);
  GetParam().script(files_, path_);
  // 100 bytes, so the free-space cases can fall short of it.
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(100, 'n')), GetParam().expected);
  EXPECT_EQ(files_.contents(path_), old_);
  // After any failure the old bytes are whole and no temporary is left behind.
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
                    ui::WriteStatus::CannotReplace},
        // The write again through an unmarked file ends in the same refusals, and that file goes
        // too.
        FailureCase{"mark stays on, replace refused",
                    [](Files& f, const std::string&) {
                      // With the mark stuck, the write goes again through a second, unmarked
                      // temporary, as the stuck-mark test below shows. The scripted fault then
                      // ends in CannotReplace.
                      f.setDeletionMarkStuck(true);
                      f.refuseReplaces(1);
                    },
                    ui::WriteStatus::CannotReplace},
        FailureCase{"mark stays on, file held open",
                    [](Files& f, const std::string& p) {
                      f.setDeletionMarkStuck(true);
                      f.holdOpen(p, true);
                    },
                    ui::WriteStatus::CannotReplace},
        // Where no file can be created the file itself is written, and refused as a replace is.
        FailureCase{"no create right, read-only file",
                    [](Files& f, const std::string& p) {
                      // With creation denied, the write rewrites the target in place. A read-only,
                      // held-open or refused target therefore fails as a replace would.
                      f.setFolderCreateDenied("C:\\Quillo", true);
                      f.setReadOnly(p, true);
                    },
                    ui::WriteStatus::CannotReplace},
        FailureCase{"no create right, file held open",
                    [](Files& f, const std::string& p) {
                      f.setFolderCreateDenied("C:\\Quillo", true);
                      f.holdOpen(p, true);
                    },
                    ui::WriteStatus::CannotReplace},
        FailureCase{"no create right, replace refused",
                    [](Files& f, const std::string&) {
                      f.setFolderCreateDenied("C:\\Quillo", true);
                      f.refuseReplaces(1);
                    },
                    ui::WriteStatus::CannotReplace},
        // The old file takes 22 bytes and the new one 100: it grows first, by more than is free.
        FailureCase{"no create right, no room to grow",
                    [](Files& f, const std::string&) {
                      f.setFolderCreateDenied("C:\\Quillo", true);
                      // Growing from 22 to 100 bytes needs 78, one more than the 77 free.
                      f.setFreeSpace(77);
                    },
                    ui::WriteStatus::CannotWrite}));

TEST_F(HeadlessFilesTest, TheDiskNeedsRoomForTheOldAndTheNewFileUntilTheReplace) {
  files_.putFile(path_, old_);
  files_.setFreeSpace(100);
  // While the temporary exists, both files are on disk. 100 free covers the new 100 bytes, and the
  // replace gives back the old 22, leaving 22 free.
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(100, 'a')), ui::WriteStatus::Ok);
  // The old file's bytes came back; the new one took 100.
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(old_.size() + 1, 'b')),
            ui::WriteStatus::CannotWrite);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(old_.size(), 'c')), ui::WriteStatus::Ok);
}

TEST_F(HeadlessFilesTest, ARefusedReplaceFailsOnlyAsOftenAsScripted) {
  files_.refuseReplaces(1);
  // With no old file, the refused replace leaves nothing at the path either. Only one refusal was
  // scripted, so the next write succeeds.
  EXPECT_EQ(files_.writeFileAtomic(path_, "a"), ui::WriteStatus::CannotReplace);
  EXPECT_FALSE(files_.fileExists(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "b"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "b");
}

TEST_F(HeadlessFilesTest, DeletionRespectsTheReadOnlyFileAndFolder) {
  // Deleting a missing file reports success. A read-only file, or a file in a read-only folder, is
  // refused and stays.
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
  // A missing file counts as replaceable, because nothing stands in the way.
  EXPECT_TRUE(files_.replaceable(path_)) << "a missing file";
  files_.putFile(path_, old_);
  EXPECT_TRUE(files_.replaceable(path_));
  files_.holdOpen(path_, true);
  EXPECT_FALSE(files_.replaceable(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::CannotReplace);
  EXPECT_FALSE(files_.deleteFile(path_));
  // Holding the file open blocks the write and the delete, but reading still gets the old bytes.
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
  // nextTemporaryPath names the temporary the next write would try. A file put there must be
  // skipped, not overwritten, so two paths remain.
  const std::string inTheWay = files_.nextTemporaryPath(path_);
  files_.putFile(inTheWay, "someone else's");
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  EXPECT_EQ(files_.contents(inTheWay), "someone else's");
  EXPECT_EQ(files_.paths().size(), 2U);
}

TEST_F(HeadlessFilesTest, WhereNoFileCanBeCreatedTheFileItselfIsRewritten) {
  files_.putFile(path_, old_);
  // Denying creation flips canCreateFiles. The write then rewrites the file with no temporary
  // tried.
  EXPECT_TRUE(files_.canCreateFiles(folder_));
  files_.setFolderCreateDenied(folder_, true);
  EXPECT_FALSE(files_.canCreateFiles(folder_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  EXPECT_TRUE(files_.temporariesMade().empty()) << "no temporary file was tried";
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});

  // The file needs room only for what it grows by, and gives back what it shrinks by.
  files_.setFreeSpace(7);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(10, 'a')), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(11, 'b')), ui::WriteStatus::CannotWrite);
  EXPECT_EQ(files_.contents(path_), std::string(10, 'a'));
  EXPECT_EQ(files_.writeFileAtomic(path_, "c"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.writeFileAtomic(path_, std::string(10, 'd')), ui::WriteStatus::Ok);

  // A file that is not there cannot be written in place: nothing is made.
  const std::string other = folder_ + "other.ini";
  // In-place writing needs an existing file. A new name in a folder without create rights gets
  // CannotCreate and nothing is made.
  EXPECT_EQ(files_.writeFileAtomic(other, "x"), ui::WriteStatus::CannotCreate);
  EXPECT_FALSE(files_.fileExists(other));

  // A read-only mount writes nothing, not even the file that is there.
  files_.setFolderCreateDenied(folder_, false);
  // Creation is allowed again, but the folder is read-only. That refuses even the in-place rewrite
  // of the existing file.
  files_.setFolderReadOnly(folder_, true);
  EXPECT_EQ(files_.writeFileAtomic(path_, "refused"), ui::WriteStatus::CannotCreate);
  EXPECT_EQ(files_.contents(path_), std::string(10, 'd'));
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

TEST_F(HeadlessFilesTest, AMarkThatStaysOnSendsTheWriteThroughAFileWithoutIt) {
  files_.putFile(path_, old_);
  files_.setDeletionMarkStuck(true);
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  // temporariesMade keeps each temporary tried, in order, with whether it carried the deletion
  // mark. Two here: a marked first file and an unmarked second.
  const std::vector<Files::TemporaryUse>& made = files_.temporariesMade();
  ASSERT_EQ(made.size(), 2U);
  EXPECT_TRUE(made[0].marked);
  EXPECT_FALSE(made[1].marked);
  EXPECT_NE(made[0].path, made[1].path) << "the second file is created new, under its own name";
  // Both temporaries are gone at the end.
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

struct AttributeCase {
  const char* what;
  void (*script)(Files& files, const std::string& folder);
  // Attribute bits set on the old file before the write; kHidden and kSystem may be combined with
  // |.
  std::uint8_t attributes;
  // Expected counts are 1 through a temporary, 0 in place, and 2 when the deletion mark stays on.
  std::size_t temporaries;  // the temporary files that the write goes through
};

class HeadlessFilesAttributes : public HeadlessFilesTest,
                                public ::testing::WithParamInterface<AttributeCase> {};

// The replaced file's hidden and system attributes are on the new one, whichever way it was
// written.
TEST_P(HeadlessFilesAttributes, StayOnTheNewFile) {
  files_.putFile(path_, old_);
  // The attributes are set before the script, so the in-place case sets them while creation is
  // still allowed.
  files_.setAttributes(path_, GetParam().attributes);
  GetParam().script(files_, folder_);
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.contents(path_), "new");
  EXPECT_EQ(files_.attributes(path_), GetParam().attributes);
  EXPECT_EQ(files_.temporariesMade().size(), GetParam().temporaries);
  EXPECT_EQ(files_.paths(), std::vector<std::string>{path_});
}

INSTANTIATE_TEST_SUITE_P(Ways, HeadlessFilesAttributes,
                         ::testing::Values(AttributeCase{"through a temporary file",
                                                         [](Files&, const std::string&) {},
                                                         Files::kHidden, 1},
                                           AttributeCase{"in place",
                                                         [](Files& f, const std::string& folder) {
                                                           f.setFolderCreateDenied(folder, true);
                                                         },
                                                         Files::kSystem, 0},
                                           AttributeCase{"again without the deletion mark",
                                                         [](Files& f, const std::string&) {
                                                           f.setDeletionMarkStuck(true);
                                                         },
                                                         Files::kHidden | Files::kSystem, 2}));

TEST_F(HeadlessFilesTest, ANewFileHasNoAttributesAndADeletedOneTakesItsOwnAlong) {
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  // A file created new starts with no attributes. Deleting it drops kHidden with it, so the
  // rewrite after the delete starts at 0 again.
  EXPECT_EQ(files_.attributes(path_), 0);
  files_.setAttributes(path_, Files::kHidden);
  EXPECT_TRUE(files_.deleteFile(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "again"), ui::WriteStatus::Ok);
  EXPECT_EQ(files_.attributes(path_), 0);
}

struct LinkCase {
  const char* what;
  // Makes path a link that leads, perhaps through others, to the file it returns.
  std::string (*script)(Files& files, const std::string& path);
  // True means one temporary is expected, at nextTemporaryPath; false means none.
  bool throughTemporary;  // false: the file is rewritten in place
};

class HeadlessFilesLink : public HeadlessFilesTest,
                          public ::testing::WithParamInterface<LinkCase> {};

TEST_P(HeadlessFilesLink, StaysALinkAndItsFileGetsTheNewBytes) {
  const std::string file = GetParam().script(files_, path_);
  files_.putFile(file, old_);
  files_.setAttributes(file, Files::kHidden);
  // The link is saved before the write so it can be compared with the link afterwards.
  const std::optional<std::string> link = files_.linkTarget(path_);
  ASSERT_TRUE(link.has_value());
  EXPECT_TRUE(files_.fileExists(path_));
  EXPECT_EQ(files_.readFile(path_, 100).bytes, old_);
  // The temporary is named in the final file's folder, the prefix up to and including its last
  // backslash, not in the link's folder.
  const std::string expectedTemporary = files_.nextTemporaryPath(path_);
  EXPECT_TRUE(expectedTemporary.starts_with(file.substr(0, file.rfind('\\') + 1)))
      << "beside the file, not beside the link: " << expectedTemporary;

  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  // The link itself is unchanged. The final file gets the new bytes and keeps kHidden.
  EXPECT_EQ(files_.linkTarget(path_), link);
  EXPECT_EQ(files_.contents(file), "new");
  EXPECT_EQ(files_.readFile(path_, 100).bytes, "new");
  EXPECT_EQ(files_.attributes(file), Files::kHidden);
  // contents does not follow links: the link's own path holds no file, so no file replaced the
  // link.
  EXPECT_FALSE(files_.contents(path_).has_value()) << "no file put in the link's place";
  if (GetParam().throughTemporary) {
    ASSERT_EQ(files_.temporariesMade().size(), 1U);
    EXPECT_EQ(files_.temporariesMade()[0].path, expectedTemporary);
  } else {
    EXPECT_TRUE(files_.temporariesMade().empty());
  }
  // Whichever way it went, no temporary is left.
  EXPECT_TRUE(files_.temporaryFiles().empty());

  // What is refused for the file is refused through the link.
  files_.holdOpen(file, true);
  EXPECT_FALSE(files_.replaceable(path_));
  EXPECT_EQ(files_.writeFileAtomic(path_, "refused"), ui::WriteStatus::CannotReplace);
  EXPECT_EQ(files_.contents(file), "new");
}

INSTANTIATE_TEST_SUITE_P(Links, HeadlessFilesLink,
                         ::testing::Values(LinkCase{"to a file in another folder",
                                                    [](Files& f, const std::string& p) {
                                                      f.putLink(p, "D:\\Sync\\Tervo.Ini");
                                                      return std::string("D:\\Sync\\Tervo.Ini");
                                                    },
                                                    true},
                                           LinkCase{"to a link to a file of another name",
                                                    [](Files& f, const std::string& p) {
                                                      f.putLink(p, "C:\\Quillo\\settings.lnk");
                                                      f.putLink("C:\\Quillo\\settings.lnk",
                                                                "D:\\Sync\\quillo.ini");
                                                      return std::string("D:\\Sync\\quillo.ini");
                                                    },
                                                    true},
                                           LinkCase{"into a folder where no file can be created",
                                                    [](Files& f, const std::string& p) {
                                                      f.putLink(p, "D:\\Locked\\Tervo.Ini");
                                                      // Creation is denied in the target's folder, so this
                                                      // case writes in place. expectedTemporary is still
                                                      // computed above but never used.
                                                      f.setFolderCreateDenied("D:\\Locked\\", true);
                                                      return std::string("D:\\Locked\\Tervo.Ini");
                                                    },
                                                    false}));

TEST_F(HeadlessFilesTest, ALinkToNoFileIsReplacedByTheFileAndDeletingALinkLeavesItsFile) {
  // A link to a missing file: it reads as absent but is still listed by name in its folder.
  files_.putLink(path_, "D:\\Gone\\Tervo.Ini");
  EXPECT_FALSE(files_.fileExists(path_));
  EXPECT_EQ(files_.readFile(path_, 100).status, ui::ReadStatus::NotFound);
  EXPECT_EQ(files_.listFiles(folder_, 10), std::vector<std::string>{"Tervo.Ini"});
  // Writing through a dangling link puts a plain file where the link was, so linkTarget no longer
  // finds a link.
  EXPECT_EQ(files_.writeFileAtomic(path_, "new"), ui::WriteStatus::Ok);
  EXPECT_FALSE(files_.linkTarget(path_).has_value());
  EXPECT_EQ(files_.contents(path_), "new");

  const std::string file = "D:\\Sync\\Tervo.Ini";
  files_.putFile(file, old_);
  // Putting a link over the existing file at path_ turns it back into a link. Deleting it removes
  // only the link, and the file it pointed to keeps old_.
  files_.putLink(path_, file);
  EXPECT_TRUE(files_.deleteFile(path_));
  EXPECT_FALSE(files_.fileExists(path_));
  EXPECT_EQ(files_.contents(file), old_);
}

TEST(TemporaryFileNames, AreTheProgramsOwnAndShort) {
  struct Case {
    std::uint32_t process;
    std::uint32_t serial;
    const char* name;
  };
  // Process and serial are written as lowercase hex with no leading zeros, 0 becoming "0". Both at
  // 0xFFFFFFFF give the longest name, which must still fit kMaxTemporaryFileName.
  for (const Case& c : {Case{0x1234, 1, "~quillo-1234-1.tmp"}, Case{0, 0, "~quillo-0-0.tmp"},
                        Case{0xFFFFFFFFU, 0xFFFFFFFFU, "~quillo-ffffffff-ffffffff.tmp"}}) {
    const std::string name = ui::TemporaryFileName(c.process, c.serial);
    EXPECT_EQ(name, c.name);
    EXPECT_LE(name.size(), ui::kMaxTemporaryFileName);
    EXPECT_TRUE(ui::IsTemporaryFileName(name)) << name;
  }
  // The recognizer accepts only the exact form the generator makes. Each name here breaks it: a
  // leading zero, an uppercase letter or hex digit, a missing or extra number, more than 8 hex
  // digits, or anything before or after.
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
