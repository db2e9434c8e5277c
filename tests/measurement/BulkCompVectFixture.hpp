#pragma once

// Channels of a compressible-vector matrix in a real RWF store: a channel with its local column,
// submatrix and value sequence, in any sequence representation, and its bulk.

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "datacache/CErrCodeDa.hpp"
#include "measurement/BulkCompVect.hpp"
#include "measurement/BulkFixture.hpp"

namespace hv::orv::test {

using DataCache::cValTypDa;
namespace Err = DataCache::Err;

class BulkCompVectTest : public BulkTest {
 public:
  struct Channel {
    ToInstDa* quantity = nullptr;
    ToInstDa* column = nullptr;
    ToInstDa* submatrix = nullptr;
    ToInstDa* sequence = nullptr;  // null without values
  };

  /// A channel whose local column says `representation`, holding `values` in a value sequence
  /// of `sequenceEntity` (none when empty), with `rows` rows and the channel type `datatype`.
  static Channel MakeChannel(const OpenStore& store, int32_t representation,
                             std::u16string_view sequenceEntity, const std::vector<double>& values,
                             int64_t rows, std::u16string_view datatype = u"DT_SHORT") {
    Channel c;
    c.quantity = store.NewInstDa(u"channel", u"c");
    c.column = store.NewInstDa(u"local_column", u"lc");
    c.submatrix = store.NewInstDa(u"submatrix", u"sm");
    const std::scoped_lock lock(store.Store().GetLock());
    EXPECT_EQ(c.quantity->SetVal(u"local_columns", 1, 1, &c.column, cValTypDa::Instance), Err::Ok);
    EXPECT_EQ(c.column->SetVal(u"submatrix", 1, 1, &c.submatrix, cValTypDa::Instance), Err::Ok);
    EXPECT_EQ(c.column->SetValI(c.column->GetChannelIndex(u"sequence_representation"),
                                representation, 1, 1),
              Err::Ok);
    EXPECT_EQ(c.submatrix->SetVal(u"number_of_rows", 1, 1, &rows, cValTypDa::Int64), Err::Ok);
    const tfx::String type(datatype);
    EXPECT_EQ(c.quantity->SetVal(u"datatype", 1, 1, &type, cValTypDa::Text), Err::Ok);
    if (!sequenceEntity.empty()) {
      ToStructureDa& structure = store.Structure();
      EXPECT_EQ(structure.CreateInstance(*structure.GetEntity(sequenceEntity), c.sequence),
                Err::Ok);
      EXPECT_EQ(c.sequence->SetVal(u"values", 1, static_cast<int32_t>(values.size()), values.data(),
                                   cValTypDa::Float64),
                Err::Ok);
      EXPECT_EQ(c.column->SetVal(u"values", 1, 1, &c.sequence, cValTypDa::Instance), Err::Ok);
    }
    return c;
  }

  static void SetParameters(const OpenStore& store, ToInstDa* column,
                            const std::vector<double>& parameters) {
    const std::scoped_lock lock(store.Store().GetLock());
    EXPECT_EQ(column->SetVal(u"generation_parameters", 1, static_cast<int32_t>(parameters.size()),
                             parameters.data(), cValTypDa::Float64),
              Err::Ok);
  }

  static tInterfacePtr<IBulk> ChannelBulk(const OpenStore& store, ToInstDa* quantity) {
    const std::scoped_lock lock(store.Store().GetLock());
    return tInterfacePtr<IBulk>::Adopt(CreateBulkCompressibleVector(
        store.Store(), *CInstance::From(store.Wrap(quantity).Get()), 0));
  }

  static int64_t Rows(const OpenStore& store, const Channel& c) {
    const std::scoped_lock lock(store.Store().GetLock());
    int64_t rows = -1;
    EXPECT_EQ(c.submatrix->GetVal(u"number_of_rows", 1, 1, &rows, cValTypDa::Int64), Err::Ok);
    return rows;
  }

  /// The values of a whole read, as Float64.
  static std::vector<double> Read(IBulk& bulk) {
    const auto values = tInterfacePtr<IContainer>::Adopt(bulk.GetValues());
    return DoublesIn(*values);
  }
};

}  // namespace hv::orv::test
