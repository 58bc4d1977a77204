#pragma once
// Adds the store's commands to the headless driver: dump-store, store set/get, expect-store.
void RegisterStoreDriverCommands();
