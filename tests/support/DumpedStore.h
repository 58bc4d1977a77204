#pragma once
// The store a driver script wrote with `dump-store`, read back into a store of its own for the
// test's checks after the script has run.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"

namespace cw::test {

struct DumpedStore {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt = std::make_unique<cw::Runtime>(std::move(ts.services));
  StateStore* store = nullptr;
  std::string error;  // why the file could not be read; empty when it was

  explicit DumpedStore(const std::string& path) {
    std::ifstream f(path);
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    StateStore::SaveObject record;
    if (!savefile::Read(text, record, error)) return;
    store = rt->NewEmptyScene().CreateObject("After")->AddComponent<StateStore>();
    store->FillMaps(record);
  }
};

}  // namespace cw::test
