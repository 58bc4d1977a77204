#pragma once
// The game's outside links (store page, the maker's channels, privacy page): their addresses are
// settings in assets/Settings/links.json, opened through the platform's URL opener.
#include <string>

#include "platform/services/Services.h"

namespace links {
inline constexpr const char* kFile = "Settings/links.json";
// The address of link `name` ("" with a log line when the file or the entry is missing).
std::string Address(const cw::Services& services, const std::string& name);
// Opens `url` (nothing for ""); a link the platform refuses is logged.
void Open(const cw::Services& services, const std::string& url);
// The game's own page in the store: the store page's address followed by the application's identifier.
std::string StorePage(const cw::Services& services);
}  // namespace links
