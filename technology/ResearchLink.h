#pragma once
// What the research asks of the assistant above it, which implements it: a fresh look at the
// cheapest research an office can take now. The research holds it as a found cw::Link
// (platform/core/Fields.h).
#include "platform/core/Fields.h"

class ResearchPointsLink {
 public:
  // The research points of the cheapest research open to office `id` now.
  virtual void UpdateResearchPoints(int id) = 0;

 protected:
  virtual ~ResearchPointsLink() = default;
};
