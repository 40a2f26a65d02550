#pragma once
// The whole program on the headless desktop: the main form with its tray icon, line list and
// settings file, in a folder C:\Quillo\ on a 1024 x 768 screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frm_main.h"
#include "platform/headless/headless_application.h"
#include "platform/headless/headless_desktop.h"
#include "widgets/tray_icon.h"

namespace quillo::testing {

inline constexpr const char* kSettingsPath = "C:\\Quillo\\Tervo.Ini";

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() {
    desktop.setScreen({1024, 768});
    desktop.setWorkArea({0, 0, 1024, 740});
    desktop.setCursor({400, 300});
    desktop.files().setExeFolder("C:\\Quillo\\");
  }

  // Creates the main form and runs its creation steps, as a start of the program does.
  TfrmMain& Start() {
    main = std::make_unique<TfrmMain>(desktop, app, *registry);
    main->FormCreate();
    desktop.runPending();
    return *main;
  }

  // Ends the program the way the process does after the message loop: the main form goes,
  // taking the remaining lines and the tray icon with it.
  void Stop() {
    main.reset();
    desktop.runPending();
  }

  [[nodiscard]] std::string Tip() {
    const auto* icon = desktop.tray().icon(main->TrayIcon1().IconID());
    return icon == nullptr ? std::string("<no icon>") : icon->tip;
  }

  [[nodiscard]] ui::MenuItem& Item(const std::string& name) { return *main->pmnuMain().find(name); }

  // The tray menu, opened with the right button, answering the item.
  void ChooseFromTray(const std::string& item) {
    desktop.menus().chooseNext(item);
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightDown);
    desktop.tray().notify(main->TrayIcon1().IconID(), ui::tray_messages::kRightUp);
  }

  headless::Window& Win(TfrmLine& line) { return static_cast<headless::Window&>(line.Window()); }

  headless::Desktop desktop;
  headless::Application app;
  std::unique_ptr<TrayIconRegistry> registry = std::make_unique<TrayIconRegistry>(desktop);
  std::unique_ptr<TfrmMain> main;
};

}  // namespace quillo::testing
