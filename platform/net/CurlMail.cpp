/*
 * Sends plain-text mail over SMTP with libcurl, one message at a time on a worker thread. Settings
 * come from the environment or a private JSON file and must pass Checked before they are used.
 * Send queues a message, Run takes it and hands it to SendMailNow, and the outcome waits in
 * results_ until TakeResult collects it. The mutex m_ guards both queues, while stop_ ends the
 * worker's wait and also aborts a transfer under way.
 */
#include "platform/net/CurlMail.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/services/ServerTime.h"

namespace cw::net {

namespace {

// Held as a static inside SendMailNow, so libcurl's global set-up runs once, before the first
// handle is made.
struct CurlOnce {
  CurlOnce() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// An address we send from or to: one mailbox, no spaces, brackets or line breaks.
bool PlainAddress(const std::string& a) {
  if (a.empty() || a.size() > 254) return false;
  const auto at = a.find('@');
  // Exactly one @, with something on both sides of it.
  if (at == std::string::npos || at == 0 || at + 1 == a.size() || a.find('@', at + 1) != std::string::npos) return false;
  // The first test also catches CR, LF and the other control characters, so an address cannot
  // break out of its angle brackets or its line. Bytes above 0x7F pass.
  for (unsigned char c : a)
    if (c <= ' ' || c == '<' || c == '>' || c == '"' || c == ',' || c == ';' || c == '\\' || c == 0x7F) return false;
  return true;
}

// The host is pasted into the smtp URL, so characters that would change the URL's meaning, such as
// a slash, colon or @, are refused. That rules out IPv6 literals too.
bool PlainHost(const std::string& h) {
  if (h.empty() || h.size() > 253) return false;
  for (unsigned char c : h)
    if (!(std::isalnum(c) || c == '.' || c == '-')) return false;
  return true;
}

// Reports the first problem found and leaves why untouched on success. The readers below store an
// unusable port as -1 and rely on this to refuse it.
std::optional<MailSettings> Checked(MailSettings s, std::string& why) {
  if (!PlainHost(s.host)) why = "the mail server is not a plain host name";
  else if (s.port <= 0 || s.port > 65535) why = "the mail port is not a port number";
  else if (!PlainAddress(s.sender)) why = "the sender is not a plain e-mail address";
  else if (!PlainAddress(s.recipient)) why = "the recipient is not a plain e-mail address";
  else if (s.password.empty()) why = "the sender's password is missing";
  else return s;
  return std::nullopt;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// libcurl's read callback; user points to the text and the offset already sent. With 1000 bytes
// and room for 400 it returns 400, 400, 200, then 0, which tells libcurl that the message is
// complete.
size_t ReadBody(char* buffer, size_t size, size_t n, void* user) {
  auto* src = static_cast<std::pair<const std::string*, size_t>*>(user);
  const size_t room = size * n;
  const size_t left = src->first->size() - src->second;
  const size_t k = std::min(room, left);
  std::memcpy(buffer, src->first->data() + src->second, k);
  src->second += k;
  return k;
}

// A non-zero return makes libcurl give up the transfer. A null flag means it cannot be aborted.
int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* flag = static_cast<const std::atomic<bool>*>(abort);
  return flag && flag->load() ? 1 : 0;
}

std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// Uses fixed English names, whatever the locale, and UTC, hence the constant offset: 0 gives "Thu,
// 01 Jan 1970 00:00:00 +0000".
std::string MailDate(int64_t unixTime) {
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  UtcFields f = UtcFromSeconds(unixTime);
  return std::string(kDays[f.weekday]) + ", " + Two(f.day) + " " + kMonths[f.month - 1] + " " + std::to_string(f.year) + " " +
         Two(f.hour) + ":" + Two(f.minute) + ":" + Two(f.second) + " +0000";
}

}  // namespace

std::string DefaultMailSettingsFile() {
  std::string base = Env("XDG_CONFIG_HOME");
  if (base.empty()) base = Env("HOME").empty() ? "." : Env("HOME") + "/.config";
  return base + "/chipwright/mail.json";
}

std::optional<MailSettings> ReadMailSettings(const std::string& file, std::string& why) {
  MailSettings s;
  // A host in the environment switches the source completely: the file is not read, and missing
  // values are not filled in from it. An unset port keeps the default of MailSettings.
  if (!Env("CHIPWRIGHT_MAIL_HOST").empty()) {
    s.host = Env("CHIPWRIGHT_MAIL_HOST");
    if (!Env("CHIPWRIGHT_MAIL_PORT").empty()) s.port = num::ParseInt(Env("CHIPWRIGHT_MAIL_PORT")).value_or(-1);
    s.sender = Env("CHIPWRIGHT_MAIL_SENDER");
    s.password = Env("CHIPWRIGHT_MAIL_PASSWORD");
    s.recipient = Env("CHIPWRIGHT_MAIL_RECIPIENT");
    return Checked(std::move(s), why);
  }
  struct stat st {};
  if (stat(file.c_str(), &st) != 0) {
    why = "no mail settings (" + file + ")";
    return std::nullopt;
  }
  // The file holds a password, so any permission bit for group or others refuses it: 0600 passes,
  // 0640 leaves 040 and fails.
  if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    why = file + " must be the player's own file, readable by its owner alone (chmod 600)";
    return std::nullopt;
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // Parsing without exceptions: malformed text gives a discarded value, which the is_object test
  // below turns away.
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  // A missing or non-string entry reads as empty, which Checked refuses for all but ca_file.
  auto str = [&](const char* k) {
    return j.is_object() && j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string();
  };
  if (!j.is_object()) {
    why = file + " is not a JSON object";
    return std::nullopt;
  }
  s.host = str("host");
  if (j.contains("port")) {
    // Taken only within the range of ports, so 4294967883 is not read as 587 once cut to 32 bits.
    const auto& port = j["port"];
    const bool inRange = port.is_number_unsigned() ? port.get<uint64_t>() <= 65535
                                                   : port.is_number_integer() && port.get<int64_t>() >= 0 &&
                                                         port.get<int64_t>() <= 65535;
    s.port = inRange ? static_cast<int>(port.get<int64_t>()) : -1;
  }
  s.sender = str("sender");
  s.password = str("password");
  s.recipient = str("recipient");
  s.caFile = str("ca_file");
  return Checked(std::move(s), why);
}

// Keeps a value on one header line: a subject of "Hi\r\nBcc: x" becomes "HiBcc: x" instead of
// starting a second header.
std::string HeaderText(const std::string& s) {
  std::string out;
  for (unsigned char c : s)
    if (c >= ' ' && c != 0x7F) out += static_cast<char>(c);
    else if (c == '\t') out += ' ';
  return out;
}

std::string ComposeMail(const MailSettings& settings, const MailMessage& m, int64_t unixTime, const std::string& messageId) {
  std::string out;
  out += "Date: " + MailDate(unixTime) + "\r\n";
  out += "From: <" + HeaderText(settings.sender) + ">\r\n";
  out += "To: <" + HeaderText(settings.recipient) + ">\r\n";
  out += "Message-ID: <" + HeaderText(messageId) + "@" + HeaderText(settings.host) + ">\r\n";
  out += "Subject: " + HeaderText(m.subject) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n";
  // The empty line ends the headers; everything after it is body.
  out += "\r\n";
  // CRLF for every line ending: a lone CR or LF becomes one.
  const std::string& b = m.body;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] == '\r') {
      out += "\r\n";
      // Skips the LF of a CRLF pair so that it counts once: "a\r\nb\rc" becomes "a\r\nb\r\nc", and
      // the final CRLF is added below.
      if (i + 1 < b.size() && b[i + 1] == '\n') ++i;
    } else if (b[i] == '\n') {
      out += "\r\n";
    } else {
      out += b[i];
    }
  }
  if (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0) out += "\r\n";
  return out;
}

// Blocks until the mail is accepted, fails, times out or is aborted. Both error and abort may be
// null.
bool SendMailNow(const MailSettings& settings, const MailMessage& m, std::string* error, const std::atomic<bool>* abort) {
  static CurlOnce once;
  auto fail = [&](const std::string& e) {
    if (error) *error = e;
    return false;
  };
  std::string why;
  if (!Checked(settings, why)) return fail(why);
  CURL* c = curl_easy_init();
  if (!c) return fail("libcurl cannot start");
  static std::atomic<uint64_t> counter{0};
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // The counter tells apart mails sent by one process within the same second, the process id those
  // of different processes.
  const std::string id = std::to_string(now) + "." + std::to_string(getpid()) + "." + std::to_string(++counter);
  const std::string text = ComposeMail(settings, m, now, id);
  // ReadBody works through this pointer and offset, so text and source must outlive
  // curl_easy_perform.
  std::pair<const std::string*, size_t> source{&text, 0};
  const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
  const std::string from = "<" + settings.sender + ">";
  curl_slist* rcpt = curl_slist_append(nullptr, ("<" + settings.recipient + ">").c_str());
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));  // STARTTLS, or nothing is sent
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
  // The sender's address doubles as the login name.
  curl_easy_setopt(c, CURLOPT_USERNAME, settings.sender.c_str());
  curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadBody);
  curl_easy_setopt(c, CURLOPT_READDATA, &source);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, settings.timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, settings.timeoutMs);
  // Keeps libcurl from using signals for its timeouts, which matters because this runs on a worker
  // thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Progress is called only while this is off, so without it abort would have no effect.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(abort));
  // A server on this machine is reached directly even when a proxy is configured in the
  // environment.
  if (settings.host == "127.0.0.1" || settings.host == "localhost") curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
  const CURLcode rc = curl_easy_perform(c);
  // libcurl does not copy the recipient list, so it is freed only after the transfer.
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(c);
  if (rc != CURLE_OK) return fail(curl_easy_strerror(rc));
  return true;
}

// The thread starts in the body, once all members exist. Run reads settings_ without the lock
// because nothing changes it afterwards.
CurlMail::CurlMail(MailSettings settings) : settings_(std::move(settings)) {
  worker_ = std::thread([this] { Run(); });
}

CurlMail::~CurlMail() {
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between its check
    // and its wait.
    std::lock_guard lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void CurlMail::Send(MailMessage message) {
  {
    std::lock_guard lock(m_);
    queue_.push_back(std::move(message));
  }
  wake_.notify_one();
}

// Never waits for a transfer: empty means no new outcome yet. Outcomes come in sending order, each
// handed out once.
std::optional<bool> CurlMail::TakeResult() {
  std::lock_guard lock(m_);
  if (results_.empty()) return std::nullopt;
  const bool r = results_.front();
  results_.pop_front();
  return r;
}

void CurlMail::Run() {
  std::unique_lock lock(m_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    // Stopping wins over a filled queue: messages still waiting are dropped without a result.
    if (stop_) return;
    MailMessage next = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked during the transfer, so Send and TakeResult do not wait for the network.
    lock.unlock();
    std::string error;
    const bool ok = SendMailNow(settings_, next, &error, &stop_);
    if (!ok) Log::Warning("The feedback mail could not be sent: " + error);
    lock.lock();
    results_.push_back(ok);
  }
}

// Always returns a sender: with unusable settings the reason is logged and a NoMail stands in.
std::unique_ptr<MailSender> MailFromSettings(const std::string& file) {
  std::string why;
  auto s = ReadMailSettings(file, why);
  if (!s) {
    Log::Info("Feedback mail is not set up: " + why);
    return std::make_unique<NoMail>();
  }
  return std::make_unique<CurlMail>(std::move(*s));
}

}  // namespace cw::net
