#include "platform/win32/win32_file_dialog.h"

#include "platform/win32/system_libraries.h"

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/win32/dialog_support.h"
#include "platform/win32/system_dialog_watch.h"
#include "platform/win32/text.h"

namespace win32 {

namespace {

// Room for the longest path the system accepts with the "\\?\" form.
constexpr DWORD kPathChars = 32768;

// "Description|pattern|..." as the dialog takes it: each part ended by a NUL, the list by another.
std::wstring FilterList(const std::string& filter) {
  std::wstring list = Widen(filter);
  if (!list.empty() && list.back() != L'|') list.push_back(L'|');
  std::replace(list.begin(), list.end(), L'|', L'\0');
  list.push_back(L'\0');
  return list;
}

}  // namespace

std::optional<std::string> ShowFileDialog(const ui::FileDialogSpec& description, HWND owner) {
  const std::wstring filter = FilterList(description.filter);
  const std::wstring extension = Widen(description.defaultExtension);
  // The folder goes into the file name field as a path with an empty name, not into
  // lpstrInitialDir: from Windows 7 on, an initial folder equal to the one the program gave the
  // first time is passed over for the folder the user chose last, while a path in the file name
  // is opened every time (and Wine opens it too).
  std::wstring folder = Widen(description.initialFolder);
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder.push_back(L'\\');
  std::vector<wchar_t> path(kPathChars, L'\0');
  if (folder.size() < kPathChars) std::copy(folder.begin(), folder.end(), path.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = kPathChars;
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // No OFN_OVERWRITEPROMPT and no OFN_FILEMUSTEXIST: the program asks its own questions, and a
  // missing file to open reads as an empty set.
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;

  BOOL chosen = FALSE;
  {
    ThreadWindowsDisabled modal(owner);
    // Where the window system shows the lines above it, they keep out of its way.
    const SystemDialogWatch watch(owner, modal);
    chosen = description.kind == ui::FileDialogKind::Save ? SaveFileName(&dialog)
                                                          : OpenFileName(&dialog);
  }
  if (chosen != FALSE) return Narrow(path.data());
  const DWORD error = CommonDialogError();
  if (error == 0) return std::nullopt;  // cancelled
  char code[16] = {};
  std::snprintf(code, sizeof(code), "0x%04lX", static_cast<unsigned long>(error));
  throw std::runtime_error(std::string(description.kind == ui::FileDialogKind::Save
                                           ? "GetSaveFileNameW"
                                           : "GetOpenFileNameW") +
                           " failed: " + code);
}

}  // namespace win32
