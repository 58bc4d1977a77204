/*
 * Gives seven initialisers of Initialization, one per kind of part, empty bodies: calling them
 * changes nothing.
 */
#include "menu/Initialization.h"

void Initialization::InitializeCpu() {}
void Initialization::InitializeGpu() {}
void Initialization::MotherboardsInitialization() {}
void Initialization::RAMInitialization() {}
void Initialization::PowerSupplyInitialization() {}
void Initialization::DisksInitialization() {}
void Initialization::LaptopsInitialization() {}
