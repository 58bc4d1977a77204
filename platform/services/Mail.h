#pragma once
// Feedback mail: plain-text messages from the game's sender account to its one recipient. The
// sending runs away from the main thread; the game hands messages over and picks the outcome of
// each up on a later frame, in the order they were handed over.
#include <deque>
#include <optional>
#include <string>

namespace cw {

struct MailMessage {
  std::string subject;
  std::string body;
};

class MailSender {
 public:
  virtual ~MailSender() = default;
  // False when no mail account is set up: nothing can be sent.
  virtual bool Configured() const = 0;
  // Queues one message; they leave one after another.
  virtual void Send(MailMessage message) = 0;
  // The outcome of the oldest finished message, once: true when the server took it.
  virtual std::optional<bool> TakeResult() = 0;
};

// A stand-in with no mail account: never configured, and every message fails.
class NoMail : public MailSender {
 public:
  bool Configured() const override { return false; }
  void Send(MailMessage) override { failed_.push_back(false); }
  std::optional<bool> TakeResult() override {
    if (failed_.empty()) return std::nullopt;
    failed_.pop_front();
    return false;
  }

 private:
  std::deque<bool> failed_;
};

}  // namespace cw
