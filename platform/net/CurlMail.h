#pragma once
// The feedback mail over SMTP with libcurl: port 587, upgraded with STARTTLS before anything else
// is said (a server that does not offer it gets nothing), the server's certificate and host name
// verified, and a login with the sender account. Messages leave one after another on a worker
// thread of their own, so a slow server never holds a frame up.
//
// The account is never built into the game: it comes from the environment (CHIPWRIGHT_MAIL_HOST,
// CHIPWRIGHT_MAIL_PORT, CHIPWRIGHT_MAIL_SENDER, CHIPWRIGHT_MAIL_PASSWORD, CHIPWRIGHT_MAIL_RECIPIENT)
// or from "mail.json" in the game's configuration folder, which must be the player's own file and
// readable by its owner alone:
//
//   {"host": "smtp.example.org", "port": 587, "sender": "game@example.org",
//    "password": "...", "recipient": "feedback@example.org"}
//
// The password is never logged or shown.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/Mail.h"

namespace cw::net {

struct MailSettings {
  std::string host;
  int port = 587;
  std::string sender;  // the sender's address, also the login name
  std::string password;
  std::string recipient;
  std::string caFile;  // replaces the system's certificate authorities (tests use their own)
  long timeoutMs = 20000;
};

// The settings from the environment when CHIPWRIGHT_MAIL_HOST is set, else from `file`. Nothing
// (with the reason in `why`, never the password) when they are missing, incomplete, malformed, or
// the file can be read by others than its owner.
std::optional<MailSettings> ReadMailSettings(const std::string& file, std::string& why);
// "$XDG_CONFIG_HOME/chipwright/mail.json", by default under ~/.config.
std::string DefaultMailSettingsFile();

// A header field's text as it may stand in a header: line breaks (CR, LF) and other control
// characters are dropped, so nothing the player typed can start a header of its own.
std::string HeaderText(const std::string& s);
// The whole message as it goes to the server: the headers, a blank line, then the body in UTF-8
// with every line ending made CRLF. (libcurl doubles a dot that begins a line on the wire, so a
// line of a lone "." cannot end the message early.)
std::string ComposeMail(const MailSettings& settings, const MailMessage& m, int64_t unixTime, const std::string& messageId);

// Sends one message and waits for the server's answer: true when it took the message. `error`
// gets libcurl's reason on failure. `abort` stops it early.
bool SendMailNow(const MailSettings& settings, const MailMessage& m, std::string* error = nullptr,
                 const std::atomic<bool>* abort = nullptr);

class CurlMail : public MailSender {
 public:
  explicit CurlMail(MailSettings settings);
  ~CurlMail() override;
  bool Configured() const override { return true; }
  void Send(MailMessage message) override;
  std::optional<bool> TakeResult() override;

 private:
  void Run();
  MailSettings settings_;
  std::mutex m_;
  std::condition_variable wake_;
  std::deque<MailMessage> queue_;
  std::deque<bool> results_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

// The game's mail: CurlMail with the settings found, or NoMail (logged once, without secrets).
std::unique_ptr<MailSender> MailFromSettings(const std::string& file = DefaultMailSettingsFile());

}  // namespace cw::net
