#pragma once
// What the staff and the offices ask of the design studio's release: the staff hand it a finished
// development, the offices place the product that waits for a selling cell. The studio implements
// this; they hold it as a found field (cw::Link, platform/core/Fields.h), so neither includes the
// studio.
#include <string>

#include "platform/core/Fields.h"

namespace sim {

class ReleaseLink {
 public:
  // The name under which the release holds the clock from the end of a development until its
  // product is placed.
  static constexpr const char* kReleasePause = "Release";
  // The project of office `key` is complete: its product goes to the release.
  virtual void FinishDeveloping(std::string key) = 0;
  // The office whose selling cell the finished product waits for; null while none waits.
  virtual const std::string* WaitingForCell() const = 0;
  // The waiting product is placed: false when the balance no longer covered its batch, which is
  // then cut and the product waits again.
  virtual bool SelectSellingCell() = 0;
  // The waiting product has its cell: its press rating shows, or the cell choice goes away.
  virtual void CellChosen() = 0;

 protected:
  virtual ~ReleaseLink() = default;
};

}  // namespace sim
