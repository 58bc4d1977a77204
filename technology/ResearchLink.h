#pragma once
// What the research asks of the assistant above it, which implements it: a fresh look at the
// cheapest research an office can take now. The research holds it as a cw::Link.
#include "platform/core/InterfaceLink.h"

class ResearchPointsLink {
 public:
  // The research points of the cheapest research open to office `id` now.
  virtual void UpdateResearchPoints(int id) = 0;

 protected:
  virtual ~ResearchPointsLink() = default;
};
