#pragma once
// The desktop's gem button, which shows while quest gems are waiting; the shell implements it.
class GemButtonHost {
 public:
  virtual ~GemButtonHost() = default;
  virtual void UpdateGemButton() = 0;
};
