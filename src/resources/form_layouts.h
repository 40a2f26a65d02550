#pragma once
// The fixed layouts of the program's dialog forms: control kinds, places and sizes at 96 dpi,
// captions in the language of `t`, and tab order. The behaviour binds the controls by these names.

#include "resources/texts.h"
#include "ui/form.h"

namespace quillo::layouts {

// The version box: the icon, the product name and version, and OK.
[[nodiscard]] ui::FormSpec About(const texts::Texts& t);
// The general settings dialog (TfrmGeneralOption), centred on the screen.
[[nodiscard]] ui::FormSpec GeneralOption(const texts::Texts& t);
// The line settings dialog (TfrmLineOption), placed by its behaviour over the line.
[[nodiscard]] ui::FormSpec LineOption(const texts::Texts& t);
// The dialog of the extra options (TfrmExtraOption), centred on the screen.
[[nodiscard]] ui::FormSpec ExtraOption(const texts::Texts& t);
// The dialog "位置": one field with a line's position, placed on the line's monitor.
[[nodiscard]] ui::FormSpec Position(const texts::Texts& t);
// The information window (TfrmInfo), at its fixed place on the screen.
[[nodiscard]] ui::FormSpec Info(const texts::Texts& t);

}  // namespace quillo::layouts
