#pragma once
// Dialog forms of the headless desktop. A form shown modally runs the action a test scripted for
// it (look at the form, press a button); a form shown with nothing scripted fails the test.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/form.h"

namespace headless {

class Form;

class UnexpectedForm : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class Forms {
 public:
  using Action = std::function<void(Form&)>;
  // What the next modal form does while it is open.
  void onNextModal(Action action) { script_.push_back(std::move(action)); }
  [[nodiscard]] bool scriptLeft() const { return !script_.empty(); }
  // The specs of every form shown modally, in order.
  [[nodiscard]] const std::vector<ui::FormSpec>& shown() const { return shown_; }
  [[nodiscard]] int open() const { return open_; }

 private:
  friend class Form;
  std::deque<Action> script_;
  std::vector<ui::FormSpec> shown_;
  int open_ = 0;
};

class Form final : public ui::Form {
 public:
  Form(Forms& forms, ui::FormSpec description)
      : forms_(forms), description_(std::move(description)) {}

  int showModal() override;
  void closeModal(int modalResult) override;
  [[nodiscard]] const ui::FormSpec& description() const override { return description_; }

  // Scripting: a click on the push button of that name (std::invalid_argument if there is none).
  void click(const std::string& button);
  // Escape or the close box.
  void cancel();
  [[nodiscard]] const ui::ControlSpec* control(const std::string& name) const;
  [[nodiscard]] bool modal() const { return modal_; }

 private:
  Forms& forms_;
  ui::FormSpec description_;
  bool modal_ = false;
  int result_ = 0;
};

}  // namespace headless
