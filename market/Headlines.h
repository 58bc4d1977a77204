#pragma once
// What the clock above asks of the news, which implement it: a scripted headline of the timeline is
// due. The clock holds it as a found cw::Link (platform/core/Fields.h).
#include "platform/core/Fields.h"

class HeadlineLink {
 public:
  // Publishes the timeline's next headline, of kind `type`.
  virtual void AddNew(int type) = 0;

 protected:
  virtual ~HeadlineLink() = default;
};
