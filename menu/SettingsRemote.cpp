// The menu's remote configuration: the published version and the player polls.
#include <charconv>
#include <cstdint>

#include "menu/Polls.h"
#include "menu/SettingsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "store/LanguageController.h"

using cw::RemoteConfig;

namespace {

// An empty string counts as blank too, since the search then finds nothing.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void SettingsScript::FetchDataAsync() {
  auto& services = runtime().services();
  RemoteConfig& remote = *services.remoteConfig;
  // Set before the address check, so reads have values even without a fetch. The defaults are
  // quiet ones: the own version equals itself in CheckVersion, and is_poll stops CheckPolls.
  remote.SetDefaults({{"app_version", services.app.version},
                      {"is_poll", "false"},
                      {"poll_titles", " "},
                      {"poll_answers", " "},
                      {"poll_id", "0"}});
  if (!remote.Configured()) return;  // no address: the defaults stay
  cw::Log::Info("Fetching data...");
  // The ticket is the only link to the running fetch; Update asks for its end on each call.
  fetchTicket = remote.Fetch(0);
}

void SettingsScript::Update() {
  // Zero means that no fetch is awaited.
  if (fetchTicket == 0) return;
  if (auto end = runtime().services().remoteConfig->TakeEnd(fetchTicket)) {
    // Cleared before the result is handled, so one fetch is completed once.
    fetchTicket = 0;
    FetchComplete(*end);
  }
}

// How the task ended is only logged; the fetch status below decides whether the values are
// activated and checked.
void SettingsScript::FetchComplete(RemoteConfig::TaskEnd end) {
  RemoteConfig& remote = *runtime().services().remoteConfig;
  if (end == RemoteConfig::TaskEnd::Cancelled) cw::Log::Info("Fetch canceled.");
  else if (end == RemoteConfig::TaskEnd::Faulted) cw::Log::Info("Fetch encountered an error.");
  else cw::Log::Info("Fetch completed successfully!");
  switch (remote.LastFetchStatus()) {
    case RemoteConfig::Status::Success:
      // The checks read the values they describe: they run once these are the active ones.
      remote.Activate();
      cw::Log::Info("Remote data loaded and ready (last fetch time " + std::to_string(remote.LastFetchTime()) + ").");
      CheckVersion();
      // This can open the poll at once if ShowPoll was called while the fetch was still running.
      if (Polls::instance) Polls::instance->CheckPolls();
      break;
    case RemoteConfig::Status::Failure:
      if (remote.LastFailure() == RemoteConfig::Failure::Throttled)
        cw::Log::Info("Fetch throttled until " + std::to_string(remote.ThrottledUntil()));
      else if (remote.LastFailure() == RemoteConfig::Failure::Error)
        cw::Log::Info("Fetch failed for unknown reason");
      break;
    case RemoteConfig::Status::Pending:
      cw::Log::Info("Latest Fetch call still pending.");
      break;
    case RemoteConfig::Status::NoFetchYet:
      break;
  }
}

// Weighs up to four parts into one number for comparison: "1.2.3" gives 1000 + 200 + 30 = 1230.
// Missing parts add nothing.
int64_t SettingsScript::VersionValue(const std::string& version) {
  static constexpr int64_t kWeights[] = {1000, 100, 10, 1};
  int64_t sum = 0;
  size_t start = 0;
  // After the last part start is one past the size, which ends the loop; a trailing dot still
  // gives an empty part worth 0.
  for (size_t part = 0; part < 4 && start <= version.size(); ++part) {
    size_t end = version.find('.', start);
    if (end == std::string::npos) end = version.size();
    std::string_view text(version.data() + start, end - start);
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int32_t value = 0;
    auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A part must be a number to its very end: "3b" counts as 0, not 3.
    if (ec != std::errc{} || at != text.data() + text.size()) value = 0;
    sum += value * kWeights[part];
    start = end + 1;
  }
  return sum;
}

void SettingsScript::CheckVersion() {
  const std::string remote = runtime().services().remoteConfig->GetString("app_version");
  const std::string own = runtime().services().app.version;
  cw::Log::Info("Available version: " + remote);
  // No notice for a blank or equal version, nor when the own version is marked as a beta or alfa
  // build.
  if (Blank(remote) || remote == own || own.find("beta") != std::string::npos || own.find("alfa") != std::string::npos)
    return;
  // Only a higher remote value goes on: own "1.2.0" is 1200 and remote "1.3.0" is 1300, so the
  // notice appears.
  if (VersionValue(own) >= VersionValue(remote)) return;
  std::string text = LanguageController::GetCapString("version_available");
  // Puts the version in place of the first "{0}"; a translation without it is shown unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, remote);
  if (NewVersionText) NewVersionText->text = text;
  if (NewVersionAvailable) NewVersionAvailable->SetActive(true);
}
