#pragma once
// A panel's own close control: hides the object it sits on (the kit's message panels close this way).
#include "platform/core/Object.h"
#include "platform/core/Ops.h"

class PanelToggle : public cw::Component {
  CW_COMPONENT(PanelToggle)
 public:
  void Close() { gameObject()->SetActive(false); }
  void Open() { gameObject()->SetActive(true); }
  static void RegisterOps(cw::OpRegistrar<PanelToggle>& r) {
    r.Add("Close", &PanelToggle::Close);
    r.Add("Open", &PanelToggle::Open);
  }
};
