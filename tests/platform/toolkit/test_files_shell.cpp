// File list box, shell operations, window activation, web browser, clipboard.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "support/testenv.h"

namespace bp::test {
namespace {

// A single shared table: a file list starting on "*.iif" with extended multiple selection, and a
// hidden web browser.
const FormSpec& FilesSpec() {
  static const FormSpec spec{
      .name = "frmMain",
      .caption = "Brindlepost",
      .controls = {{.name = "filText", .kind = ControlKind::FileListBox, .value = "*.iif",
                    .style = vbMultiSelectExtended},
                   {.name = "WB", .kind = ControlKind::WebBrowser, .visible = false}}};
  return spec;
}

class FilesShellTest : public ToolkitTest {
 protected:
  // Declared before folder, so the temporary home exists when folder is built from its root.
  TempHome home;
  std::string folder = home.Root().string() + "/in";
  // Creates the folder on demand and writes a one-byte file, so a test only names the files it
  // needs.
  void Touch(const std::string& name) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + name) << "x";
  }
};

TEST_F(FilesShellTest, FileListMatchesPatternsIgnoringCaseAndRefreshes) {
  // Only the two .iif names match, b.IIF included because the match ignores case.
  for (const char* name : {"b.IIF", "a.iif", "notes.txt", "c.csv", "Debug_1.log"}) Touch(name);
  std::filesystem::create_directories(folder + "/sub.iif");  // folders are not listed
  Form frm(FilesSpec());
  FileListBox& fil = frm.FileList("filText");
  fil.SetPath(folder);
  std::vector<std::string> names;
  for (int i = 0; i < fil.ListCount(); ++i) names.push_back(fil.List(i));
  EXPECT_EQ(names, (std::vector<std::string>{"a.iif", "b.IIF"}));

  // Patterns are split on ";" with spaces trimmed, and *.TXT matches notes.txt ignoring case;
  // c.csv comes first, so notes.txt is entry 1.
  fil.SetPattern("*.csv; *.TXT");
  EXPECT_EQ(fil.ListCount(), 2);
  EXPECT_EQ(fil.List(1), "notes.txt");

  Touch("d.txt");
  // The list is a snapshot taken when the path or pattern is set; a new file shows only after
  // Refresh.
  EXPECT_EQ(fil.ListCount(), 2);  // not yet re-read
  fil.Refresh();
  EXPECT_EQ(fil.ListCount(), 3);

  std::filesystem::remove_all(folder);
  fil.Refresh();  // the folder went away
  // Refreshing a folder that no longer exists empties the list without an error, while setting a
  // missing path raises kPathNotFound.
  EXPECT_EQ(fil.ListCount(), 0);
  ExpectVbError(err::kPathNotFound, [&] { fil.SetPath(folder + "/none"); });
}

TEST_F(FilesShellTest, FileListSelectionRaisesClickAndNamesTheFile) {
  for (const char* name : {"a.iif", "b.iif", "c.iif"}) Touch(name);
  Form frm(FilesSpec());
  FileListBox& fil = frm.FileList("filText");
  fil.SetPath(folder);
  int clicks = 0;
  fil.OnClick = [&] { ++clicks; };
  fil.SetSelected(1, true);
  fil.SetSelected(2, true);  // multiple selection keeps entry 1
  // Selecting an already selected entry changes nothing and raises no Click, so only two clicks
  // are counted.
  fil.SetSelected(2, true);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(fil.Selected(1));
  // The current file follows the entry selected last, entry 2.
  EXPECT_EQ(fil.FileName(), "c.iif");
  // A bare name picks the matching entry, ignoring case.
  fil.SetFileName("A.IIF");
  EXPECT_EQ(fil.ListIndex(), 0);
  // A folder with a pattern sets both; no .txt file exists there, so the list is empty and index 0
  // below is out of range.
  fil.SetFileName(folder + "/*.txt");  // a folder and a pattern at once
  EXPECT_EQ(fil.Pattern(), "*.txt");
  EXPECT_EQ(fil.ListCount(), 0);
  ExpectVbError(err::kInvalidPropertyArrayIndex, [&] { fil.Selected(0); });
}

// A re-read keeps the files selected that are still listed (a refresh, a
// pattern that still matches them); another folder starts with none.
TEST_F(FilesShellTest, FileListRereadKeepsTheSelectedFilesStillListed) {
  for (const char* name : {"b.iif", "c.iif", "c.txt"}) Touch(name);
  Form frm(FilesSpec());
  FileListBox& fil = frm.FileList("filText");
  fil.SetPath(folder);
  fil.SetSelected(0, true);
  fil.SetSelected(1, true);
  // The list is b.iif and c.iif, so entry 1, c.iif, becomes current.
  fil.SetListIndex(1);
  auto selected = [&] {
    std::string out;
    for (int i = 0; i < fil.ListCount(); ++i) out += fil.List(i) + (fil.Selected(i) ? "* " : " ");
    return out + "current=" + fil.FileName();
  };
  // a.iif is added after selecting, so a re-read moves b.iif and c.iif to entries 1 and 2; the
  // selection follows the names, not the positions.
  Touch("a.iif");
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string after;
  };
  const std::string other = home.Root().string() + "/other";
  std::filesystem::create_directories(other);
  std::ofstream(other + "/b.iif") << "x";
  // The steps run in order, each starting from the state the one before left.
  const Step steps[] = {
      {"refresh", [&] { fil.Refresh(); }, "a.iif b.iif* c.iif* current=c.iif"},
      {"same pattern", [&] { fil.SetPattern("*.iif"); }, "a.iif b.iif* c.iif* current=c.iif"},
      {"pattern without the current", [&] { fil.SetPattern("a*;b*"); }, "a.iif b.iif* current=b.iif"},
      {"another folder", [&] { fil.SetPath(other); }, "b.iif current="},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(selected(), step.after) << step.what;
  }
}

// A window system's redraw is asked for by each refresh (the window or the
// one control) and before every message box.
TEST_F(FilesShellTest, RefreshesAndBoxesReachTheScreenRedraw) {
  Form frm(FilesSpec());
  std::vector<std::string> asked;
  // The hook receives a null form for a redraw of every window and a null control for a whole
  // window.
  SetScreenRefresh([&](const Form* form, const Control* control) {
    asked.push_back(std::string(form ? form->Name() : "every window") + (control ? "." + control->Name() : ""));
  });
  frm.Refresh();
  frm.FileList("filText").Refresh();
  MsgBox("Saved", vbOKOnly);
  SetScreenRefresh(nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"frmMain", "frmMain.filText", "every window"}));
  // The form's count grows only for its own Refresh; a control's refresh and the box's redraw do
  // not add to it.
  EXPECT_EQ(frm.RefreshCount(), 1);
}

TEST_F(FilesShellTest, ShellOperationsGoThroughTheSeam) {
  std::vector<std::string> log;
  // The seam is a pair: a launcher given argv and a window style that returns a long, and an
  // opener given a target that returns an int.
  SetShellOps({[&](const std::vector<std::string>& argv, int style) {
                 log.push_back(argv[0] + " " + argv[1] + " style " + std::to_string(style));
                 return 42L;
               },
               [&](const std::string& target) {
                 log.push_back("open " + target);
                 return 42;
               }});
  EXPECT_EQ(Shell({"/usr/bin/brindlepost", "/CLOSE"}, vbMinimizedFocus), 42);
  EXPECT_EQ(ShellOpen("https://example.com/ReadMe.pdf"), 42);
  // The style reaches the launcher as the number 2, and the arguments arrive as separate words.
  EXPECT_EQ(log, (std::vector<std::string>{"/usr/bin/brindlepost /CLOSE style 2", "open https://example.com/ReadMe.pdf"}));
}

TEST_F(FilesShellTest, CommandLinesSplitIntoWordsWithoutAShell) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  // Quotes group words and are removed, even inside a word; "" gives an empty word; shell
  // characters such as $( and ; are split only on spaces and never run.
  const std::vector<Case> cases = {
      {"prog /CLOSE", {"prog", "/CLOSE"}},
      {"  prog   a  ", {"prog", "a"}},
      {"\"/opt/My Apps/prog\" /FILE=\"/in/a b.iif\"", {"/opt/My Apps/prog", "/FILE=/in/a b.iif"}},
      {"prog \"\" x", {"prog", "", "x"}},
      {"prog $(rm -rf x); echo", {"prog", "$(rm", "-rf", "x);", "echo"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;

  std::vector<std::string> started;
  SetShellOps({[&](const std::vector<std::string>& argv, int) {
                 started = argv;
                 return 7L;
               },
               {}});
  EXPECT_EQ(ShellCommand("\"/opt/b p/brindlepost\" /CLOSE", vbMinimizedFocus), 7);
  EXPECT_EQ(started, (std::vector<std::string>{"/opt/b p/brindlepost", "/CLOSE"}));
  // A blank line splits into no words, which raises kFileNotFound rather than starting anything.
  ExpectVbError(err::kFileNotFound, [&] { ShellCommand("   "); });
}

TEST_F(FilesShellTest, AppActivateFindsExactThenPrefixTitlesElseError5) {
  RegisterWindowTitle("Sample Acme Ltd - QuickBooks");
  RegisterWindowTitle("acme ltd");
  AppActivate("Acme Ltd");
  // "Acme Ltd" equals "acme ltd" ignoring case, so the exact title wins even though it was
  // registered second.
  EXPECT_EQ(LastActivatedTitle(), "acme ltd");
  AppActivate("Sample Acme");
  // "Sample Acme" is only a prefix, so the prefix match picks the longer title.
  EXPECT_EQ(LastActivatedTitle(), "Sample Acme Ltd - QuickBooks");
  ExpectVbError(err::kInvalidProcedureCall, [&] { AppActivate("Other Company"); });
  // Our own windows count while they are shown.
  Form frm(FilesSpec());
  // The form's caption is not a window title until the form is shown.
  ExpectVbError(err::kInvalidProcedureCall, [&] { AppActivate("Brindlepost"); });
  frm.Show();
  AppActivate("Brindlepost");
  EXPECT_EQ(LastActivatedTitle(), "Brindlepost");
}

TEST_F(FilesShellTest, WebBrowserLoadsThroughTheFetcher) {
  Form frm(FilesSpec());
  WebBrowser& wb = frm.Browser("WB");
  // Asking for body text before any page has loaded raises error 91.
  ExpectVbError(91, [&] { wb.BodyText(); });
  SetWebFetcher([](const std::string& url) -> std::optional<std::string> {
    // nullopt stands for a page that could not be fetched.
    if (url.find("never") != std::string::npos) return std::nullopt;
    return "<html><head><title>t</title><style>p{}</style></head><BODY>\n  <p>3.2.0.14|Fixes &amp; more</p>\n</body></html>";
  });
  wb.Navigate("https://example.com/VerCtl/GetVerCtl.php?fn=Brindlepost");
  EXPECT_EQ(wb.ReadyState(), READYSTATE_COMPLETE);
  // Head, title and style are dropped, tags removed, surrounding space trimmed and &amp; decoded.
  EXPECT_EQ(wb.BodyText(), "3.2.0.14|Fixes & more");
  wb.Navigate("https://never.example.com/");
  // A failed fetch leaves the browser loading with no document.
  EXPECT_EQ(wb.ReadyState(), READYSTATE_LOADING);
  EXPECT_FALSE(wb.HasDocument());
  EXPECT_EQ(HtmlBodyText("plain text"), "plain text");
}

TEST(HtmlBodyTextTest, KeepsTheShownTextOfTheBody) {
  struct Case {
    std::string page, text;
  };
  // Script contents are dropped, runs of white space collapse to one space, a tag left open at the
  // end is cut off, and entities are decoded once, with unknown ones kept.
  const std::vector<Case> cases = {
      {"3.2.0.14", "3.2.0.14"},
      {"<html><body>3.2.0.14|New &lt;tax&gt; rules</body></html>", "3.2.0.14|New <tax> rules"},
      {"<body onload=\"x()\"><script>var a = '<b>1</b>';</script>1.0</body>", "1.0"},
      {"<BODY>\r\n  a\t\tb  \r\n</BODY>", "a b"},
      {"<head><title>Not this</title></head><body>this</body>", "this"},
      {"<body>cut <b", "cut"},
      {"<body>&amp;amp; &unknown;</body>", "&amp; &unknown;"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlBodyText(c.page), c.text) << c.page;
}

TEST_F(FilesShellTest, ClipboardKeepsTextAndCanFail) {
  Clipboard().SetText("Acme");
  EXPECT_EQ(Clipboard().GetText(), "Acme");
  Clipboard().FailNext();
  // FailNext makes the next clipboard call raise 521, and the failed Clear keeps the text.
  ExpectVbError(521, [&] { Clipboard().Clear(); });
  EXPECT_EQ(Clipboard().GetText(), "Acme");
}

}  // namespace
}  // namespace bp::test
