#pragma once
// The system libraries the program needs only once its lines are on the screen, loaded on first
// use. A library the executable imports is loaded, with every library it pulls in, before the
// program's first instruction; under Wine the common controls and the shell add tens of
// milliseconds to every start that way.

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string>

namespace win32 {

// A function of a library in the system folder that older systems may lack (shcore, dwmapi),
// loaded when first asked for and kept for the life of the process; null when either is absent.
// Each caller keeps what it gets in a static, so the library is looked up once.
template <typename Function>
Function SystemLibraryFunction(const wchar_t* library, const char* name) {
  HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  // Through a generic function pointer: a direct cast from FARPROC trips -Wcast-function-type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// Loads the common controls of the version the manifest names and registers their window classes
// (tooltips, list views, spin buttons); once per process. Throws when the library is missing.
void UseCommonControls();

// The common controls' window subclassing (SetWindowSubclass, RemoveWindowSubclass,
// DefSubclassProc), from the library UseCommonControls loaded.
BOOL SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT DefaultSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shell_NotifyIconW. When the shell's library cannot be loaded it answers FALSE with the
// library's error as the last error.
BOOL ShellNotifyIcon(DWORD message, NOTIFYICONDATAW* data);

// GetSaveFileNameW, GetOpenFileNameW and CommDlgExtendedError of the common dialogs. When the
// library cannot be loaded the dialog calls answer FALSE with the library's error as the last
// error, and the error call answers 0.
BOOL SaveFileName(OPENFILENAMEW* dialog);
BOOL OpenFileName(OPENFILENAMEW* dialog);
DWORD CommonDialogError();

// The user's roaming application-data folder (SHGetKnownFolderPath of the shell, whose library
// loads only for this), without a trailing separator; empty when the shell cannot tell.
std::wstring RoamingAppDataFolder();

}  // namespace win32
