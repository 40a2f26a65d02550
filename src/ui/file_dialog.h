#pragma once
// The platform's own dialogs for choosing a file to save to or to open. They only choose a path:
// they neither ask about overwriting an existing file nor demand that the file exist, so that the
// program asks its own questions in its own words.

#include <cstdint>
#include <string>

namespace ui {

enum class FileDialogKind : std::uint8_t { Save, Open };

struct FileDialogSpec {
  FileDialogKind kind = FileDialogKind::Open;
  // Description and pattern pairs, each part ended by '|': "Quillo DATA files (*.qdf)|*.qdf".
  std::string filter;
  // Added, after a dot, to a name the user types without an extension ("qdf").
  std::string defaultExtension;
  // The folder the dialog opens in, given afresh at every use.
  std::string initialFolder;
  friend bool operator==(const FileDialogSpec&, const FileDialogSpec&) = default;
};

}  // namespace ui
