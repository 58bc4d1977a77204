/*
 * Looks up link addresses by name in a JSON settings resource and passes them to the platform's
 * opener. The resource is loaded and parsed anew at each lookup, and a failed lookup yields an
 * empty string, which Open ignores and StorePage returns without an identifier.
 */
#include "store/Links.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace links {

std::string Address(const cw::Services& services, const std::string& name) {
  auto text = services.resources->LoadText(kFile);
  if (!text) {
    cw::Log::Error(std::string("The links file ") + kFile + " is missing");
    return "";
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains(name) || !j[name].is_string()) {
    cw::Log::Error("The links file has no address for " + name);
    return "";
  }
  return j[name].get<std::string>();
}

void Open(const cw::Services& services, const std::string& url) {
  if (url.empty()) return;
  if (!services.urls->Open(url)) cw::Log::Warning("Cannot open " + url);
}

std::string StorePage(const cw::Services& services) {
  const std::string base = Address(services, "store_page");
  return base.empty() ? "" : base + services.app.identifier;
}

}  // namespace links
