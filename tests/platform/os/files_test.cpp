/*
 * Exercises the bp::os file helpers inside a temporary home made for each test. Failing calls
 * raise VbError, and ErrOf turns a call into the error number it raised, or 0, so tables of cases
 * can compare plain numbers. Successful calls are checked by reading files, times and kinds back.
 * Besides copy, move, rename and delete, the tests cover path kinds, file identity stamps,
 * creation times, atomic writes, the XDG-based known folders, path string helpers and the
 * environment block.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/error.h"
#include "platform/os/os.h"
#include "support/testenv.h"

namespace bp::os {
namespace {

// Every path a test touches is built by P, so all files stay under the temporary root of home_.
class Files : public ::testing::Test {
 protected:
  std::string Dir() const { return home_.Root().string(); }
  std::string P(const std::string& name) const { return JoinPath(Dir(), name); }
  void Write(const std::string& name, const std::string& content) { WriteTextFile(P(name), content); }
  test::TempHome home_;
};

// The VB error number a call raises, or 0 when it succeeds.
long ErrOf(const std::function<void()>& call) {
  // A call that returns normally counts as error 0; an exception other than VbError is not caught
  // here and reaches the test.
  try {
    call();
  } catch (const VbError& e) {
    // Each raised error must also carry a non-empty description.
    EXPECT_FALSE(e.Description().empty());
    return e.Number();
  }
  return 0;
}

TEST_F(Files, CopyMoveRenameDeleteReportTheRuntimeErrors) {
  Write("a.txt", "alpha");
  Write("b.txt", "beta");
  // full holds a file, so deleting it as a folder without the recursive flag has to fail.
  CreateFolder(P("full"));
  Write("full/x", "x");
  // The cases run in order against the same files; each one fails, so none changes what the next
  // case finds.
  struct Case {
    const char* what;
    std::function<void()> call;
    long err;
  } cases[] = {
      {"copy of a missing file", [&] { CopyFile(P("none"), P("c")); }, 53},
      {"copy into a missing folder", [&] { CopyFile(P("a.txt"), P("no/dir/c")); }, 76},
      {"copy onto a file without overwrite", [&] { CopyFile(P("a.txt"), P("b.txt"), false); }, 58},
      {"copy onto itself", [&] { CopyFile(P("a.txt"), P("a.txt")); }, 75},
      {"move onto an existing file", [&] { MoveFile(P("a.txt"), P("b.txt")); }, 58},
      {"move of a missing file", [&] { MoveFile(P("none"), P("c")); }, 53},
      {"move into a missing folder", [&] { MoveFile(P("a.txt"), P("no/c")); }, 76},
      {"rename onto an existing file", [&] { RenameFile(P("b.txt"), P("a.txt")); }, 58},
      {"rename of a missing file", [&] { RenameFile(P("none"), P("c")); }, 53},
      {"delete of a missing file", [&] { DeleteFile(P("none")); }, 53},
      {"delete of a folder as a file", [&] { DeleteFile(P("full")); }, 75},
      {"delete of a non-empty folder", [&] { DeleteFolder(P("full")); }, 75},
      {"delete of a missing folder", [&] { DeleteFolder(P("nofolder")); }, 76},
      {"length of a missing file", [&] { FileLength(P("none")); }, 53},
  };
  // Each mismatch is reported with its what text, so a wrong number names its case.
  for (const auto& c : cases) EXPECT_EQ(ErrOf(c.call), c.err) << c.what;
  // None of the failures touched the files.
  EXPECT_EQ(ReadFileBytes(P("a.txt")), "alpha");
  EXPECT_EQ(ReadFileBytes(P("b.txt")), "beta");
}

TEST_F(Files, PermissionDeniedIs70) {
  // Root is not held back by the folder's permission bits, so the expected refusal would never
  // come.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  CreateFolder(P("locked"));
  Write("a.txt", "alpha");
  ::chmod(P("locked").c_str(), 0500);
  // Mode 0500 leaves the owner read and search rights on locked but no write right, so both
  // creating calls are refused with 70; the mode goes back to 0700 afterwards.
  EXPECT_EQ(ErrOf([&] { CopyFile(P("a.txt"), P("locked/a.txt")); }), 70);
  EXPECT_EQ(ErrOf([&] { WriteTextFile(P("locked/b.txt"), "b"); }), 70);
  ::chmod(P("locked").c_str(), 0700);
}

TEST_F(Files, CopyMoveRenameAndDeleteDoTheirWork) {
  Write("a.txt", "alpha");
  // A fixed past time, so an equal time on the copy can only come from copying it.
  SetFileModified(P("a.txt"), std::chrono::system_clock::from_time_t(1700000000));
  CopyFile(P("a.txt"), P("copy.txt"));
  EXPECT_EQ(ReadFileBytes(P("copy.txt")), "alpha");
  EXPECT_EQ(FileModified(P("copy.txt")), FileModified(P("a.txt")));  // the copy keeps the time
  Write("b.txt", "old");
  // Passing false as the third argument gave 58 in the error table; leaving it out overwrites.
  CopyFile(P("a.txt"), P("b.txt"));  // overwrite is the default
  EXPECT_EQ(ReadFileBytes(P("b.txt")), "alpha");

  CreateFolder(P("deep/er/folder"));
  EXPECT_TRUE(FolderExists(P("deep/er/folder")));
  CreateFolder(P("deep/er/folder"));  // exists already: fine
  MoveFile(P("copy.txt"), P("deep/er/folder/moved.txt"));
  EXPECT_FALSE(FileExists(P("copy.txt")));
  EXPECT_EQ(FileLength(P("deep/er/folder/moved.txt")), 5);
  RenameFile(P("deep/er/folder/moved.txt"), P("deep/er/folder/renamed.txt"));
  EXPECT_TRUE(FileExists(P("deep/er/folder/renamed.txt")));
  MoveFile(P("deep/er"), P("er2"));  // a folder moves with its contents
  EXPECT_TRUE(FileExists(P("er2/folder/renamed.txt")));

  DeleteFile(P("b.txt"));
  EXPECT_FALSE(PathExists(P("b.txt")));
  // The second argument deletes the folder with its contents; without it a non-empty folder gives
  // 75, as in the error table.
  DeleteFolder(P("er2"), true);
  EXPECT_FALSE(FolderExists(P("er2")));
  EXPECT_FALSE(FileExists(P("deep")));  // a folder is not a file
  EXPECT_TRUE(FolderExists(P("deep")));
}

// KindOf answers what FileExists and FolderExists answer, from one look-up;
// the system sees a path up to its first NUL, and an empty one names nothing.
TEST_F(Files, KindOfAgreesWithFileExistsAndFolderExists) {
  Write("a.txt", "a");
  CreateFolder(P("dir"));
  // link points at a file and is followed to it; dangling points at nothing and counts as no path;
  // the fifo is neither file nor folder, so its kind is kOther.
  ASSERT_EQ(::symlink(P("a.txt").c_str(), P("link").c_str()), 0);
  ASSERT_EQ(::symlink(P("none").c_str(), P("dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
  // Built with an explicit length, since a std::string made from the literal "\0" alone would be
  // empty. P("dir") + nul + "x" reaches the system as dir, a folder, and P("a.txt") + nul + "/"
  // loses its slash and stays a file, while P("a.txt/") itself names nothing.
  const std::string nul("\0", 1);
  struct Case {
    std::string path;
    PathKind kind;
  } cases[] = {
      {P("a.txt"), PathKind::kFile},          {P("dir"), PathKind::kFolder},
      {P("dir/"), PathKind::kFolder},         {P("a.txt/"), PathKind::kNone},
      {P("link"), PathKind::kFile},           {P("dangling"), PathKind::kNone},
      {P("fifo"), PathKind::kOther},          {P("none"), PathKind::kNone},
      {"", PathKind::kNone},                  {nul + P("a.txt"), PathKind::kNone},
      {P("dir") + nul + "x", PathKind::kFolder}, {P("a.txt") + nul + "/", PathKind::kFile},
  };
  // FileExists and FolderExists must agree with KindOf for every case; for kOther both are false.
  for (const auto& c : cases) {
    EXPECT_EQ(KindOf(c.path), c.kind) << c.path;
    EXPECT_EQ(FileExists(c.path), c.kind == PathKind::kFile) << c.path;
    EXPECT_EQ(FolderExists(c.path), c.kind == PathKind::kFolder) << c.path;
  }
  // An empty path fails like a missing file, with 53.
  EXPECT_EQ(ErrOf([&] { FileLength(""); }), 53);
}

// A file is itself whatever path spells it; its stamp changes with its
// content or its time, not with the spelling.
TEST_F(Files, IdAndStampFollowTheFileNotItsSpelling) {
  CreateFolder(P("in/sub"));
  Write("in/a.iif", "alpha");
  // link is a symbolic link to the in folder and hard.iif a second hard link to a.iif, two more
  // spellings of the same file.
  ASSERT_EQ(::symlink(P("in").c_str(), P("link").c_str()), 0);
  ASSERT_EQ(::link(P("in/a.iif").c_str(), P("hard.iif").c_str()), 0);
  const std::optional<FileStamp> stamp = StampOf(P("in/a.iif"));
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->size, 5);
  const std::string real = RealPath(P("in/a.iif"));
  // Doubled slashes, "." and ".." steps and the folder link all lead to the same file, so stamp
  // and id match.
  for (const char* spelled : {"in//a.iif", "in/./a.iif", "in/sub/../a.iif", "link/a.iif", "hard.iif"}) {
    EXPECT_EQ(StampOf(P(spelled)), stamp) << spelled;
    EXPECT_EQ(IdOf(P(spelled)), stamp->id) << spelled;
    // A hard link is a name of its own, so RealPath keeps it; only its stamp and id must match.
    if (std::string(spelled) != "hard.iif") {
      EXPECT_EQ(RealPath(P(spelled)), real) << spelled;
    }
  }
  EXPECT_EQ(RealPath(P("none")), P("none"));  // names nothing: as given
  // A trailing slash and a link to the folder give the same id, so folders have ids too.
  EXPECT_EQ(IdOf(P("in/")), IdOf(P("link")));
  EXPECT_NE(IdOf(P("in")), IdOf(P("in/sub")));
  // StampOf answers only for files, though the folder has an id.
  EXPECT_FALSE(StampOf(P("in")));  // a folder has no stamp
  EXPECT_FALSE(IdOf(P("none")));
  // One hour later with unchanged content already gives a different stamp.
  SetFileModified(P("in/a.iif"), FileModified(P("in/a.iif")) + std::chrono::hours(1));
  EXPECT_NE(StampOf(P("in/a.iif")), stamp);
  Write("in/a.iif", "alphabet");
  EXPECT_EQ(StampOf(P("in/a.iif"))->size, 8);
  // Rewriting changes the size from 5 to 8 but keeps the id.
  EXPECT_EQ(StampOf(P("in/a.iif"))->id, stamp->id);
}

TEST_F(Files, CreationTimeIsTheBirthTimeWhereRecordedElseTheModificationTime) {
  Write("a.txt", "a");
  // before is taken five seconds back, a margin below the moment the file was written.
  const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
  const auto past = std::chrono::system_clock::from_time_t(1600000000);
  SetFileModified(P("a.txt"), past);
  EXPECT_EQ(FileModified(P("a.txt")), past);

  struct statx sx {};
  // statx sets STATX_BTIME in stx_mask only when the file system recorded a birth time, which
  // decides which time FileCreated must give.
  ASSERT_EQ(::statx(AT_FDCWD, P("a.txt").c_str(), 0, STATX_BTIME, &sx), 0);
  if (sx.stx_mask & STATX_BTIME) {
    EXPECT_GT(FileCreated(P("a.txt")), before);  // the later mtime change does not move it
  } else {
    EXPECT_EQ(FileCreated(P("a.txt")), past);
  }
  // A missing file gives 53 here as for FileLength.
  EXPECT_EQ(ErrOf([&] { FileCreated(P("none")); }), 53);

  // Tests of age-based clean-ups can set creation times.
  const auto old = std::chrono::system_clock::from_time_t(1500000000);
  // The override is asked first: true with out set gives that time, false leaves the normal
  // look-up; only a.txt is overridden here.
  SetCreationOverride([&](const std::string& path, TimePoint& out) {
    if (FileNameOf(path) != "a.txt") return false;
    out = old;
    return true;
  });
  EXPECT_EQ(FileCreated(P("a.txt")), old);
  // nullptr removes the override, and the real creation time comes back.
  SetCreationOverride(nullptr);
  EXPECT_NE(FileCreated(P("a.txt")), old);
}

TEST_F(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  Write("settings.ini", "old content");
  // The third argument limits the new file to its owner, mode 0600.
  WriteFileAtomic(P("settings.ini"), "new content", true);
  EXPECT_EQ(ReadFileBytes(P("settings.ini")), "new content");
  struct stat st;
  ASSERT_EQ(::stat(P("settings.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  WriteFileAtomic(P("plain.txt"), "x");
  ASSERT_EQ(::stat(P("plain.txt").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0044, 0u);  // readable by others under the usual umask

  // A missing folder gives 76, the same number as copying into one.
  EXPECT_EQ(ErrOf([&] { WriteFileAtomic(P("missing/f.txt"), "x"); }), 76);
  // The listing comes after the failed write as well, so neither write left a temporary file
  // behind.
  EXPECT_EQ(ListFiles(Dir(), ".*"), std::vector<std::string>{});  // no hidden temp file
  // Only the two written files, sorted by name.
  EXPECT_EQ(ListFiles(Dir(), "*"), (std::vector<std::string>{"plain.txt", "settings.ini"}));
}

TEST_F(Files, KnownFoldersFollowTheEnvironment) {
  EXPECT_EQ(HomeFolder(), home_.Home().string());
  EXPECT_EQ(DataHome(), home_.DataHome().string());
  EXPECT_EQ(ConfigHome(), home_.ConfigHome().string());
  // With the XDG variables unset, both folders fall back under HOME to .local/share and .config,
  // as the XDG base directory rules give.
  UnsetEnv("XDG_DATA_HOME");
  UnsetEnv("XDG_CONFIG_HOME");
  EXPECT_EQ(DataHome(), home_.Home().string() + "/.local/share");
  EXPECT_EQ(ConfigHome(), home_.Home().string() + "/.config");
  EXPECT_TRUE(FileExists(ExePath()));
  EXPECT_EQ(ExeFolder(), ParentFolder(ExePath()));
  EXPECT_FALSE(UserFullName().empty());
}

TEST(Paths, JoinParentAndName) {
  // A slash ending the first part and one starting the second become one; an empty first part
  // gives the second unchanged.
  EXPECT_EQ(JoinPath("/a/", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(ParentFolder("/a/b/c.txt"), "/a/b");
  // The parent of a file at the root is "/", and a bare name has no parent, so "".
  EXPECT_EQ(ParentFolder("/c.txt"), "/");
  EXPECT_EQ(ParentFolder("c.txt"), "");
  // A trailing slash is ignored, so the last name is b.
  EXPECT_EQ(FileNameOf("/a/b/"), "b");
}

// The block lists each variable as NAME=value, and EnvironEntry reads it by position.
TEST(Environment, BlockEntriesMatchNamedVariables) {
  SetEnv("BP_TEST_VALUE", "x=y z");
  EXPECT_EQ(GetEnv("BP_TEST_VALUE"), "x=y z");
  const auto block = EnvironBlock();
  ASSERT_FALSE(block.empty());
  // EnvironEntry counts from 1: entry i + 1 is block[i].
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(EnvironEntry(static_cast<int>(i) + 1), block[i]);
  EXPECT_EQ(EnvironEntry(static_cast<int>(block.size()) + 1), "");
  // Position 0 and one past the end give an empty string instead of failing.
  EXPECT_EQ(EnvironEntry(0), "");
  // The entry is the name, "=", then the value as set, its own "=" and space included.
  EXPECT_NE(std::find(block.begin(), block.end(), "BP_TEST_VALUE=x=y z"), block.end());
  UnsetEnv("BP_TEST_VALUE");
  EXPECT_EQ(GetEnv("BP_TEST_VALUE"), "");
  // HasEnv tells an unset variable apart, since GetEnv gives "" for it.
  EXPECT_FALSE(HasEnv("BP_TEST_VALUE"));
}

}  // namespace
}  // namespace bp::os
