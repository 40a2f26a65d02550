#pragma once
// Dialog forms: a fixed layout of controls kept as data (kind, name, place, caption), shown
// modally. The behaviour reaches the controls by name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/notification_area.h"

namespace ui {

enum class ControlKind : std::uint8_t {
  Label,       // static text; "\r\n" breaks a line
  Image,       // the program's icon at the control's size
  PushButton,  // closes the form with its modal result, when it has one
};

struct ControlSpec {
  std::string name;  // e.g. "Button1"
  ControlKind kind = ControlKind::Label;
  Rect bounds;  // client coordinates; a label with an empty right/bottom sizes itself
  std::string caption;
  IconImage icon;          // for images
  bool isDefault = false;  // Enter
  bool isCancel = false;   // Escape and the close box
  int modalResult = 0;     // a push button with a result closes the form with it
};

struct FormSpec {
  std::string className;  // the form's window class, e.g. "TfrmAbout"
  std::string caption;
  Size clientSize;
  bool centred = true;  // on the screen, when shown
  std::vector<ControlSpec> controls;
};

inline constexpr int kModalResultOk = 1;
inline constexpr int kModalResultCancel = 2;

class Form {
 public:
  Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  // Shows the form and waits until it closes; the program's other windows take no input
  // meanwhile. Returns the modal result (kModalResultCancel for the close box).
  virtual int showModal() = 0;
  // Closes a form shown modally with the result.
  virtual void closeModal(int modalResult) = 0;
  [[nodiscard]] virtual const FormSpec& description() const = 0;
};

}  // namespace ui
