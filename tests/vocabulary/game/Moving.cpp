// A file being moved: its fixed keys are checked after the move.
store->GetLong("Balance", 0);
