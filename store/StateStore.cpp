#include "store/StateStore.h"

cw::Handle<StateStore> StateStore::instance;

namespace {
template <class M, class V>
V Lookup(const M& m, const std::string& key, V def) {
  auto it = m.find(key);
  return it == m.end() ? def : it->second;
}
}  // namespace

int StateStore::GetInt(const std::string& key, int Default) const { return Lookup(ints, key, Default); }
int64_t StateStore::GetLong(const std::string& key, int64_t Default) const { return Lookup(longs, key, Default); }
float StateStore::GetFloat(const std::string& key, float Default) const { return Lookup(floats, key, Default); }
std::string StateStore::GetString(const std::string& key, const std::string& Default) const {
  return Lookup(strings, key, Default);
}
bool StateStore::GetBool(const std::string& key, bool Default) const { return Lookup(bools, key, Default); }
StoreColor StateStore::GetColor(const std::string& key, StoreColor Default) const { return Lookup(Colors, key, Default); }
StoreVector2 StateStore::GetVector2(const std::string& key, StoreVector2 Default) const {
  return Lookup(Vectors, key, Default);
}

void StateStore::SetInt(const std::string& key, int value, bool) { ints[key] = value; }
void StateStore::SetLong(const std::string& key, int64_t value, bool) { longs[key] = value; }
void StateStore::SetFloat(const std::string& key, float value, bool) { floats[key] = value; }
void StateStore::SetString(const std::string& key, const std::string& value, bool) { strings[key] = value; }
void StateStore::SetBool(const std::string& key, bool value) { bools[key] = value; }
void StateStore::SetColor(const std::string& key, StoreColor value) { Colors[key] = value; }
void StateStore::SetVector2(const std::string& key, StoreVector2 value) { Vectors[key] = value; }

void StateStore::AddInt(const std::string& key, int add, int def) {
  // Wraps like the 32-bit addition it is, without undefined behaviour.
  SetInt(key, static_cast<int>(static_cast<uint32_t>(GetInt(key, def)) + static_cast<uint32_t>(add)));
}

void StateStore::DeleteKey(const std::string& key) {
  ints.erase(key);
  strings.erase(key);
  floats.erase(key);
  longs.erase(key);
  Vectors.erase(key);
  Colors.erase(key);
  bools.erase(key);
}
