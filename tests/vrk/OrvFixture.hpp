#pragma once

// What the ORV tests share: a format of each flavour, structures, documents in the test's home
// folder, and typed access to values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileFormatTestSupport.hpp"
#include "datacache/CErrCodeDa.hpp"
#include "datacache/Structure.hpp"
#include "orv/Exception.hpp"
#include "support/TestHome.hpp"
#include "vrk/StructurePtr.hpp"
#include "vrk/plugins/orv/OrvFormat.hpp"

namespace vrk::orvdoc::test {

using DataCache::cValTypDa;
using hv::orv::Status;
using hv::tfx::String;

inline StructurePtr NewStructure() { return StructurePtr(ToStructureDa::CreateDastru()); }

using vrk::test::All;
using vrk::test::ById;
using vrk::test::BytesOf;
using vrk::test::FailureOf;
using vrk::test::FileParameter;
using vrk::test::IdsOf;
using vrk::test::Make;
using vrk::test::Narrow;
using vrk::test::SetValues;
using vrk::test::TypeOf;
using vrk::test::ValuesOf;

/// A store opened or made through an ORV format, with its structure.
struct OpenStore {
  StructurePtr structure;
  std::unique_ptr<StoreFile> file;
};

class OrvTest : public testing::Test {
 protected:
  OpenStore Open(std::u16string_view path, OpenMode mode = OpenMode::Open, bool readOnly = false) {
    OpenStore store{NewStructure(), nullptr};
    const std::u16string parameter = FileParameter(path, readOnly);
    store.file = format_.Open({u"", u"ORV", parameter, u""}, mode, *store.structure);
    return store;
  }

  OrvFormat format_{OrvFlavour::Document};
};

// Values.

inline String TextOf(ToInstDa& instance, std::u16string_view attribute) {
  const std::vector<String> values = ValuesOf<String>(instance, attribute);
  return values.empty() ? String() : values.front();
}

}  // namespace vrk::orvdoc::test
