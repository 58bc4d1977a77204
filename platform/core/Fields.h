#pragma once
// The fields by which a component refers to scene objects, declared by name beside its operations:
//
//   static void RegisterFields(cw::FieldRegistrar<TimeController>& r) {
//     r.Add("DateText", &TimeController::DateText);             // set by the scene's builders
//     r.Add("TactSpeedButtons", &TimeController::TactSpeedButtons, 3);  // a list of three
//     r.Find("financeControlller", &TimeController::financeControlller);  // found by its type
//     r.Own("rect", &TimeController::rect);                     // on its own object only
//     r.OwnWhereThere("helper", &TimeController::helper);       // the same, absent from some scenes
//   }
//
// A found field left empty is filled once the scene is built (a component on a hidden panel too)
// and again before the component awakes: Find takes the component of its type on the same object,
// else the first one in the scene (the kept objects included), Own only the one on the same
// object. One that finds nothing is logged when the component awakes, naming it and the field. The scene check walks every declared
// field of every component and names each that does not refer to a live object.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace cw {

// A reference to the component behind an interface, empty once that component is gone.
template <class I>
class Link {
 public:
  I* get() const { return owner_ ? link_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  Link& operator=(I* i) {
    link_ = i;
    owner_ = dynamic_cast<Component*>(i);
    return *this;
  }
  Component* owner() const { return owner_.get(); }

 private:
  Handle<Component> owner_;
  I* link_ = nullptr;
};

// A field's targets and how many of them are live objects of a scene.
struct FieldCount {
  size_t targets = 0;
  size_t live = 0;
};

struct FieldInfo {
  std::string name;
  bool found = false;  // filled by type before the component awakes
  // For a list: how many entries it must hold (0: any number but none), and how many leading
  // entries are unused on purpose.
  size_t size = 0;
  size_t first = 0;
  bool sparse = false;  // a list with empty slots on purpose: at least one entry must be live
  // A found field that some scenes leave empty on purpose (they hold no component of its type):
  // finding nothing there is not logged. The scene check still names it where it stays empty.
  bool mayStayEmpty = false;
  std::function<FieldCount(const Component&)> count;
  // A found field: fills it when empty; false when nothing of its type is there.
  std::function<bool(Component&)> resolve;
};

struct FieldTable {
  std::vector<FieldInfo> fields;
  bool anyFound = false;
};

namespace fields {
inline bool LiveObject(const GameObject* o) { return o && !o->destroyed(); }
inline void Count(const Handle<GameObject>& h, FieldCount& n) {
  ++n.targets;
  n.live += LiveObject(h.get());
}
template <class T>
void Count(const Handle<T>& h, FieldCount& n) {
  ++n.targets;
  n.live += h && LiveObject(h->gameObject());
}
template <class I>
void Count(const Link<I>& l, FieldCount& n) {
  ++n.targets;
  n.live += l && LiveObject(l.owner()->gameObject());
}
template <class T>
void Count(const std::vector<T>& v, FieldCount& n) {
  for (const auto& e : v) Count(e, n);
}
template <class T, size_t N>
void Count(const std::array<T, N>& v, FieldCount& n) {
  for (const auto& e : v) Count(e, n);
}
// The component of type T on `self`'s object, else the first in the scene (R: the runtime, whole
// only where this is used).
template <class T, class R = Runtime>
T* Nearest(Component& self) {
  if (T* t = self.gameObject()->GetComponent<T>()) return t;
  R& rt = self.runtime();
  return rt.template FindObjectOfType<T>(true);
}
}  // namespace fields

template <class C>
class FieldRegistrar {
 public:
  explicit FieldRegistrar(FieldTable& t) : table_(t) {}

  // A scene object, a component, or a list of them, that the scene's builders set. A list must
  // hold `size` entries when `size` is given; entries before `first` are unused.
  template <class F>
  FieldRegistrar& Add(const char* name, F C::*field, size_t size = 0, size_t first = 0) {
    return AddAt<F>(name, [field](const Component& c) -> const F& { return static_cast<const C&>(c).*field; }, size, first);
  }
  // The same for a field of a part the component owns (a plain member object that holds some of
  // its state): declared, counted and found as the component's own.
  template <class P, class F>
  FieldRegistrar& Add(const char* name, P C::*part, F P::*field, size_t size = 0, size_t first = 0) {
    return AddAt<F>(name, [part, field](const Component& c) -> const F& { return (static_cast<const C&>(c).*part).*field; },
                    size, first);
  }

  // The fields of a part the component owns, declared by the part: `P::RegisterFields(r)` adds
  // them through `r` by the part's own member pointers.
  template <class P>
  class PartFields {
   public:
    PartFields(FieldRegistrar& r, P C::*part) : r_(r), part_(part) {}
    template <class F>
    PartFields& Add(const char* name, F P::*field, size_t size = 0, size_t first = 0) {
      r_.Add(name, part_, field, size, first);
      return *this;
    }
    template <class F>
    PartFields& AddSparse(const char* name, F P::*field) {
      r_.AddSparse(name, part_, field);
      return *this;
    }
    template <class F>
    PartFields& Find(const char* name, F P::*field) {
      r_.Find(name, part_, field);
      return *this;
    }

   private:
    FieldRegistrar& r_;
    P C::*part_;
  };
  template <class P>
  FieldRegistrar& AddPart(P C::*part) {
    PartFields<P> fields(*this, part);
    P::RegisterFields(fields);
    return *this;
  }

  // A list whose builder fills only some of its slots (the others have nothing to show).
  template <class F>
  FieldRegistrar& AddSparse(const char* name, F C::*field) {
    Add(name, field);
    table_.fields.back().sparse = true;
    return *this;
  }
  template <class P, class F>
  FieldRegistrar& AddSparse(const char* name, P C::*part, F P::*field) {
    Add(name, part, field);
    table_.fields.back().sparse = true;
    return *this;
  }

  // A sibling component found by its type (see the top of this file), unless already set.
  template <class T>
  FieldRegistrar& Find(const char* name, Handle<T> C::*field) {
    return Filled(name, field, [](Component& c) { return fields::Nearest<T>(c); });
  }
  template <class I>
  FieldRegistrar& Find(const char* name, Link<I> C::*field) {
    return Filled(name, field, [](Component& c) { return fields::Nearest<I>(c); });
  }
  template <class P, class T>
  FieldRegistrar& Find(const char* name, P C::*part, Handle<T> P::*field) {
    return FilledAt(name, [part, field](Component& c) -> Handle<T>& { return (static_cast<C&>(c).*part).*field; },
                    [](Component& c) { return fields::Nearest<T>(c); });
  }
  template <class P, class I>
  FieldRegistrar& Find(const char* name, P C::*part, Link<I> P::*field) {
    return FilledAt(name, [part, field](Component& c) -> Link<I>& { return (static_cast<C&>(c).*part).*field; },
                    [](Component& c) { return fields::Nearest<I>(c); });
  }
  // A component of its own object found by its type, unless already set.
  template <class T>
  FieldRegistrar& Own(const char* name, Handle<T> C::*field) {
    return Filled(name, field, [](Component& c) { return c.gameObject()->template GetComponent<T>(); });
  }
  template <class I>
  FieldRegistrar& Own(const char* name, Link<I> C::*field) {
    return Filled(name, field, [](Component& c) { return c.gameObject()->template GetComponent<I>(); });
  }
  // The same for a component that only some scenes put beside it.
  template <class T>
  FieldRegistrar& OwnWhereThere(const char* name, Handle<T> C::*field) {
    Own(name, field);
    table_.fields.back().mayStayEmpty = true;
    return *this;
  }

 private:
  // `get` gives the field of a component of this class.
  template <class F, class Get>
  FieldRegistrar& AddAt(const char* name, Get get, size_t size, size_t first) {
    FieldInfo info;
    info.name = name;
    info.size = size;
    info.first = first;
    info.count = [get, first](const Component& c) {
      FieldCount n;
      const F& value = get(c);
      if constexpr (requires { value.size(); }) {
        for (size_t i = first; i < value.size(); ++i) fields::Count(value[i], n);
      } else {
        fields::Count(value, n);
      }
      return n;
    };
    table_.fields.push_back(std::move(info));
    return *this;
  }
  template <class F, class Pick>
  FieldRegistrar& Filled(const char* name, F C::*field, Pick pick) {
    return FilledAt(name, [field](Component& c) -> F& { return static_cast<C&>(c).*field; }, pick);
  }
  template <class Get, class Pick>
  FieldRegistrar& FilledAt(const char* name, Get get, Pick pick) {
    using F = std::remove_cvref_t<decltype(get(std::declval<Component&>()))>;
    AddAt<F>(name, [get](const Component& c) -> const F& { return get(const_cast<Component&>(c)); }, 0, 0);
    FieldInfo& f = table_.fields.back();
    f.found = true;
    f.resolve = [get, pick](Component& c) {
      auto& value = get(c);
      if (!value) value = pick(c);
      return static_cast<bool>(value);
    };
    table_.anyFound = true;
    return *this;
  }
  FieldTable& table_;
};

// The declared fields of a component class: built once from its RegisterFields, nullptr without.
template <class T>
const FieldTable* FieldTableOf() {
  if constexpr (requires(FieldRegistrar<T>& r) { T::RegisterFields(r); }) {
    static const FieldTable table = [] {
      FieldTable t;
      FieldRegistrar<T> r(t);
      T::RegisterFields(r);
      return t;
    }();
    return &table;
  } else {
    return nullptr;
  }
}

// Fills the component's empty found fields; with `log`, one line for each that finds nothing.
void ResolveFields(Component& c, bool log);
// "Type.field" for every declared field of `c` that does not refer to live scene objects (a list:
// not of its declared size, or with an empty or dead entry).
std::vector<std::string> UnwiredFields(const Component& c);

}  // namespace cw
