#pragma once
// The 2D layout is drawn for a 16:9 screen; these adapt it to the window's shape.
//
// CanvasScale on a canvas makes its scaler match the width on screens up to 16:9 and the height
// on wider ones, so the whole design stays in view. With `isBG` it sizes its own rectangle (a
// background) to cover the screen instead. RectTransformScaler sizes its rectangle to at least the
// design's safe box (`box`, 1600 by 900 of a 1920 by 1080 design), stretched along the longer side
// to the screen's shape, or to the shape of the screen's safe area.
//
// Both take the screen when they start (or are enabled) and again whenever the window changes
// shape.
#include "platform/core/Object.h"
#include "platform/ui/Build.h"
#include "platform/ui/Ui.h"

class CanvasScale : public cw::Component {
  CW_COMPONENT(CanvasScale)
 public:
  cw::Handle<cw::ui::Canvas> canvasScaler;
  bool isBG = false;
  // The design's reference size: the canvas's own when there is one.
  cw::ui::Vec2 reference{1920, 1080};

  // What it sets for a screen of aspect `a` (width / height): the background's size, or the
  // scaler's match (0 width, 1 height).
  static cw::ui::Vec2 BackgroundSize(float a, cw::ui::Vec2 reference);
  static float Match(float a);

  void Apply();
  void Start() override { Apply(); }
  void Update() override;

 private:
  int width_ = 0, height_ = 0;
};

class RectTransformScaler : public cw::Component {
  CW_COMPONENT(RectTransformScaler)
 public:
  bool safeArea = false;
  bool x = true, y = true;
  cw::ui::Vec2 box{1600, 900};

  // The rectangle's size for a shape ratio r >= 1 (the longer side over the shorter).
  static cw::ui::Vec2 Size(float r, cw::ui::Vec2 box);

  void Apply(bool log);
  void OnEnable() override { Apply(true); }
  void Update() override;

 private:
  int width_ = 0, height_ = 0;
};

// Makes `n`, a background of the canvas `canvas`, cover the screen whatever its shape: centred,
// sized by a CanvasScale with `isBG` to the canvas's design size stretched along the longer side.
void CoverScreen(cw::ui::Node n, cw::GameObject* canvas);
