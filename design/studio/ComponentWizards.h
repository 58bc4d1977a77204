#pragma once
// The component kinds' wizards of the design studio (processor to disk), each over the studio's
// body with its pages, preview, figures and page bar.
#include "platform/ui/Kit.h"

class CreationDesign;
class CreationLook;
class MainSceneUIAnimations;

namespace design {
// What a wizard's controls and fields reach: the studio's component (its operations), the design
// in progress and the look.
struct StudioRefs {
  cw::Component& self;
  CreationDesign& design;
  CreationLook& look;
};
// Kind k's button on the start panel: its kind word, title key, icon and the operation that opens
// its wizard.
struct WizardEntry {
  const char *word, *titleKey, *icon, *open;
};
WizardEntry ComponentWizardEntry(int kind);
// Builds kind k's wizard (canvas k) into the studio's body; `wizards` turns its pages.
void BuildComponentWizard(cw::ui::Kit& k, cw::ui::Node body, StudioRefs refs, MainSceneUIAnimations& wizards, int kind);
}  // namespace design
