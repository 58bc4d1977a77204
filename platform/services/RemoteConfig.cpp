#include "platform/services/RemoteConfig.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace cw {

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(m_);
  defaults_ = std::move(defaults);
}

int RemoteConfig::Fetch(int64_t /*cacheExpirySeconds: every fetch asks for fresh values*/) {
  int ticket;
  {
    std::lock_guard lock(m_);
    ticket = ++next_;
    status_ = Status::Pending;
  }
  StartFetch(ticket);
  return ticket;
}

namespace {
// Marks a number the parser could not hold (beyond a double, "1e400"): such a token would fail
// the whole document, so it is read as a string carrying this mark and its text, and its key is
// dropped. No value the game takes begins with a NUL character.
constexpr std::string_view kOverflowMark{"\0overflow:", 10};

// The document with every number token that is no finite double replaced by a marked string.
std::string MarkOverflows(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (inString) {
      out += ch;
      if (ch == '\\' && i + 1 < text.size()) out += text[++i];
      else if (ch == '"') inString = false;
      ++i;
      continue;
    }
    if (ch == '"') inString = true;
    if (ch != '-' && (ch < '0' || ch > '9')) {
      out += ch;
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || std::strchr("+-.eE", text[end])))
      ++end;
    const std::string token = text.substr(i, end - i);
    if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
      out += '"';
      out += "\\u0000overflow:" + token;
      out += '"';
    } else {
      out += token;
    }
    i = end;
  }
  return out;
}
}  // namespace

bool RemoteConfig::ParseDocument(const std::string& text, std::map<std::string, std::string>& out) {
  auto j = nlohmann::json::parse(MarkOverflows(text), nullptr, false);
  if (!j.is_object()) return false;
  out.clear();
  // A value the game cannot take is dropped with a line saying so; the rest of the document stays.
  const auto drop = [](const std::string& key, const std::string& value, const char* why) {
    Log::Warning("Remote configuration " + key + " = " + value + " is " + why + "; it is ignored");
  };
  for (auto& [key, value] : j.items()) {
    if (value.is_string()) {
      const std::string& v = value.get_ref<const std::string&>();
      if (v.rfind(kOverflowMark, 0) == 0) drop(key, v.substr(kOverflowMark.size()), "beyond the range of a number");
      else out[key] = v;
    } else if (value.is_boolean()) {
      out[key] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
      // Read as a signed number it would wrap (2^64 - 1 into -1): the key keeps its default.
      drop(key, value.dump(), "outside the 64-bit range");
    } else if (value.is_number_integer()) {
      out[key] = std::to_string(value.get<int64_t>());
    } else if (value.is_number_float()) {
      drop(key, value.dump(), "not a whole number");
    }
  }
  return true;
}

void RemoteConfig::Deliver(int ticket, const std::optional<std::string>& document, int64_t now) {
  std::map<std::string, std::string> values;
  const bool ok = document && ParseDocument(*document, values);
  std::lock_guard lock(m_);
  if (ok) {
    fetched_ = std::move(values);
    haveFetched_ = true;
    fetchTime_ = now;
    status_ = Status::Success;
    failure_ = Failure::None;
  } else {
    status_ = Status::Failure;
    failure_ = Failure::Error;
  }
  ended_[ticket] = ok ? TaskEnd::Completed : TaskEnd::Faulted;
}

void RemoteConfig::DeliverThrottled(int ticket, int64_t until) {
  std::lock_guard lock(m_);
  status_ = Status::Failure;
  failure_ = Failure::Throttled;
  throttledUntil_ = until;
  ended_[ticket] = TaskEnd::Faulted;
}

std::optional<RemoteConfig::TaskEnd> RemoteConfig::TakeEnd(int ticket) {
  std::lock_guard lock(m_);
  auto it = ended_.find(ticket);
  if (it == ended_.end()) return std::nullopt;
  TaskEnd e = it->second;
  ended_.erase(it);
  return e;
}

RemoteConfig::Status RemoteConfig::LastFetchStatus() const {
  std::lock_guard lock(m_);
  return status_;
}
RemoteConfig::Failure RemoteConfig::LastFailure() const {
  std::lock_guard lock(m_);
  return failure_;
}
int64_t RemoteConfig::ThrottledUntil() const {
  std::lock_guard lock(m_);
  return throttledUntil_;
}
int64_t RemoteConfig::LastFetchTime() const {
  std::lock_guard lock(m_);
  return fetchTime_;
}

bool RemoteConfig::Activate() {
  std::lock_guard lock(m_);
  if (!haveFetched_) return false;
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  return changed;
}

std::string RemoteConfig::GetString(const std::string& key) const {
  std::lock_guard lock(m_);
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return "";
}

bool RemoteConfig::GetBool(const std::string& key) const {
  const std::string v = GetString(key);
  return v == "true" || v == "1";
}

int64_t RemoteConfig::GetLong(const std::string& key) const {
  const std::string v = GetString(key);
  int64_t out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc{} && end == v.data() + v.size() ? out : 0;
}

}  // namespace cw
