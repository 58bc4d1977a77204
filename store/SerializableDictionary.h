#pragma once
// A dictionary that mirrors its pairs in two lists for a serialiser that only knows lists: the
// lists are refilled before writing, and the pairs rebuilt from them after reading.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
 public:
  std::vector<K> keys;
  std::vector<V> values;

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : *this) {
      keys.push_back(k);
      values.push_back(v);
    }
  }

  // Throws std::runtime_error when the two lists differ in length.
  void OnAfterDeserialize() {
    this->clear();
    if (keys.size() != values.size()) {
      throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value types are "
                               "serializable.");
    }
    for (size_t i = 0; i < keys.size(); ++i) this->insert_or_assign(keys[i], values[i]);
  }
};
