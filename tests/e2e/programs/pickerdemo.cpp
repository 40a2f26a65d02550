// pickerdemo.exe: one colour picker button, configured as the settings dialogs use it (custom
// cell "その他の色...", flat, spacing 8, no system colours), in a plain topmost window at
// (200, 200), 200 x 80, with the button at (20, 20), 53 x 22. It runs until the window is closed.
//
//   pickerdemo.exe [LEFT TOP]   the window's top-left corner on the screen instead
// When another program becomes active, the popup closes as it does in the dialogs.
// It prints "ready hwnd=0x... button=L,T,R,B" once shown, then "change color=0x..." whenever
// the chosen colour changes and "open" / "closed" as the popup drops down and goes.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "platform/win32/message_loop.h"
#include "platform/win32/win32_application.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window.h"
#include "resources/texts.h"
#include "ui/canvas.h"
#include "ui/window.h"
#include "widgets/color_picker_button.h"

namespace {

constexpr ui::Rect kWindowBounds{200, 200, 400, 280};
constexpr ui::Rect kButton{20, 20, 73, 42};

// The plain window: it paints the button where it sits and hands it the mouse and the keys.
class PickerHost final : private ui::WindowEvents {
 public:
  PickerHost(win32::Toolkit& toolkit, ui::Point topLeft) : toolkit_(toolkit) {
    ui::WindowSpec description;
    description.className = "PickerDemo";
    description.caption = "pickerdemo";
    description.topmost = true;
    description.bounds =
        ui::Rect::fromOriginSize(topLeft, {kWindowBounds.width(), kWindowBounds.height()});
    window_ = toolkit.createWindow(description, *this);
    button_ = std::make_unique<quillo::TColorPickerButton>(
        toolkit, quillo::ColorPickerHost{[this] { return ButtonOnScreen(); },
                                         [this] { window_->repaint(); }});
    button_->SetCustomText(quillo::texts::Of(ui::Language::Japanese).OtherColors);
    button_->Flat = true;
    button_->SetPopupSpacing(8);
    button_->OnChange = [this] {
      std::printf("change color=0x%06x\n", static_cast<unsigned>(button_->SelectionColor()));
      std::fflush(stdout);
    };
    button_->OnDropChanged = [this] {
      std::printf("%s\n", button_->DroppedDown() ? "open" : "closed");
      std::fflush(stdout);
    };
  }

  void Deactivated() { button_->ApplicationDeactivated(); }

  void Show() {
    window_->show();
    const auto* window = dynamic_cast<const win32::Window*>(window_.get());
    const ui::Rect b = ButtonOnScreen();
    std::printf("ready hwnd=0x%llx button=%d,%d,%d,%d\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(
                    window != nullptr ? window->handle() : nullptr)),
                static_cast<int>(b.left), static_cast<int>(b.top), static_cast<int>(b.right),
                static_cast<int>(b.bottom));
    // The system colours the popup's edges are drawn in, for pixel checks.
    const ui::SystemLook& look = toolkit_.systemLook();
    std::printf("colors light3d=0x%06x highlight=0x%06x shadow=0x%06x dark3d=0x%06x\n",
                static_cast<unsigned>(look.systemColor(ui::SystemColor::Light3D)),
                static_cast<unsigned>(look.systemColor(ui::SystemColor::ButtonHighlight)),
                static_cast<unsigned>(look.systemColor(ui::SystemColor::ButtonShadow)),
                static_cast<unsigned>(look.systemColor(ui::SystemColor::DarkShadow3D)));
    std::fflush(stdout);
  }

 private:
  [[nodiscard]] ui::Rect ButtonOnScreen() const {
    const ui::Rect w = window_->bounds();
    return {w.left + kButton.left, w.top + kButton.top, w.left + kButton.right,
            w.top + kButton.bottom};
  }
  static ui::Point Local(ui::Point client) {
    return {client.x - kButton.left, client.y - kButton.top};
  }

  void onPaint(ui::Canvas& canvas) override {
    const ui::Color face = ui::SystemColorValue(ui::SystemColor::ButtonFace);
    canvas.fillRect({0, 0, kWindowBounds.width(), kWindowBounds.height()}, face);
    auto picture = canvas.createPicture({kButton.width(), kButton.height()});
    picture->canvas().fillRect({0, 0, kButton.width(), kButton.height()}, face);
    button_->Paint(picture->canvas(), picture->size());
    canvas.drawPicture(*picture, {kButton.left, kButton.top});
  }
  void onMouseDown(ui::MouseButton b, ui::Modifiers mods, ui::Point client) override {
    if (kButton.contains(client)) button_->MouseDown(b, mods, Local(client));
  }
  void onMouseMove(ui::Modifiers mods, ui::Point client) override {
    if (kButton.contains(client)) {
      button_->MouseEnter();
      button_->MouseMove(mods, Local(client));
    } else {
      button_->MouseLeave();
    }
  }
  void onMouseUp(ui::MouseButton b, ui::Modifiers mods, ui::Point client) override {
    button_->MouseUp(b, mods, Local(client));
  }
  void onKeyDown(int key, ui::Modifiers mods) override { button_->KeyDown(key, mods); }
  ui::CloseAction onClose() override {
    win32::PostQuit(0);
    return ui::CloseAction::Hide;
  }

  win32::Toolkit& toolkit_;
  std::unique_ptr<ui::Window> window_;
  std::unique_ptr<quillo::TColorPickerButton> button_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    ui::Point topLeft{kWindowBounds.left, kWindowBounds.top};
    if (argc == 3) topLeft = {std::stoi(argv[1]), std::stoi(argv[2])};
    win32::Toolkit toolkit;
    win32::Application application(toolkit);
    PickerHost host(toolkit, topLeft);
    application.setOnDeactivate([&host] { host.Deactivated(); });
    host.Show();
    return win32::RunMessageLoop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pickerdemo: %s\n", e.what());
    return 1;
  }
}
