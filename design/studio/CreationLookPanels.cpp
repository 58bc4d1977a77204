// The look of a wizard's design: a panel over the wizard's pages with the product's and the box's
// colour swatches, the name and box text sizes, the logo's size and colour, the graphics card's
// backlight switch and the template button with its "saved" mark; the preview stays in view and
// follows every change. The two colour pickers sit over the pages of whichever wizard is open.
#include <string>

#include "design/studio/CreationLookPanels.h"

#include "design/studio/WizardParts.h"
#include "design/studio/CreationLook.h"
#include "store/TextLanguage.h"

namespace design {

using namespace cw::ui;
using namespace creation;
using parts::Line;

namespace {

// The colour buttons' ids by slot, as each kind's picker reads them, and the part each slot paints.
struct Swatches {
  // Name of the owner's operation that each swatch of the kind calls, with the swatch's id as its
  // argument.
  const char* open;
  // Runs parallel to `parts`: entry s of both describes colour slot s, so the two lists need the
  // same length. The panel loop takes its count from `ids` and reads `parts` at the same index
  // without a check.
  std::vector<int> ids;
  std::vector<const char*> parts;
};
// Indexed by kind, 0 to 5, and built once on the first call. The ids have gaps, so a slot cannot
// be found by subtracting the first id: the motherboard's last swatch is slot 3 but sends 14,
// where 10 plus 3 would give 13.
const std::array<Swatches, kComponentKinds>& KindSwatches() {
  static const std::array<Swatches, kComponentKinds> s{{
      {"OpenCpuColorSelecion", {0, 1, 2, 3, 4, 5},
       {"look_part_lid", "look_part_marking", "look_part_box", "look_part_band", "look_part_stripe", "look_part_box_text"}},
      {"OpenGpuColorSelection", {11, 12, 15, 18, 19, 20, 21},
       {"look_part_body", "look_part_cover", "look_part_name", "look_part_box", "look_part_band", "look_part_stripe",
        "look_part_box_text"}},
      {"OpenMotherboardColorSelection", {10, 11, 12, 14}, {"look_part_box", "look_part_band", "look_part_stripe", "look_part_box_text"}},
      {"OpenRAMColorSelection", {8, 9, 10, 13, 14, 15, 16},
       {"look_part_body", "look_part_chips", "look_part_label", "look_part_box", "look_part_band", "look_part_stripe",
        "look_part_box_text"}},
      {"OpenPowerSupplyColorSelection", {7, 8, 9, 11}, {"look_part_case", "look_part_fan", "look_part_details", "look_part_box_text"}},
      {"OpenDiskColorSelection", {5, 6, 7, 9}, {"look_part_box", "look_part_band", "look_part_stripe", "look_part_box_text"}},
  }};
  return s;
}

constexpr TextStyle kLabel{20, palette::Text, TextAlign::MiddleLeft, false, 12};

// Rows one above another, each as wide as the stack.
Node Stack(Node parent, const std::string& name, float spacing, float height) {
  Node n = parent.Child(name);
  // The width of 10 is nominal. The flexible width of 1 makes the stack take what its neighbours
  // in the line leave, while the height stays fixed.
  n.Size(10, height).Preferred(10, height).Flexible(1, 0).Vertical(spacing);
  auto* g = n.Get<VerticalLayoutGroup>();
  // Rows are given the full width of the stack but not its spare height, so each keeps the height
  // it was built with and the stack stays packed.
  g->childControlWidth = g->childForceExpandWidth = true;
  g->childForceExpandHeight = false;
  return n;
}

// A size control: its label, Down, the size shown and Up.
void SizeRow(Node parent, const std::string& name, const char* key, CreationLook& c, const char* down, const char* up, int id,
             cw::Handle<Text>& text, cw::Handle<Image>& upButton, cw::Handle<Image>& downButton) {
  Node row = Line(parent, name, 46, 8);
  Kit::Label(row, name + "Label", key, kLabel, Case::Capitalised).Size(10, 46).Preferred(10, 46).Flexible(1, 0);
  // The handles go out through the reference parameters straight into the look's arrays, which is
  // how later painting and size updates find this row. Both arrows start in the enabled colour and
  // the size text starts empty; nothing here reads the current size.
  downButton = parts::StepButton(row, name + "Down", "Icons/arrow-left", c.owner(), down, id, c.EnabledColor);
  text = row.Literal(name + "Text", "", style::Body.Bold()).Size(56, 46).Preferred(56, 46).Get<Text>();
  upButton = parts::StepButton(row, name + "Up", "Icons/arrow-right", c.owner(), up, id, c.EnabledColor);
}

// A square showing a colour, which opens a picker.
Image* Swatch(Node parent, const std::string& name, CreationLook& c, const char* op, int id, float side) {
  // Two layers: the frame is the button, and an inner image inset by 4 carries the colour. The
  // inner image is passive, so the click belongs to the frame, and it is the one returned because
  // recolouring must leave the frame dark.
  Node frame = parent.Child(name).Size(side, side).Preferred(side, side).Image("ui/panel-small", palette::PanelDark).Button();
  frame.Calls(&c.owner(), op, {id});
  return frame.Child(name + "Color").Stretch(4).Image("ui/panel-small").Passive().Get<Image>();
}

// Builds either picker, told apart by `channels`: 3 fills `PalleteSliders` and
// `PalleteColorPreview`, any other count fills the `AlfaPallete` fields. Four is the most the
// label keys and the slider array can hold. The operations are passed by name and called on the
// owner.
Node Picker(Kit& k, Node body, const std::string& name, const char* titleKey, CreationLook& c, int channels, const char* changed,
            const char* apply, const char* close) {
  // Over the pages of the wizard it opens on, up to that wizard's side (the look part sets the right
  // edge as it opens the picker).
  Node panel = body.Child(name);
  panel.Anchors({0, 0}, {parts::kLaptopSplit, 1});
  // The anchors stretch the panel, so this size is relative to the anchored area: 54 narrower and
  // 92 shorter. With a centred pivot and the shift below, the margins come to 27 + 9 = 36 on the
  // left, 18 on the right, 46 + 38 = 84 at the bottom and 8 at the top.
  panel.rect->sizeDelta = {-54, -92};
  panel.rect->anchoredPosition = {9, 38};
  panel.Image("ui/panel-small", palette::Panel);
  Node col = panel.Column(name + "Column", 12, {28, 28, 20, 20});
  Kit::Label(col, name + "Title", titleKey, style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(0, 40).Preferred(0, 40);
  Node top = Line(col, name + "Top", 150, 24);
  Node preview = top.Child(name + "Preview").Size(150, 150).Preferred(150, 150).Image("ui/panel-small", palette::PanelDark);
  // Only this inner image takes the picked colour; the dark square around it stays as a border.
  Image* shown = preview.Child(name + "PreviewColor").Stretch(6).Image("ui/panel-small").Passive().Get<Image>();
  Node sliders = Stack(top, name + "Sliders", 6, 150);
  // The order is the slider index: red 0, green 1, blue 2, opacity 3. With three channels the loop
  // ends before opacity, so that picker gets no such row.
  static constexpr std::array<const char*, 4> keys{"color_red", "color_green", "color_blue", "color_opacity"};
  for (int i = 0; i < channels; ++i) {
    Node row = Line(sliders, name + "Row" + std::to_string(i), 32, 12);
    Kit::Label(row, name + "Label" + std::to_string(i), keys[static_cast<size_t>(i)], kLabel, Case::Capitalised).Size(150, 32).Preferred(150, 32);
    SliderNode s = k.Slider(row, name + "Slider" + std::to_string(i), 32, palette::PanelDark, "ui/circle", 0, 255, 255);
    s.Size(10, 32).Preferred(10, 32).Flexible(1, 0);
    // All sliders of a picker report to the same operation, and it is not told which one moved, so
    // the handler has to read every channel again.
    s.Values(&c.owner(), changed);
    if (channels == 3) c.PalleteSliders[static_cast<size_t>(i)] = s.slider();
    else c.AlfaPalleteSliders[static_cast<size_t>(i)] = s.slider();
  }
  (channels == 3 ? c.PalleteColorPreview : c.AlfaPalletePreview) = shown;
  // This gap takes all the spare height of the column and so holds the buttons at the bottom edge.
  col.Child(name + "Gap").Size(0, 10).Preferred(0, 10).Flexible(0, 1);
  Node buttons = Line(col, name + "Buttons", 56, 16);
  ButtonNode ok = k.Button(buttons, name + "ApplyButton", "studio_apply_color", Tone::Good, {240, 52});
  // The two apply operations differ in signature: `SelectColor` takes an int and so needs an
  // argument here, `SelectAlfaPalleteColor` takes none.
  if (channels == 3) ok.Calls(&c.owner(), apply, {0});  // the id is not used
  else ok.Calls(&c.owner(), apply);
  k.Button(buttons, name + "CloseButton", "studio_cancel", Tone::Secondary, {200, 52}).Calls(&c.owner(), close);
  panel.Active(false);
  return panel;
}

}  // namespace

// Handles kinds 0 to 5; the laptop has its own builder because its slots and lid sections differ.
// `word` prefixes nearly every node name, which keeps the panels of different wizards apart.
// Everything the look must reach later is stored in its arrays at index `kind`.
void BuildLookPanel(Kit& k, Node pages, CreationLook& c, int kind, const std::string& word) {
  const auto at = static_cast<size_t>(kind);
  const LookRow& row = LookRows[at];
  Node panel = pages.Child(word + "LookPanel").Stretch(-8).Image("", palette::Panel);
  c.LookPanels[at] = panel.object;
  Node col = panel.Column(word + "LookColumn", 8, {8, 8, 4, 4});
  Node head = Line(col, word + "LookHead", 48, 12);
  Kit::Label(head, word + "LookTitle", "studio_look", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(10, 48).Preferred(10, 48).Flexible(1, 0);
  k.Button(head, word + "LookCloseButton", "close", Tone::Secondary, {170, 46}).Calls(&c.owner(), "CloseLookPanel", {kind});

  // The colour slots, each with the part it paints.
  const Swatches& sw = KindSwatches()[at];
  Node swatches = Line(col, word + "ColorSwatches", 84, 10);
  auto& icons = c.ColorIcons[at];
  // Sized before the loop because the icons are stored by index. Assigning also drops the handles
  // of an earlier build.
  icons.assign(sw.ids.size(), {});
  for (size_t s = 0; s < sw.ids.size(); ++s) {
    Node cell = swatches.Child(word + "ColorCell" + std::to_string(s)).Size(82, 84).Preferred(82, 84).Vertical(4);
    // The icon is stored by slot, but the button sends its id. For memory at s = 3 the icon goes
    // to `icons[3]`, the button sends 13, and the caption is "look_part_box". The cell is filled
    // exactly: 56 for the square, 4 between, 24 for the caption, 84 in all.
    icons[s] = Swatch(cell, word + "ColorButton" + std::to_string(sw.ids[s]), c, sw.open, sw.ids[s], 56);
    cell.Key(word + "ColorPart" + std::to_string(s), sw.parts[s], TextStyle{15, palette::TextMuted}.Shrink(9)).Size(82, 24).Preferred(82, 24);
  }

  // Sizes on the left, the logo on the right.
  Node sizes = Line(col, word + "LookSizes", 100, 24);
  Node left = Stack(sizes, word + "LookTextSizes", 8, 100);
  // A negative `fontControl` marks a kind whose look has no product name size; its row is left out
  // and the box text row moves up. The box row has no such test, so every kind needs a valid
  // `boxControl`.
  if (row.fontControl >= 0) {
    const auto f = static_cast<size_t>(row.fontControl);
    // The control id serves twice, as the argument the arrows send and as the index of the text
    // and arrows stored here. They must stay the same number, or a press would update another row.
    SizeRow(left, word + "NameSize", "studio_name_size", c, "DownFontSize", "UpFontSize", row.fontControl, c.FontSizeTexts[f],
            c.FontSizeUpButtons[f], c.FontSizeDownButtons[f]);
  }
  const auto b = static_cast<size_t>(row.boxControl);
  SizeRow(left, word + "BoxSize", "studio_box_size", c, "DownFontSize", "UpFontSize", row.boxControl, c.FontSizeTexts[b],
          c.FontSizeUpButtons[b], c.FontSizeDownButtons[b]);
  Node right = Stack(sizes, word + "LookLogo", 8, 100);
  SizeRow(right, word + "LogoSize", "studio_logo_size", c, "DownLogoSize", "UpLogoSize", kind, c.LogoSizeTexts[at],
          c.LogoSizeUpButtons[at], c.LogoSizeDownButtons[at]);
  Node logo = Line(right, word + "LogoColorRow", 46, 8);
  Kit::Label(logo, word + "LogoColorLabel", "studio_logo_color", kLabel, Case::Capitalised).Size(10, 46).Preferred(10, 46).Flexible(1, 0);
  c.AlfaPalleteColorIcons[at] = Swatch(logo, word + "LogoColorButton", c, "OpenAlfaPallete", kind, 44);
  // The logo's swatch takes its colour at once, whereas the slot swatches above are left with the
  // colour they were built with until the look shows its colours.
  c.AlfaPalleteColorIcons[at]->color = c.LogoColors[at];
  col.Key(word + "LogoDragHint", "studio_logo_drag", style::Muted.Size(17)).Size(0, 26).Preferred(0, 26);
  // The graphics card alone has this switch. Its operation turns it back off while the backlight
  // is not researched, so it can be built without looking at the research.
  if (kind == kGpu) {
    ToggleNode t = k.Toggle(col, "RgbCheckbox", "studio_rgb_backlight", 420);
    t.Size(420, 40).Preferred(420, 40);
    t.Toggles(&c.owner(), "OnGpuRgbCheck");
    c.RgbCheckbox = t.toggle();
  }
  Node save = Line(col, word + "TemplateRow", 52, 14);
  k.Button(save, word + "SaveTemplateButton", "studio_save_template", Tone::Accent, {300, 50}).Calls(&c.owner(), "SaveDesignTemplate", {kind});
  Node mark = save.Child(word + "DesignTemplateSavedImage").Size(40, 40).Preferred(40, 40).Image("ui/check", palette::Good).Passive();
  // Hidden at first, since the mark stands for a saved template and nothing has been saved from
  // this panel yet.
  mark.Active(false);
  c.DesignTemplateSavedImages[at] = mark.Get<Image>();
  panel.Active(false);
}

void BuildLaptopLookPanel(Kit& k, Node pages, CreationLook& c) {
  Node panel = pages.Child("LaptopLookPanel").Stretch(-8).Image("", palette::Panel);
  // The laptop goes by two numbers in this function: 6 as a wizard, for the panel and its close
  // button, and 7 as a kind, for the template button and its saved mark. Logo ids 6 and 7 are a
  // third numbering, lid and box.
  c.LookPanels[6] = panel.object;
  Node col = panel.Column("LaptopLookColumn", 6, {8, 8, 4, 4});
  Node head = Line(col, "LaptopLookHead", 46, 12);
  Kit::Label(head, "LaptopLookTitle", "studio_look", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(10, 46).Preferred(10, 46).Flexible(1, 0);
  k.Button(head, "LaptopLookCloseButton", "close", Tone::Secondary, {170, 44}).Calls(&c.owner(), "CloseLookPanel", {6});
  // The nine colour slots: body, the lid's two layers, keyboard, its symbols, the box's layers, its text.
  static constexpr std::array<const char*, 9> parts{"look_part_body",     "look_part_lid",  "look_part_lid_band",
                                                    "look_part_keyboard", "look_part_keys", "look_part_box",
                                                    "look_part_band",     "look_part_stripe", "look_part_box_text"};
  Node swatches = Line(col, "LaptopColorSwatches", 74, 4);
  c.LaptopColorIcons.assign(parts.size(), {});
  for (size_t s = 0; s < parts.size(); ++s) {
    Node cell = swatches.Child("LaptopColorCell" + std::to_string(s)).Size(70, 74).Preferred(70, 74).Vertical(2);
    // Here the button id is the slot itself, 0 to 8, unlike the other kinds, so no id table is
    // needed.
    c.LaptopColorIcons[s] = Swatch(cell, "LaptopColorButton" + std::to_string(s), c, "OpenLaptopColorSelection", static_cast<int>(s), 48);
    cell.Key("LaptopColorPart" + std::to_string(s), parts[s], TextStyle{14, palette::TextMuted}.Shrink(8)).Size(70, 22).Preferred(70, 22);
  }
  // The box's text and logo sizes.
  Node box = Line(col, "LaptopLookBox", 46, 20);
  Node boxText = Stack(box, "LaptopLookBoxText", 0, 46);
  // Font control 11 is the box text and logo 7 the box logo. The lid's own sizes are in the
  // section pages below.
  SizeRow(boxText, "LaptopBoxSize", "studio_box_size", c, "DownFontSize", "UpFontSize", 11, c.FontSizeTexts[11], c.FontSizeUpButtons[11],
          c.FontSizeDownButtons[11]);
  Node boxLogo = Stack(box, "LaptopLookBoxLogo", 0, 46);
  SizeRow(boxLogo, "LaptopBoxLogoSize", "studio_box_logo_size", c, "DownLogoSize", "UpLogoSize", 7, c.LogoSizeTexts[7],
          c.LogoSizeUpButtons[7], c.LogoSizeDownButtons[7]);
  // The lid's three sections, a tab each over its own page: the logo, the company name and the
  // product name, each with its size and its colour with opacity.
  struct Section {
    const char* tab;
    const char* size;
    const char* sizeKey;
    const char* down;
    const char* up;
    int sizeId, colorId;
    const char* hint;
  };
  // Size ids and colour ids are separate numberings that overlap: 9 is the company name's font
  // control but the product name's colour element. The order of the rows is also the section index
  // used by the tabs and pages.
  static constexpr std::array<Section, 3> sections{{
      {"look_part_logo", "LaptopLogoSize", "studio_logo_size", "DownLogoSize", "UpLogoSize", 6, 6, "studio_logo_drag"},
      {"look_part_company", "LaptopCompanySize", "studio_company_size", "DownFontSize", "UpFontSize", 9, 8, "studio_text_drag"},
      {"look_part_name", "LaptopNameSize", "studio_name_size", "DownFontSize", "UpFontSize", 10, 9, "studio_text_drag"},
  }};
  Node tabs = Line(col, "DesignSectionTabs", 42, 8);
  Node area = col.Child("DesignSectionPages").Size(0, 122).Preferred(0, 122).Image("ui/panel-small", palette::PanelAlt);
  // Both lists grow by `push_back` below, so they are emptied first; otherwise a second build
  // would leave stale handles at indices 0 to 2.
  c.DesignSectionButtons.clear();
  c.DesignSections.clear();
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& sec = sections[i];
    const std::string n = std::to_string(i);
    Node tab = tabs.Child("DesignSectionButtons" + n).Size(200, 42).Preferred(200, 42).Image("Laptop/selector", {1, 1, 1, 0.2f}).Button();
    // The selector picture is stretched as a whole instead of being cut into nine parts with fixed
    // corners.
    tab.Get<Image>()->sliced = false;
    Kit::Label(tab, "DesignSectionButtonsLabel" + n, sec.tab, TextStyle{}.Size(18).Bold().Shrink(10).NoWrap(), Case::Capitalised).Stretch(2).Passive();
    tab.Calls(&c.owner(), "SelectDesignSection", {static_cast<int>(i)});
    c.DesignSectionButtons.push_back(tab.Get<Image>());
    // The three pages fill the same area on top of one another, so no more than one should be
    // active at a time.
    Node page = area.Child("DesignSections" + n).Stretch();
    page.Vertical(2, {12, 12, 6, 6});
    const auto f = static_cast<size_t>(sec.sizeId);
    // The size id indexes different arrays: logo 6 fits the eight logo entries, while font
    // controls 9 and 10 lie beyond them and belong to the twelve font entries.
    if (i == 0)
      SizeRow(page, sec.size, sec.sizeKey, c, sec.down, sec.up, sec.sizeId, c.LogoSizeTexts[f], c.LogoSizeUpButtons[f], c.LogoSizeDownButtons[f]);
    else
      SizeRow(page, sec.size, sec.sizeKey, c, sec.down, sec.up, sec.sizeId, c.FontSizeTexts[f], c.FontSizeUpButtons[f], c.FontSizeDownButtons[f]);
    Node colour = Line(page, "LaptopTextColors" + n, 40, 8);
    Kit::Label(colour, "LaptopTextColorLabel" + std::to_string(sec.colorId), i == 0 ? "studio_logo_color" : "studio_text_color", kLabel, Case::Capitalised)
        .Size(10, 40).Preferred(10, 40).Flexible(1, 0);
    c.AlfaPalleteColorIcons[static_cast<size_t>(sec.colorId)] =
        Swatch(colour, "LaptopTextColorButton" + std::to_string(sec.colorId), c, "OpenAlfaPallete", sec.colorId, 38);
    page.Key("DesignSectionHint" + n, sec.hint, style::Muted.Size(16).Shrink(10)).Size(0, 22).Preferred(0, 22);
    // The first page is open at the start, in step with `LaptopSelectedSection`, which begins at
    // 0.
    page.Active(i == 0);
    c.DesignSections.push_back(page.object);
  }
  Node save = Line(col, "LaptopTemplateRow", 52, 14);
  k.Button(save, "LaptopSaveTemplateButton", "studio_save_template", Tone::Accent, {300, 50}).Calls(&c.owner(), "SaveDesignTemplate", {7});
  Node mark = save.Child("LaptopDesignTemplateSavedImage").Size(40, 40).Preferred(40, 40).Image("ui/check", palette::Good).Passive();
  mark.Active(false);
  c.DesignTemplateSavedImages[7] = mark.Get<Image>();
  panel.Active(false);
}

void BuildPickers(Kit& k, Node body, CreationLook& c) {
  // Both pickers are built once and shared by the wizards. They use the same close operation,
  // which therefore has to cope with either one being open.
  c.PalletePanel = Picker(k, body, "PalletePanel", "studio_pick_color", c, 3, "PalleteSliderChanged", "SelectColor", "CloseColorSelection").object;
  c.AlfaPallete =
      Picker(k, body, "AlfaPallete", "studio_pick_logo_color", c, 4, "OnAlphaPalleteChange", "SelectAlfaPalleteColor", "CloseColorSelection")
          .object;
}

}  // namespace design
