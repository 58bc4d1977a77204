#pragma once
// The pieces the design studio's wizards are built from: lines and regions of a page, keyed
// titles, step buttons and the price slider, shared by the component wizards and the laptop's.
#include <string>

#include "platform/ui/Kit.h"


namespace design::parts {

inline constexpr cw::ui::TextStyle kRowTitle{22, cw::ui::palette::Text, cw::ui::TextAlign::MiddleLeft, false, 12};
inline constexpr cw::ui::TextStyle kValue{24, cw::ui::palette::Text, cw::ui::TextAlign::MiddleCenter, true, 12};
inline constexpr cw::ui::TextStyle kFigure{20, cw::ui::palette::Text, cw::ui::TextAlign::MiddleLeft, false, 11};

// A line of a page: children side by side, each as wide as it prefers, a flexible one taking the rest.
cw::ui::Node Line(const cw::ui::Node& parent, const std::string& name, float height, float spacing);
// Where a wizard's pages end and its side begins: the laptop's side is the wider.
inline constexpr float kLaptopSplit = 0.56f;
inline constexpr float kComponentSplit = 0.6f;
// A region of the parent between anchor columns `from` and `to`, in by the given margins.
cw::ui::Node Region(const cw::ui::Node& parent, const std::string& name, float from, float to, float left, float right, float top,
                    float bottom);
// A round step button in `color` with its arrow, calling `op` of `target` with `id`.
cw::ui::Image* StepButton(cw::ui::Node row, const std::string& name, const char* arrow, cw::Component& target, const char* op, int id,
                          const cw::ui::Color& color);
// The price slider: a multiple of the production cost.
cw::ui::Slider* PriceSlider(cw::ui::Node parent, const std::string& name);

}  // namespace design::parts
