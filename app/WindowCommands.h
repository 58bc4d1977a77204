#pragma once
// The headless driver's commands that need the window backend (screenshot).
namespace cw {
void RegisterWindowDriverCommands();
}
