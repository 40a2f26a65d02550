/*
 * Resolves common-controls, shell and common-dialog functions at run time instead of importing
 * them, so each library loads only when a wrapper first needs it. Each wrapper keeps its function
 * pointer in a function-local static, so the lookup runs once per process. Each wrapper also
 * answers on its own when that pointer is null: the subclass calls give FALSE,
 * DefaultSubclassProcedure falls back to DefWindowProcW, the dialog and notify calls give FALSE
 * with a last error set, and CommonDialogError gives 0.
 */
#include "platform/win32/system_libraries.h"

#include <commctrl.h>

#include "platform/win32/system_error.h"

namespace win32 {
namespace {

// A function of a library loaded by name; the library stays loaded for the life of the process.
template <typename Function>
Function LibraryFunction(const wchar_t* library, const char* name) {
  // A missing library returns null here, with LoadLibraryW's error left as the last error for the
  // callers below to pass on.
  HMODULE module = ::LoadLibraryW(library);
  if (module == nullptr) return nullptr;
  // Through a generic function pointer: a direct cast from FARPROC trips -Wcast-function-type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD, PNOTIFYICONDATAW);
using SetSubclassFunction = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using RemoveSubclassFunction = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR);
using DefSubclassFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using FileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEW);
using DialogErrorFunction = DWORD(WINAPI*)();

// Shared by both file dialogs; a null function means the lookup failed.
BOOL CallFileDialog(FileNameFunction function, OPENFILENAMEW* dialog) {
  if (function == nullptr) {
    // When the last error is zero, ERROR_PROC_NOT_FOUND is set so a FALSE result always carries a
    // nonzero error; a nonzero value already there is kept.
    if (::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
  }
  return function(dialog);
}

}  // namespace

void UseCommonControls() {
  // A static initialised once: a failed attempt throws and leaves the next call to try again.
  static const bool registered = [] {
    const auto init =
        LibraryFunction<InitCommonControlsExFunction>(L"comctl32.dll", "InitCommonControlsEx");
    if (init == nullptr) ThrowLastError("LoadLibrary(comctl32)");
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    // The tooltip, list view and up-down classes come with ICC_WIN95_CLASSES, the button and edit
    // classes with ICC_STANDARD_CLASSES.
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    // A FALSE from InitCommonControlsEx is stored, not thrown, so a failed registration is never
    // retried.
    return init(&controls) != FALSE;
  }();
  static_cast<void>(registered);
}

BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  static const SetSubclassFunction set =
      LibraryFunction<SetSubclassFunction>(L"comctl32.dll", "SetWindowSubclass");
  // A missing function and a failed call both give FALSE, and any other answer is normalised to
  // exactly TRUE.
  return set != nullptr && set(window, procedure, id, data) != FALSE ? TRUE : FALSE;
}

BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  static const RemoveSubclassFunction remove =
      LibraryFunction<RemoveSubclassFunction>(L"comctl32.dll", "RemoveWindowSubclass");
  return remove != nullptr && remove(window, procedure, id) != FALSE ? TRUE : FALSE;
}

LRESULT DefaultSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const DefSubclassFunction next =
      LibraryFunction<DefSubclassFunction>(L"comctl32.dll", "DefSubclassProc");
  // Without DefSubclassProc the message still gets the system's default handling.
  return next != nullptr ? next(window, message, wParam, lParam)
                         : ::DefWindowProcW(window, message, wParam, lParam);
}

BOOL ShellNotifyIcon(DWORD message, NOTIFYICONDATAW* data) {
  static const ShellNotifyIconFunction notify =
      LibraryFunction<ShellNotifyIconFunction>(L"shell32.dll", "Shell_NotifyIconW");
  if (notify == nullptr) {
    if (::GetLastError() == ERROR_SUCCESS) ::SetLastError(ERROR_PROC_NOT_FOUND);
    return FALSE;
  }
  return notify(message, data);
}

BOOL SaveFileName(OPENFILENAMEW* dialog) {
  static const FileNameFunction save =
      LibraryFunction<FileNameFunction>(L"comdlg32.dll", "GetSaveFileNameW");
  return CallFileDialog(save, dialog);
}

BOOL OpenFileName(OPENFILENAMEW* dialog) {
  static const FileNameFunction open =
      LibraryFunction<FileNameFunction>(L"comdlg32.dll", "GetOpenFileNameW");
  return CallFileDialog(open, dialog);
}

DWORD CommonDialogError() {
  static const DialogErrorFunction error =
      LibraryFunction<DialogErrorFunction>(L"comdlg32.dll", "CommDlgExtendedError");
  // CommDlgExtendedError also answers 0 for a cancelled dialog, so a missing library reads the
  // same as cancelling.
  return error == nullptr ? 0 : error();
}

std::wstring RoamingAppDataFolder() {
  using KnownFolderFunction = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
  using FreeFunction = void(WINAPI*)(void*);
  // FOLDERID_RoamingAppData: {3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}.
  static constexpr GUID kRoamingAppData = {
      0x3EB685DB, 0x65F9, 0x4CF6, {0xA0, 0x3A, 0xE3, 0xEF, 0x65, 0x72, 0x9F, 0x3D}};
  // Both lookups are needed, because the path SHGetKnownFolderPath allocates must be released with
  // ole32's CoTaskMemFree.
  static const KnownFolderFunction knownFolder =
      LibraryFunction<KnownFolderFunction>(L"shell32.dll", "SHGetKnownFolderPath");
  static const FreeFunction free = LibraryFunction<FreeFunction>(L"ole32.dll", "CoTaskMemFree");
  if (knownFolder == nullptr || free == nullptr) return {};
  PWSTR found = nullptr;
  std::wstring folder;
  // Flags 0 and a null token ask for the current user's folder; a failed call or a null path
  // leaves the result empty.
  if (SUCCEEDED(knownFolder(kRoamingAppData, 0, nullptr, &found)) && found != nullptr) {
    folder = found;
  }
  // Freed whatever the outcome, since the caller owns the pointer even when the call fails;
  // CoTaskMemFree ignores null.
  free(found);
  return folder;
}

}  // namespace win32
