#pragma once
// Weak references to scene objects and components. A handle to something that has been destroyed
// reads as empty, so a late callback can test it instead of touching freed memory.
#include <memory>

namespace cw {

class Trackable {
 public:
  Trackable() : token_(std::make_shared<Trackable*>(this)) {}
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;
  virtual ~Trackable() { *token_ = nullptr; }

  std::shared_ptr<Trackable*> Token() const { return token_; }
  bool Alive() const { return *token_ != nullptr; }

 protected:
  // Marks the object dead for every handle, ahead of freeing its memory.
  void Invalidate() { *token_ = nullptr; }

 private:
  std::shared_ptr<Trackable*> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) {  // NOLINT: implicit on purpose, fields are assigned plain pointers
    if (p) {
      token_ = p->Token();
      ptr_ = p;
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

  // No atomic work here: the handle shares the small token, which reads null once the target
  // is destroyed, so a check costs two loads.
  T* get() const { return (token_ && *token_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<Trackable*> token_;
  T* ptr_ = nullptr;
};

}  // namespace cw
