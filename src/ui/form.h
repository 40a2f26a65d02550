#pragma once
// Dialog forms: a fixed layout of controls kept as data (kind, name, place, caption, tab order),
// shown modally. The behaviour binds each control once, by name, to a typed handle, and sets its
// handlers there; the controls keep their state and its rules, and the platform shows them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form_font.h"
#include "ui/form_input.h"
#include "ui/geometry.h"
#include "ui/input.h"
#include "ui/monitors.h"
#include "ui/notification_area.h"

namespace ui {

enum class ControlKind : std::uint8_t {
  Label,        // static text; "\r\n" breaks a line
  Image,        // the icon named by the layout, or a picture the behaviour paints
  PushButton,   // runs its click handler, then closes the form with its modal result, if any
  CheckBox,     // checked or not
  RadioButton,  // checking one unchecks the radio buttons of the same parent
  RadioGroup,   // a captioned frame of radio items in columns; one item index
  GroupBox,     // a captioned frame around other controls
  Panel,        // a coloured area with a bevel, around other controls
  SpinEdit,     // a whole number typed or stepped within a range
  ListView,     // a table in report view: header, columns, grid lines, whole-row selection
  Custom,       // painted by the behaviour; mouse input without taking the focus
  HotkeyEdit,   // a key with its modifiers, set by pressing them in the field
};

[[nodiscard]] const char* KindName(ControlKind kind);

enum class Bevel : std::uint8_t { None, Lowered, Raised };

// A colour value naming the system's button face (the top bit names a system colour by index).
inline constexpr Color kButtonFaceColor = 0x8000000F;
// The system's highlight colour, named the same way.
inline constexpr Color kHighlightColor = 0x8000000D;

struct ControlSpec {
  std::string name;  // e.g. "chkShowKnob"; unique in the form
  ControlKind kind = ControlKind::Label;
  std::string parent;  // the group box, radio group or panel it sits in; empty: the form
  Rect bounds;         // at 96 dpi, relative to the parent; a label with an empty right/bottom
                       // sizes itself to its text
  std::string caption;
  int tabOrder = -1;  // among the controls of the same parent; -1: not in the tab order
  bool visible = true;
  bool enabled = true;
  IconImage icon;                  // an image showing the program's icon
  bool isDefault = false;          // a push button that Enter presses
  bool isCancel = false;           // a push button that Escape and the close box press
  int modalResult = 0;             // a push button with a result closes the form with it
  bool checked = false;            // a check box's or radio button's state at creation
  std::vector<std::string> items;  // a radio group's items; a list view's column headers
  int columns = 1;                 // a radio group's columns
  std::vector<int> columnWidths;   // a list view's, at 96 dpi
  int minValue = 0;                // a spin edit's range and value at creation
  int maxValue = 100;
  int value = 0;
  Bevel bevel = Bevel::None;  // a panel's
  Color color = kButtonFaceColor;
};

// Where a form opens. The monitor it opens on is the one of the mouse cursor, or of the point the
// behaviour names (Form::openNear); it is laid out for that monitor's DPI and, but for an
// explicit place, kept inside that monitor's work area.
enum class Placement : std::uint8_t {
  CentredOnScreen,    // centred on the monitor it opens on
  Explicit,           // where the behaviour puts it when it is shown (Form::placeAt)
  FromMonitorOrigin,  // at `position` from the top-left of the monitor it opens on
};

struct FormSpec {
  std::string className;  // the form's window class, e.g. "TfrmAbout"
  std::string caption;
  Size clientSize;  // at 96 dpi
  Placement placement = Placement::CentredOnScreen;
  Point position;  // the window's top-left: in screen pixels for Placement::Explicit, from the
                   // monitor's top-left for Placement::FromMonitorOrigin
  std::vector<ControlSpec> controls;
  FormFont font = kJapaneseFormFont;  // the font of every control's text
};

inline constexpr int kModalResultOk = 1;
inline constexpr int kModalResultCancel = 2;

// A name the layout does not have, or a control of another kind than the behaviour expects.
class BindError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Control;
class CustomControl;

// The platform's side of a control: it copies the control's state to what the user sees.
class ControlPeer {
 public:
  ControlPeer() = default;
  ControlPeer(const ControlPeer&) = delete;
  ControlPeer& operator=(const ControlPeer&) = delete;

  // The control's state changed (text, check, value, items, rows, enabled, colour...).
  virtual void stateChanged(Control& control) = 0;
  // The behaviour asks for a new picture of an image or custom control.
  virtual void repaint(Control& control) = 0;
  // Where the control is on the screen now, in pixels.
  [[nodiscard]] virtual Rect screenRect(const Control& control) const = 0;
  // The dots per inch the form is laid out for now.
  [[nodiscard]] virtual int dpi() const = 0;

 protected:
  ~ControlPeer() = default;
};

class Form {
 public:
  // Builds the controls of the layout; std::invalid_argument for a layout no platform could show
  // (a name twice, a parent that is no container or comes later, an empty range).
  explicit Form(FormSpec description);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  // The control of that name as its kind; BindError if there is none or it is of another kind.
  template <typename ControlType>
  ControlType& bind(std::string_view name) {
    Control& found = control(name);
    auto* typed = dynamic_cast<ControlType*>(&found);
    if (typed == nullptr) throw BindError(wrongKind(found, KindName(ControlType::kKind)));
    return *typed;
  }
  // The control of that name; BindError if there is none.
  [[nodiscard]] Control& control(std::string_view name);
  [[nodiscard]] Control* find(std::string_view name);
  [[nodiscard]] const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  [[nodiscard]] const FormSpec& description() const { return description_; }

  // Runs before the form becomes visible, once laid out: the place to fill the controls and,
  // for an explicitly placed form, to compute its place from bounds().
  void setOnShow(std::function<void()> handler) { onShow_ = std::move(handler); }
  // Runs when the form closes by any means (a button's modal result, Escape, the close box),
  // with the modal result, before the modal loop ends.
  void setOnClose(std::function<void(int modalResult)> handler) { onClose_ = std::move(handler); }

  // The form opens on the monitor nearest the point (a line's settings dialog: the line's
  // top-left corner) instead of the monitor of the mouse cursor.
  void openNear(Point point) { anchor_ = point; }
  [[nodiscard]] std::optional<Point> anchor() const { return anchor_; }
  // The monitor the form opened on, from its last showing; its DPI is the form's.
  [[nodiscard]] const Monitor& monitor() const { return monitor_; }

  // Where the window goes: its top-left in screen pixels. Takes effect at once while shown.
  void placeAt(Point topLeft);
  [[nodiscard]] Point position() const { return description_.position; }
  // The window with its frame, in screen pixels, as laid out for its monitor's DPI.
  [[nodiscard]] virtual Rect bounds() const = 0;

  // Shows the form and waits until it closes; the program's other windows take no input
  // meanwhile, while timers and the notification area keep working. Returns the modal result.
  virtual int showModal() = 0;
  // Closes a form shown modally with the result; nothing if it is not shown.
  void closeModal(int modalResult);
  // Gives the control the keyboard focus with its whole text selected, as a field the user must
  // type again (the focused control before it loses the focus first, as by a click).
  void focusControl(Control& control);
  [[nodiscard]] bool isModal() const { return modal_; }

  // The custom control that holds the form's keys (CustomControl::captureKeys), or null.
  [[nodiscard]] CustomControl* keyCapture() const { return keyCapture_; }

 protected:
  // For the platform: the rules of the keys, the focus and the mouse, which it feeds.
  [[nodiscard]] FormInput& input() { return input_; }
  [[nodiscard]] const FormInput& input() const { return input_; }
  // For the platform, before it lays the form out: picks the monitor the form opens on from the
  // desktop's monitors and the cursor, and keeps it.
  const Monitor& openOn(std::span<const Monitor> monitors, Point cursor);
  // For the platform: the loop starts and the form is about to become visible.
  void beginModal();
  void fireShow();
  // For the platform: ends its modal loop with the result.
  virtual void endModal(int modalResult) = 0;
  // For the platform: the window moved to the new place while shown.
  virtual void moved() {}
  // For the platform: the behaviour gave the control the focus with its text selected.
  virtual void focusGiven(Control& /*control*/) {}
  void finishModal();
  void attachAll(ControlPeer* peer);

 private:
  friend class CustomControl;
  friend class FormInput;
  [[nodiscard]] static std::string wrongKind(const Control& control, const char* wanted);
  void setKeyCapture(CustomControl* holder) { keyCapture_ = holder; }

  FormSpec description_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::function<void()> onShow_;
  std::function<void(int)> onClose_;
  bool modal_ = false;
  bool closing_ = false;
  CustomControl* keyCapture_ = nullptr;
  std::optional<Point> anchor_;
  Monitor monitor_;
  FormInput input_{*this};
};

}  // namespace ui
