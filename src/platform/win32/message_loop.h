#pragma once
// The user-interface thread's message loop.

namespace win32 {

// Dispatches messages until WM_QUIT arrives; returns the exit code it carries.
int RunMessageLoop();

// Ends the message loop of the calling (user-interface) thread once the messages already queued
// are handled.
void PostQuit(int exitCode);

}  // namespace win32
