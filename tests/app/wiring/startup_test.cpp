// The program's start-up as the program wires it, against a stand-in
// Online Edition company: the splash shows the data folder, and the caption
// carries the edition once.
#include <fstream>
#include <iostream>

#include "wired_fixture.h"

#include "platform/qbfc/session.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/host.h"
#include "platform/qbhost/session.h"
#include "platform/toolkit/controls.h"
#include "qb/session/session.h"
#include "qb/session/state.h"

namespace bp::test {
namespace {

class StartUp : public WiredTest {
 protected:
  void TearDown() override {
    if (HasFailure())
      for (const auto& m : dialogs_->Messages()) std::cerr << "asked: " << m.text << "\n";
    QBClose();
    qbfc::SetHostProvider(nullptr);
    WiredTest::TearDown();
  }
};

TEST_F(StartUp, SplashShowsTheDataFolderAndTheOnlineCaptionGainsOEOnce) {
  const std::string company = (home_.Root() / "online.qbw").string();
  qbhost::CreateCompany(company, "OE", "Online Co");
  qbhost::SetOpenCompanyFile(company);
  qbhost::InstallStandInHost();  // as main() does
  std::ofstream(gIniFile, std::ios::binary) << "[frmMain]\r\nchkOnlineEdition=1\r\ncboCountry=US   United States\r\n"
                                               "cboZeroTaxItem=\r\nchkIgnoreTaxWarnings=1\r\n[]\r\n";
  // The splash is unloaded near the end of the start-up, and its labels go
  // back to their design then: what the working-folder label showed is read
  // as it goes.
  std::string splashFolder = "(splash never unloaded)";
  Form& splash = frmSplash();
  auto unload = splash.OnUnload;
  splash.OnUnload = [&](int& cancel) {
    splashFolder = splash.Lbl("lblWorkingFolder").Caption();
    if (unload) unload(cancel);
  };
  splash.Show();
  const std::string design = frmMain().Caption();

  frmMain().Load();

  EXPECT_EQ(splashFolder, gDataFolder + " ");  // the data folder, a blank and the (still empty) company
  EXPECT_EQ(gCaptionBase, design + " OE ");
  const std::string caption = frmMain().Caption();
  EXPECT_EQ(caption.find(design + " OE "), 0u) << caption;
  EXPECT_EQ(caption.find(" OE ", design.size() + 4), std::string::npos) << caption;  // once
  EXPECT_FALSE(frmMain().Check("chkDoEstimates").Enabled());
  EXPECT_EQ(frmMain().Check("chkDoEstimates").ToolTipText(), "Not supported for QBOE");
}

}  // namespace
}  // namespace bp::test
