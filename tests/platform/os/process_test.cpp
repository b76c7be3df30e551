/*
 * Tests the process helpers in bp::os. StartProcess runs an argument vector directly, with no
 * shell between, and either waits and returns the exit status or returns the child's pid;
 * ShellOpen passes a file or address to an xdg-open found on PATH, which runs in the background.
 * The ShellOpen tests point PATH at a folder holding a small script that appends its first
 * argument to a log, then poll that log; they change PATH and the current folder for the whole
 * process and set both back before returning. The last tests cover the one-instance lock across a
 * forked process and the replaceable clock.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>

#include "platform/error.h"
#include "platform/os/os.h"
#include "support/clock.h"
#include "support/testenv.h"

namespace bp::os {
namespace {

class Processes : public ::testing::Test {
 protected:
  std::string Dir() const { return home_.Root().string(); }
  test::TempHome home_;
};

TEST_F(Processes, ArgumentsArriveUnchangedWithoutAShell) {
  // File names that a shell would split, unquote or expand.
  const std::vector<std::string> names = {"two words", "it's \"quoted\"", "$HOME;*|&"};
  // Each name reaches touch as one argument, so exactly three files appear.
  std::vector<std::string> argv = {"touch"};
  for (const auto& n : names) argv.push_back(JoinPath(Dir(), n));
  EXPECT_EQ(StartProcess(argv, true), 0);
  for (const auto& n : names) EXPECT_TRUE(FileExists(JoinPath(Dir(), n))) << n;
  EXPECT_EQ(ListFiles(Dir(), "*").size(), names.size());
}

TEST_F(Processes, ExitStatusWorkFolderAndFailures) {
  EXPECT_EQ(StartProcess({"true"}, true), 0);
  EXPECT_EQ(StartProcess({"false"}, true), 1);
  EXPECT_EQ(StartProcess({"touch", "made-here"}, true, Dir()), 0);
  EXPECT_TRUE(FileExists(JoinPath(Dir(), "made-here")));
  // Without waiting, the child's pid comes back, which must be positive.
  const int pid = StartProcess({"true"}, false);
  EXPECT_GT(pid, 0);
  try {
    // A program that cannot be found raises VbError 53, the number a missing file gives.
    StartProcess({"no-such-program-bp"}, true);
    ADD_FAILURE() << "a missing program must fail";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), 53);
  }
  // A work folder that does not exist also raises.
  EXPECT_THROW(StartProcess({"true"}, true, JoinPath(Dir(), "missing")), VbError);

  // A program named relative to our folder still starts in another work folder.
  CopyFile(FindProgram("true"), JoinPath(Dir(), "tool"));
  CreateFolder(JoinPath(Dir(), "sub"));
  // chdir changes the folder of the whole test process, so the old one is saved and set back.
  const std::string here = CurrentFolder();
  ASSERT_EQ(::chdir(Dir().c_str()), 0);
  EXPECT_EQ(StartProcess({"./tool"}, true, JoinPath(Dir(), "sub")), 0);
  ASSERT_EQ(::chdir(here.c_str()), 0);
}

TEST_F(Processes, ShellOpenUsesTheDesktopHandler) {
  const std::string bin = JoinPath(Dir(), "bin");
  CreateFolder(bin);
  const std::string oldPath = GetEnv("PATH");
  std::string why;

  SetEnv("PATH", bin);  // no xdg-open anywhere
  const std::string doc = JoinPath(Dir(), "report.txt");
  WriteTextFile(doc, "r");
  // With no handler on PATH the result is 31 and why names the missing program.
  EXPECT_EQ(ShellOpen(doc, "", &why), 31);
  EXPECT_NE(why.find("xdg-open"), std::string::npos) << why;
  // Still no handler, yet a missing file gives 2: the file is checked before the handler is looked
  // for.
  EXPECT_EQ(ShellOpen(JoinPath(Dir(), "absent.txt"), "", &why), 2);

  // A stand-in handler records what it was asked to open.
  const std::string log = JoinPath(Dir(), "opened");
  // The script appends its first argument and a newline to the log; printf '%s\n' writes the
  // argument as is.
  WriteTextFile(JoinPath(bin, "xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n");
  ::chmod(JoinPath(bin, "xdg-open").c_str(), 0755);
  EXPECT_GT(ShellOpen(doc, "", &why), 32);
  // The relative name is joined to the work folder, so the handler gets doc's full path, hence doc
  // twice in the expected lines.
  EXPECT_GT(ShellOpen("report.txt", Dir(), &why), 32);  // relative to the work folder
  EXPECT_GT(ShellOpen("https://example.com/Support.php/?prod=x", "", &why), 32);
  // PATH goes back once all three handlers have been started.
  SetEnv("PATH", oldPath);
  // The handlers run in the background: wait for all three.
  auto lines = [&] {
    if (!FileExists(log)) return std::vector<std::string>{};
    std::vector<std::string> out;
    LineReader r;
    r.OpenText(ReadFileBytes(log), LineEnds::kLf);
    for (std::string l; r.ReadLine(l);) out.push_back(l);
    // Sorted, because the background handlers may write in any order.
    std::sort(out.begin(), out.end());
    return out;
  };
  // Polls every 10 ms, up to 500 times, about five seconds, until three lines are in.
  for (int i = 0; i < 500 && lines().size() < 3; ++i) SleepMs(10);
  EXPECT_EQ(lines(), (std::vector<std::string>{doc, doc,
                                                "https://example.com/Support.php/?prod=x"}));
}

// The handler takes a leading "-" as one of its own options, and a relative
// work folder would be applied twice (the handler starts inside it): a local
// name always reaches it as a full path.
TEST_F(Processes, ShellOpenHandsLocalNamesOnAsFullPaths) {
  const std::string bin = JoinPath(Dir(), "bin");
  const std::string sub = JoinPath(Dir(), "sub");
  CreateFolder(bin);
  CreateFolder(sub);
  const std::string log = JoinPath(Dir(), "opened");
  WriteTextFile(JoinPath(bin, "xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n");
  ::chmod(JoinPath(bin, "xdg-open").c_str(), 0755);
  // A file named like an option, found relative to Dir once the current folder is changed.
  WriteTextFile(JoinPath(Dir(), "--help"), "h");
  WriteTextFile(JoinPath(sub, "a.txt"), "a");
  const std::string oldPath = GetEnv("PATH");
  const std::string here = CurrentFolder();
  ASSERT_EQ(::chdir(Dir().c_str()), 0);
  SetEnv("PATH", bin);
  struct Case {
    std::string target, workFolder, expected;
  };
  // The relative work folder "sub" is taken from the current folder, Dir, so the handler gets
  // sub's a.txt in full, with sub once.
  const std::vector<Case> cases = {
      {"--help", "", JoinPath(Dir(), "--help")},
      {"a.txt", "sub", JoinPath(sub, "a.txt")},
  };
  std::string why;
  for (const Case& c : cases) {
    // The log is removed before each case so the line read belongs to this case.
    if (FileExists(log)) DeleteFile(log);
    EXPECT_GT(ShellOpen(c.target, c.workFolder, &why), 32) << c.target << ": " << why;
    // The handler runs in the background: wait for its whole line.
    std::string got;
    // A read can catch the line half written; waiting for its newline keeps a partial line out of
    // the comparison.
    for (int i = 0; i < 500 && (got.empty() || got.back() != '\n'); ++i) {
      SleepMs(10);
      got = FileExists(log) ? ReadFileBytes(log) : "";
    }
    EXPECT_EQ(got, c.expected + "\n") << c.target;
  }
  // An address cannot begin with "-": refused before the handler sees it.
  if (FileExists(log)) DeleteFile(log);
  EXPECT_EQ(ShellOpen("--help://x", "", &why), 2);
  EXPECT_FALSE(why.empty());
  // The wait gives a wrongly started handler time to write before the log's absence is checked.
  SleepMs(50);
  EXPECT_FALSE(FileExists(log));
  SetEnv("PATH", oldPath);
  ASSERT_EQ(::chdir(here.c_str()), 0);
}

TEST_F(Processes, SecondInstanceInAnotherProcessIsRefused) {
  // The pipe orders the two processes: the child blocks reading one byte and so checks the lock
  // only after the parent holds it.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char c;
    ::close(ready[1]);
    // _exit leaves the forked copy without running the test framework's exit handlers; 3 marks a
    // failed read and makes the status check fail.
    if (::read(ready[0], &c, 1) != 1) ::_exit(3);
    ::_exit(AnotherInstanceRunning("Brindlepost") ? 0 : 1);
  }
  ::close(ready[0]);
  // The process holding the lock never counts itself as another instance, not even on a second
  // call.
  EXPECT_FALSE(AnotherInstanceRunning("Brindlepost"));  // we take it
  EXPECT_FALSE(AnotherInstanceRunning("Brindlepost"));  // and still hold it
  ASSERT_EQ(::write(ready[1], "x", 1), 1);
  ::close(ready[1]);
  int status = 0;
  // The child exits 0 only if it found the lock taken.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other process must see the lock";
  EXPECT_TRUE(FileExists(JoinPath(DataHome(), "Morvil/Brindlepost/Brindlepost.lock")));
  // Released so later tests in this process can take the lock again.
  ReleaseInstanceLock();
}

// SetClock replaces the time source with a fixed moment; nullptr gives the real clock back.
TEST(Clock, SecondsSinceMidnightAndPartsFollowTheClock) {
  const auto at = bp::test::LocalTime(2026, 12, 14, 10, 30, 15) + std::chrono::milliseconds(250);
  SetClock([at] { return at; });
  // 10 h 30 min 15 s and 250 ms: 10 × 3600 + 30 × 60 + 15 + 0.25 = 37815.25.
  EXPECT_DOUBLE_EQ(SecondsSinceMidnight(), 37815.25);
  const LocalDateTime t = NowLocal();
  EXPECT_EQ(t.year, 2026);
  EXPECT_EQ(t.month, 12);
  EXPECT_EQ(t.day, 14);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.millisecond, 250);
  EXPECT_EQ(t.weekday, 2);  // a Monday
  SetClock(nullptr);
  const auto before = std::chrono::steady_clock::now();
  // Timed with std::chrono::steady_clock: SleepMs must not return before 30 ms have passed.
  SleepMs(30);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));
  // With the clock restored, Now no longer gives the fixed moment.
  EXPECT_NE(Now(), at);
}

}  // namespace
}  // namespace bp::os
