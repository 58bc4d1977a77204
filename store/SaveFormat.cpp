/*
 * Writes a SaveObject as JSON and reads it back with a small hand-written parser. Write appends
 * the arrays one after another to a single string. In the other direction ReadRecord moves a
 * Reader over the text and sends each member, in whatever order it comes, to the array of its
 * name. Read and ReadSave both rest on it, and ReadSave adds checks that the arrays fit together.
 * A failed read leaves the SaveObject empty and gives the first error met.
 */
#include "store/SaveFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "store/Utf8.h"

namespace savefile {

using SaveObject = StateStore::SaveObject;

// --- writing ---------------------------------------------------------------------------------------

namespace {
// Bytes that stand for themselves inside a JSON string: printable ASCII but the quote and backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> t{};
  // 0x7F counts as plain too: JSON demands escapes only below 0x20 and for the quote and the
  // backslash.
  for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
  return t;
}();
}  // namespace

void AppendString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  size_t i = 0;
  while (i < s.size()) {
    // The byte is made unsigned because a negative char would index outside the table.
    auto b = static_cast<unsigned char>(s[i]);
    if (kPlain[b]) {
      // Runs of plain ASCII go in one append.
      size_t j = i + 1;
      while (j < s.size() && kPlain[static_cast<unsigned char>(s[j])]) ++j;
      out.append(s.data() + i, j - i);
      i = j;
      continue;
    }
    if (b >= 0x80) {
      // Next moves `i` past the whole sequence, which is why this branch does not advance it.
      // Decoding and encoding again is what turns broken bytes into U+FFFD.
      utf8::Append(out, utf8::Next(s, i));
      continue;
    }
    ++i;
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += hex[b >> 4];
        out += hex[b & 15];
    }
  }
  out += '"';
}

void AppendFloat(std::string& out, float f) { out += cw::num::FloatText(f); }

void AppendInteger(std::string& out, int64_t v) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room and its error code needs no test. No terminator is written, hence the append up to
  // r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void AppendSavedFloat(std::string& out, float f, const char* array, std::string_view key) {
  if (std::isfinite(f)) {
    AppendFloat(out, f);
    return;
  }
  // A number must still be written here: leaving the entry out would shift every later value onto
  // the wrong key.
  out += '0';
  cw::Log::Warning(std::string("Saved a non-finite float as 0: ") + array + " of " + std::string(key));
}

namespace {

// Opens a member and its array; the caller writes the elements and the closing bracket. The name
// goes out unescaped, so it must hold no quote, backslash or control character.
void Name(std::string& out, const char* name, bool first = false) {
  if (!first) out += ',';
  out += '"';
  out += name;
  out += "\":[";
}

void Strings(std::string& out, const char* name, const std::vector<std::string>& v, bool first = false) {
  Name(out, name, first);
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    AppendString(out, v[i]);
  }
  out += ']';
}

template <class T>
void Integers(std::string& out, const char* name, const std::vector<T>& v) {
  Name(out, name);
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    AppendInteger(out, v[i]);
  }
  out += ']';
}

void Floats(std::string& out, const char* name, const std::vector<float>& v, const std::vector<std::string>& keys) {
  Name(out, name);
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    // There may be more values than keys, so "?" stands in the log for a value without one.
    AppendSavedFloat(out, v[i], name, i < keys.size() ? std::string_view(keys[i]) : std::string_view("?"));
  }
  out += ']';
}

}  // namespace

std::string Write(const SaveObject& s) {
  // The estimate only saves reallocations, and a low one does no harm. A single string entry
  // "name" with the value "Bo" gives 256 + (4 + 16) + (2 + 3) = 281; the 16 per key also leaves
  // room for a number.
  size_t estimate = 256;
  for (auto* keys : {&s.stringKeys, &s.intKeys, &s.longKeys, &s.floatKeys, &s.boolKeys, &s.ColorKeys, &s.Vector2Keys})
    for (auto& k : *keys) estimate += k.size() + 16;
  for (auto& v : s.stringValues) estimate += v.size() + 3;
  estimate += s.ColorKeys.size() * 48 + s.Vector2Keys.size() * 24;
  std::string out;
  out.reserve(estimate);
  out += '{';
  // Only the first member leaves out the leading comma, so an array put before this one must take
  // over the `true`.
  Strings(out, "stringKeys", s.stringKeys, true);
  Strings(out, "stringValues", s.stringValues);
  Strings(out, "intKeys", s.intKeys);
  Strings(out, "longKeys", s.longKeys);
  Integers(out, "intValues", s.intValues);
  Strings(out, "floatKeys", s.floatKeys);
  Floats(out, "floatValues", s.floatValues, s.floatKeys);
  Strings(out, "boolKeys", s.boolKeys);
  Integers(out, "boolValues", s.boolValues);
  Integers(out, "longValues", s.longValues);
  Strings(out, "ColorKeys", s.ColorKeys);
  Floats(out, "ColorR", s.ColorR, s.ColorKeys);
  Floats(out, "ColorG", s.ColorG, s.ColorKeys);
  Floats(out, "ColorB", s.ColorB, s.ColorKeys);
  Floats(out, "ColorA", s.ColorA, s.ColorKeys);
  Strings(out, "Vector2Keys", s.Vector2Keys);
  Floats(out, "Vector2X", s.Vector2X, s.Vector2Keys);
  Floats(out, "Vector2Y", s.Vector2Y, s.Vector2Keys);
  out += '}';
  return out;
}

// --- reading ---------------------------------------------------------------------------------------

namespace {

// The sign is taken from the text because from_chars leaves its result unset when the number is
// out of range.
float Sign(std::string_view tok) { return !tok.empty() && tok[0] == '-' ? -1.0f : 1.0f; }

// For a number whose magnitude lies beyond a type: true when it is too large, false when it is too
// small (or zero), judged by the decimal place of its first non-zero digit and its exponent, so
// 1e39, 1e309 and 1e99999 are all too large for a float.
bool Huge(std::string_view tok) {
  // Meant only for numbers from_chars has called out of range, since an ordinary 250 also returns
  // true. For 1e39 the place is 1 and the exponent 39, and 40 is above zero, so it is too large.
  // For 0.001e-50 two zeros after the point give -2, the exponent brings it to -52, and it is too
  // small.
  size_t i = 0;
  if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) ++i;
  long long place = 0;  // the power of ten of the first non-zero digit, plus one
  bool found = false, point = false;
  for (; i < tok.size() && tok[i] != 'e' && tok[i] != 'E'; ++i) {
    char c = tok[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (c != '0' && !found) found = true;
    if (!point && found) ++place;
    if (point && !found) --place;
  }
  if (!found) return false;
  long long exponent = 0;
  if (i < tok.size()) {
    ++i;
    bool negative = i < tok.size() && tok[i] == '-';
    if (i < tok.size() && (tok[i] == '-' || tok[i] == '+')) ++i;
    // The exponent is held at 2^40 after each digit, so a very long one cannot overflow the
    // arithmetic.
    for (; i < tok.size(); ++i)
      if (tok[i] >= '0' && tok[i] <= '9') exponent = std::min<long long>(exponent * 10 + (tok[i] - '0'), 1LL << 40);
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0;
}

// A cursor over text it does not own, so the text must outlive it. Methods that read a value
// return false after recording an error, while Eat and Null merely report that something is not
// there, which lets callers use them to test for optional parts.
class Reader {
 public:
  explicit Reader(std::string_view t) : p_(t.data()), end_(t.data() + t.size()), begin_(t.data()) {}

  bool Fail(const std::string& why) {
    // Only the first reason is kept, so a caller's more general message does not hide the precise
    // one from deeper down. The position counts from the start of the text this reader was given.
    if (error.empty()) error = why + " at byte " + std::to_string(p_ - begin_);
    return false;
  }
  void Ws() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Eat(char c) {
    Ws();
    if (p_ < end_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool AtEnd() {
    Ws();
    return p_ == end_;
  }
  char Peek() {
    Ws();
    return p_ < end_ ? *p_ : '\0';
  }

  bool Hex4(uint32_t& v) {
    // The length is checked once for all four digits, so the loop can advance without testing the
    // end.
    if (end_ - p_ < 4) return Fail("short \\u escape");
    v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = *p_++;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return Fail("bad \\u escape");
    }
    return true;
  }

  bool String(std::string& out) {
    out.clear();
    if (!Eat('"')) return Fail("expected a string");
    // Collecting the bits of every raw byte lets a text of plain ASCII skip the UTF-8 check at the
    // closing quote.
    unsigned char high = 0;  // any byte above ASCII seen
    while (true) {
      const char* run = p_;
      while (p_ < end_ && *p_ != '"' && *p_ != '\\') high |= static_cast<unsigned char>(*p_++);
      out.append(run, p_);
      if (p_ >= end_) return Fail("unterminated string");
      // The run stopped at a quote or a backslash, and this step consumes it: a quote ends the
      // string, a backslash leads on to the escape.
      if (*p_++ == '"') {
        // Texts in memory are valid UTF-8, as they are written: broken bytes read as U+FFFD.
        if ((high & 0x80) && !utf8::Valid(out)) out = utf8::Repair(out);
        return true;
      }
      if (p_ >= end_) return Fail("unterminated escape");
      char e = *p_++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t c = 0;
          if (!Hex4(c)) return false;
          if (c >= 0xD800 && c <= 0xDBFF) {
            uint32_t lo = 0;
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u') {
              const char* save = p_;
              p_ += 2;
              if (!Hex4(lo)) return false;
              if (lo >= 0xDC00 && lo <= 0xDFFF) c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
              else p_ = save, c = 0xFFFD;
            } else {
              c = 0xFFFD;
            }
          } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = 0xFFFD;
          }
          utf8::Append(out, c);
          break;
        }
        default: return Fail("bad escape");
      }
    }
  }

  // The text of one number.
  bool NumberToken(std::string_view& tok) {
    Ws();
    // Gathers characters without judging their order, so 1-2 is one token. Integer and Float
    // refuse it because from_chars stops before its end.
    const char* s = p_;
    while (p_ < end_ && (std::strchr("+-0123456789.eE", *p_) != nullptr)) ++p_;
    if (p_ == s) return Fail("expected a number");
    tok = std::string_view(s, p_ - s);
    return true;
  }

  template <class T>
  bool Integer(T& v) {
    if (Peek() == 't' || Peek() == 'f') {  // a boolean where 1 or 0 belongs
      bool b = false;
      if (!Literal(b)) return false;
      v = b ? 1 : 0;
      return true;
    }
    std::string_view tok;
    if (!NumberToken(tok)) return false;
    // The whole token must be consumed: for 1e3 this call stops after the 1, and for 3000000000 it
    // reports that an int is too small. Both go on to the reading as a double, which gives 1000
    // for the first and the int maximum, 2147483647, for the second.
    auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    if (r.ec == std::errc() && r.ptr == tok.data() + tok.size()) return true;
    // 1.0, 1e3 or a value beyond the type: truncated and held within the type's range.
    double d;
    r = std::from_chars(tok.data(), tok.data() + tok.size(), d);
    if (r.ptr != tok.data() + tok.size() || std::isnan(d)) return Fail("bad number");
    if (r.ec == std::errc::result_out_of_range) d = Huge(tok) ? std::copysign(HUGE_VAL, Sign(tok)) : 0;
    else if (r.ec != std::errc()) return Fail("bad number");
    // The largest int64 rounds up to 2^63 as a double. Comparing with >= catches that value before
    // the cast, which would be undefined for a number outside the type.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
    if (d <= lo) v = std::numeric_limits<T>::min();
    else if (d >= hi) v = std::numeric_limits<T>::max();
    else v = static_cast<T>(d);
    return true;
  }

  bool Float(float& v) {
    std::string_view tok;
    if (!NumberToken(tok)) return false;
    auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
    // from_chars moves past the whole number even when its value does not fit, so this test
    // rejects malformed text and leaves range errors to the next one. There 1e39 becomes the
    // largest float and -1e-60 becomes -0.
    if (r.ptr != tok.data() + tok.size()) return Fail("bad number");
    if (r.ec == std::errc::result_out_of_range) {
      // Beyond a float either way: held at the largest float, or at zero, with its sign.
      v = std::copysign(Huge(tok) ? std::numeric_limits<float>::max() : 0.0f, Sign(tok));
    } else if (r.ec != std::errc()) {
      return Fail("bad number");
    }
    return true;
  }

  bool Literal(bool& b) {
    Ws();
    // The comma expression advances, stores the value and returns true. What follows the word is
    // not looked at here; in "truex" the x is left for the caller, which expects a comma or a
    // closing bracket.
    if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) return p_ += 4, b = true, true;
    if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) return p_ += 5, b = false, true;
    return Fail("expected a value");
  }

  // Records no error when the word is absent, because Array then goes on to look for a bracket.
  bool Null() {
    Ws();
    if (end_ - p_ >= 4 && std::memcmp(p_, "null", 4) == 0) return p_ += 4, true;
    return false;
  }

  template <class T, class F>
  bool Array(std::vector<T>& v, F&& element) {
    // Clearing first means that a member given twice keeps only its last array.
    v.clear();
    if (Null()) return true;  // a member given as null is an absent array
    if (!Eat('[')) return Fail("expected an array");
    if (Eat(']')) return true;
    // After a comma another element is required, so the trailing comma in [1,] fails in the
    // element reader.
    do {
      T x{};
      if (!element(x)) return false;
      v.push_back(std::move(x));
    } while (Eat(','));
    if (!Eat(']')) return Fail("expected ',' or ']'");
    return true;
  }

  // Parses a value of any kind and drops it, so broken text inside an unknown member still fails
  // the whole record. The depth limit bounds the recursion: a member's value starts at 0, and
  // anything at depth 65 is refused, so deep nesting cannot exhaust the stack.
  bool Skip(int depth = 0) {
    if (depth > 64) return Fail("nested too deeply");
    char c = Peek();
    std::string s;
    bool b = false;
    std::string_view tok;
    switch (c) {
      case '"': return String(s);
      case '{':
        Eat('{');
        if (Eat('}')) return true;
        do {
          if (!String(s) || !Eat(':')) return Fail("expected a member");
          if (!Skip(depth + 1)) return false;
        } while (Eat(','));
        // Eat records nothing on a mismatch, so Fail is chained on to give the reason and return
        // false.
        return Eat('}') || Fail("expected ',' or '}'");
      case '[':
        Eat('[');
        if (Eat(']')) return true;
        do {
          if (!Skip(depth + 1)) return false;
        } while (Eat(','));
        return Eat(']') || Fail("expected ',' or ']'");
      case 't':
      case 'f': return Literal(b);
      case 'n': return Null() || Fail("expected a value");
      default: return NumberToken(tok);
    }
  }

  std::string error;

 private:
  const char* p_;
  const char* end_;
  const char* begin_;
};

}  // namespace

namespace {
// Read, counting in `arrays` the record's members given as arrays (not null).
bool ReadRecord(std::string_view text, SaveObject& s, std::string& error, size_t& arrays) {
  s = SaveObject{};
  arrays = 0;
  Reader r(text);
  // Every failing exit goes through here, so a half-read record never reaches the caller. It
  // refers to `r` itself and therefore also sees errors from the reader that replaces it below.
  auto fail = [&] {
    error = r.error.empty() ? "not a save record" : r.error;
    s = SaveObject{};
    return false;
  };
  // A UTF-8 byte order mark is stepped over by starting a new reader behind it, so error positions
  // then do not count its three bytes.
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) r = Reader(text.substr(3));
  if (!r.Eat('{')) return r.Fail("expected '{'"), fail();
  auto str = [&](std::string& x) { return r.String(x); };
  // Flags are read through this integer reader as well, so boolValues accepts true and false but
  // can also hold numbers other than 0 and 1.
  auto i32 = [&](int& x) { return r.Integer(x); };
  auto i64 = [&](int64_t& x) { return r.Integer(x); };
  auto f32 = [&](float& x) { return r.Float(x); };
  std::string name;
  if (!r.Eat('}')) {
    do {
      if (!r.String(name) || !r.Eat(':')) return r.Fail("expected a member name"), fail();
      // Looked at before the value is consumed, since afterwards null and an empty array can no
      // longer be told apart: both leave an empty vector.
      const bool array = r.Peek() == '[';
      bool ok = true, known = true;
      if (name == "stringKeys") ok = r.Array(s.stringKeys, str);
      else if (name == "stringValues") ok = r.Array(s.stringValues, str);
      else if (name == "intKeys") ok = r.Array(s.intKeys, str);
      else if (name == "longKeys") ok = r.Array(s.longKeys, str);
      else if (name == "intValues") ok = r.Array(s.intValues, i32);
      else if (name == "floatKeys") ok = r.Array(s.floatKeys, str);
      else if (name == "floatValues") ok = r.Array(s.floatValues, f32);
      else if (name == "boolKeys") ok = r.Array(s.boolKeys, str);
      else if (name == "boolValues") ok = r.Array(s.boolValues, i32);
      else if (name == "longValues") ok = r.Array(s.longValues, i64);
      else if (name == "ColorKeys") ok = r.Array(s.ColorKeys, str);
      else if (name == "ColorR") ok = r.Array(s.ColorR, f32);
      else if (name == "ColorG") ok = r.Array(s.ColorG, f32);
      else if (name == "ColorB") ok = r.Array(s.ColorB, f32);
      else if (name == "ColorA") ok = r.Array(s.ColorA, f32);
      else if (name == "Vector2Keys") ok = r.Array(s.Vector2Keys, str);
      else if (name == "Vector2X") ok = r.Array(s.Vector2X, f32);
      else if (name == "Vector2Y") ok = r.Array(s.Vector2Y, f32);
      else {
        known = false;
        ok = r.Skip();
      }
      if (!ok) return fail();
      // A member that appears twice is counted twice, so the count shows whether there was any
      // array at all, not how many different ones.
      if (array && known) ++arrays;
    } while (r.Eat(','));
    if (!r.Eat('}')) return r.Fail("expected ',' or '}'"), fail();
  }
  // Only whitespace may follow the closing brace; two records in a row are refused.
  if (!r.AtEnd()) return r.Fail("text after the record"), fail();
  return true;
}
}  // namespace

bool Read(std::string_view text, SaveObject& s, std::string& error) {
  // The count is dropped, so "{}" is accepted here as an empty record, whereas ReadSave refuses
  // it.
  size_t arrays = 0;
  return ReadRecord(text, s, error, arrays);
}

bool ReadSave(std::string_view text, SaveObject& s, std::string& error) {
  size_t arrays = 0;
  if (!ReadRecord(text, s, error, arrays)) return false;
  // The record has been read in full by this point, so it has to be emptied here to keep the
  // promise that a failure returns nothing.
  auto refuse = [&](std::string why) {
    error = std::move(why);
    s = SaveObject{};
    return false;
  };
  if (arrays == 0) return refuse("a JSON object without any array of a save record");
  // Pairs a key array with one array of its values. Colours appear four times and vectors twice,
  // once for each component, so a single short component is enough to refuse the save.
  struct Group {
    const char* keysName;
    size_t keys;
    const char* valuesName;
    size_t values;
  };
  const Group groups[] = {
      {"stringKeys", s.stringKeys.size(), "stringValues", s.stringValues.size()},
      {"intKeys", s.intKeys.size(), "intValues", s.intValues.size()},
      {"longKeys", s.longKeys.size(), "longValues", s.longValues.size()},
      {"floatKeys", s.floatKeys.size(), "floatValues", s.floatValues.size()},
      {"boolKeys", s.boolKeys.size(), "boolValues", s.boolValues.size()},
      {"ColorKeys", s.ColorKeys.size(), "ColorR", s.ColorR.size()},
      {"ColorKeys", s.ColorKeys.size(), "ColorG", s.ColorG.size()},
      {"ColorKeys", s.ColorKeys.size(), "ColorB", s.ColorB.size()},
      {"ColorKeys", s.ColorKeys.size(), "ColorA", s.ColorA.size()},
      {"Vector2Keys", s.Vector2Keys.size(), "Vector2X", s.Vector2X.size()},
      {"Vector2Keys", s.Vector2Keys.size(), "Vector2Y", s.Vector2Y.size()},
  };
  // Three intKeys with two intValues are refused, because the third key would have no value. Two
  // keys with three values pass.
  for (const Group& g : groups)
    if (g.values < g.keys)
      return refuse(std::string(g.keysName) + " has " + std::to_string(g.keys) + " keys but " + g.valuesName +
                    " only " + std::to_string(g.values) + " values");
  return true;
}

}  // namespace savefile
