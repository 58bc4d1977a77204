#pragma once
// The game state: seven independent typed maps keyed by case-sensitive strings, loaded from and
// written to the save file as a whole.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

using StoreColor = cw::ui::Color;
using StoreVector2 = cw::ui::Vec2;

class StateStore : public cw::Component {
  CW_COMPONENT(StateStore)
 public:
  // The store of the current scene; reads empty once that store is gone.
  static cw::Handle<StateStore> instance;

  bool training = false;
  int language = 0;

  // --- accessors: memory only; a getter never inserts ------------------------------------------
  int GetInt(const std::string& key, int Default) const;
  int64_t GetLong(const std::string& key, int64_t Default) const;
  float GetFloat(const std::string& key, float Default) const;
  std::string GetString(const std::string& key, const std::string& Default) const;
  bool GetBool(const std::string& key, bool Default) const;
  StoreColor GetColor(const std::string& key, StoreColor Default) const;
  StoreColor GetColor(const std::string& key) const { return GetColor(key, StoreColor{1, 1, 1, 1}); }
  StoreVector2 GetVector2(const std::string& key, StoreVector2 Default) const;
  StoreVector2 GetVector2(const std::string& key) const { return GetVector2(key, StoreVector2{0, 0}); }

  // The third argument has no effect; callers pass either value.
  void SetInt(const std::string& key, int value, bool b = false);
  void SetLong(const std::string& key, int64_t value, bool b = false);
  void SetFloat(const std::string& key, float value, bool b = false);
  void SetString(const std::string& key, const std::string& value, bool b = false);
  void SetBool(const std::string& key, bool value);
  void SetColor(const std::string& key, StoreColor value);
  void SetVector2(const std::string& key, StoreVector2 value);
  // SetInt(key, GetInt(key, def) + add): a plain 32-bit addition.
  void AddInt(const std::string& key, int add, int def = 0);
  // Removes the key from every map that holds it; an absent key is no error.
  void DeleteKey(const std::string& key);

  // --- save slots, autosave and backup (store/SaveSlots.cpp) -------------------------------------

  std::unordered_map<std::string, std::string> strings;
  std::unordered_map<std::string, int> ints;
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, StoreColor> Colors;
  std::unordered_map<std::string, StoreVector2> Vectors;
  std::unordered_map<std::string, int64_t> longs;
  std::unordered_map<std::string, bool> bools;
};
