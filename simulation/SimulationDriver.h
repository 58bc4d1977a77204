#pragma once
// The headless driver's commands of the company simulation: `days N`.
void RegisterSimulationDriverCommands();
