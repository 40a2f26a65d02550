// Placed first on the include path of the portable targets: behaviour code must reach the
// platform only through the ui toolkit interface.
#error "<windows.h> is not allowed in portable code; use the ui toolkit interface"
