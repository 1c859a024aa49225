#pragma once
// The module's requests to the host application on AppPort: the message box and the quit request.
#include <cstdint>

// Shows a message box: sends 30016 {TITLETEXT = title, Message = message} to AppPort.
void ShowMessageBox(const char* message, const char* title);

// Asks the host to quit: 30003 without entries to AppPort; a delay of -1 sends it, any other delay
// posts it with that delay.
void QuitApplication(std::int32_t delay);
