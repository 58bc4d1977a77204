#pragma once
// The save file's text: the compact JSON of one StateStore::SaveObject, its eighteen arrays in
// declaration order. Floats are printed in the shortest form that reads back to the same 32-bit
// value; texts are written as valid UTF-8 (broken byte sequences become U+FFFD).
#include <string>
#include <string_view>

#include "store/StateStore.h"

namespace savefile {

// NaN and infinite floats cannot stand in JSON: they are written as 0, and each such key is logged.
std::string Write(const StateStore::SaveObject& save);

// Reads a record; false (with a reason in `error`) when the text is not a JSON object whose known
// members are arrays of the right element type. Unknown members are skipped; an absent array
// stays empty.
bool Read(std::string_view text, StateStore::SaveObject& save, std::string& error);

// Reads a save file's text: as Read, and the text must hold a record: at least one of its eighteen
// arrays, and no value array shorter than its key array (a file the game writes holds all eighteen,
// parallel; a longer value array only has entries that are ignored). False, with the reason, for
// any other JSON object: the preferences' text, "{}", keys that lost their values.
bool ReadSave(std::string_view text, StateStore::SaveObject& save, std::string& error);

// A JSON string literal of `s`, quotes included.
void AppendString(std::string& out, std::string_view s);
// The shortest decimal text that reads back to exactly `f` ("1.25", "0.1", "1e+20").
void AppendFloat(std::string& out, float f);
// As AppendFloat, but a NaN or infinite value is written as 0 and logged with the array's name and
// the entry's key.
void AppendSavedFloat(std::string& out, float f, const char* array, std::string_view key);
void AppendInteger(std::string& out, int64_t v);

}  // namespace savefile
