#pragma once
// Copying and comparing store keys, which are a few dozen bytes: two overlapping fixed-size moves
// cover any length up to 32 without a loop or a call into the C library, whose call costs more
// than the work at these sizes. Every access stays within the n bytes given.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace keybytes {

// The first and the last sizeof(T) bytes of n >= sizeof(T): together they cover all n when
// n <= 2 * sizeof(T).
template <class T>
inline void CopyEnds(char* d, const char* s, size_t n) {
  T head, tail;
  std::memcpy(&head, s, sizeof(T));
  std::memcpy(&tail, s + n - sizeof(T), sizeof(T));
  std::memcpy(d, &head, sizeof(T));
  std::memcpy(d + n - sizeof(T), &tail, sizeof(T));
}
struct Bytes16 {
  char b[16];
};

inline void Copy(char* d, const char* s, size_t n) {
  if (n > 32) std::memcpy(d, s, n);
  else if (n >= 16) CopyEnds<Bytes16>(d, s, n);
  else if (n >= 8) CopyEnds<uint64_t>(d, s, n);
  else if (n >= 4) CopyEnds<uint32_t>(d, s, n);
  else if (n > 0) {
    char a = s[0], b = s[n / 2], c = s[n - 1];
    d[0] = a;
    d[n / 2] = b;
    d[n - 1] = c;
  }
}

inline uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint32_t Load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The n bytes at a and at b are the same.
inline bool Same(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    if (n > 32) return std::memcmp(a, b, n) == 0;
    uint64_t diff = (Load8(a) ^ Load8(b)) | (Load8(a + n - 8) ^ Load8(b + n - 8));
    if (n > 16) diff |= (Load8(a + 8) ^ Load8(b + 8)) | (Load8(a + n - 16) ^ Load8(b + n - 16));
    return diff == 0;
  }
  if (n >= 4) return ((Load4(a) ^ Load4(b)) | (Load4(a + n - 4) ^ Load4(b + n - 4))) == 0;
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
inline bool Same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Same(a.data(), b.data(), a.size());
}

}  // namespace keybytes
