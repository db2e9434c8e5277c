#pragma once

// What the tests of the sparse-matrix loaders and the unit conversion share: a measurement with
// channels, submatrices, local columns and units made straight in the data cache, its loader,
// and a sink that records what a loader writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/BulkFixture.hpp"
#include "measurement/SparseLoader.hpp"
#include "model/Instance.hpp"
#include "util/conv/ToConvertDa.hpp"

namespace hv::orv::test {

using DataCache::cValTypDa;

/// Records what a loader writes, and the column it was told of.
class RecordingSink final : public sparsematrix::IWriteAdaptor {
 public:
  void BeginColumn(CInstance& /*quantity*/, const sparsematrix::ColumnInfo& column,
                   const tfx::String& unit, double /*noValue*/) override {
    ++begun;
    unitName = std::u16string(unit.view());
    rows = column.count;
  }
  void EndColumn() override { ++ended; }
  void WriteString(uint32_t row, const tfx::String& text) override {
    texts[row] = std::u16string(text.view());
  }
  void WriteDouble(uint32_t row, double value) override { doubles[row] = value; }

  std::map<uint32_t, double> doubles;
  std::map<uint32_t, std::u16string> texts;
  std::u16string unitName;
  uint32_t rows = 0;
  int begun = 0;
  int ended = 0;
};

class SparseTest : public BulkTest {
 protected:
  /// The value that loaders write for a row without value, apart from every stored one.
  static constexpr double kNone = -777.0;

  const OpenStore& Store() { return Main(); }

  ToInstDa* NewMeasurement() { return Store().NewInstDa(u"measurement", u"m"); }

  /// Appends `to` to the list relation of `from`.
  void Append(ToInstDa* from, std::u16string_view relation, ToInstDa* to) {
    int32_t count = 0;
    {
      const std::scoped_lock lock(Store().Store().GetLock());
      count = from->CountValues(relation);
    }
    Refer(Store(), from, relation, to, count + 1);
  }

  ToInstDa* NewQuantity(ToInstDa* measurement, std::u16string_view name) {
    ToInstDa* quantity = Store().NewInstDa(u"channel", name);
    Append(measurement, u"measurement_quantities", quantity);
    return quantity;
  }

  ToInstDa* NewSubmatrix(ToInstDa* measurement, int64_t rows) {
    ToInstDa* submatrix = Store().NewInstDa(u"submatrix");
    Set(submatrix, u"number_of_rows", rows);
    Append(measurement, u"submatrices", submatrix);
    return submatrix;
  }

  /// A local column of the quantity in the submatrix (null: none); its values go into a new
  /// value sequence of `sequenceEntity` unless there are none.
  ToInstDa* NewColumn(ToInstDa* quantity, ToInstDa* submatrix, const std::vector<double>& values,
                      bool independent = false, std::u16string_view representation = u"explicit",
                      const std::vector<double>& parameters = {}) {
    ToInstDa* column = Store().NewInstDa(u"local_column");
    Append(quantity, u"local_columns", column);
    if (submatrix != nullptr) Append(submatrix, u"local_columns", column);
    Set(column, u"independent", static_cast<int16_t>(independent ? 1 : 0));
    SetText(column, u"sequence_representation", representation);
    if (!parameters.empty()) PutDoubles(Store(), column, u"generation_parameters", parameters);
    if (!values.empty()) {
      ToInstDa* sequence = Store().NewInstDa(u"double_sequence");
      PutDoubles(Store(), sequence, u"values", values);
      Refer(Store(), column, u"values", sequence);
    }
    return column;
  }

  ToInstDa* NewTextColumn(ToInstDa* quantity, ToInstDa* submatrix,
                          const std::vector<std::u16string>& texts) {
    ToInstDa* column = NewColumn(quantity, submatrix, {});
    ToInstDa* sequence = Store().NewInstDa(u"string_sequence");
    std::vector<tfx::String> values(texts.begin(), texts.end());
    {
      const std::scoped_lock lock(Store().Store().GetLock());
      EXPECT_EQ(sequence->SetVal(u"values", 1, static_cast<int32_t>(values.size()), values.data(),
                                 cValTypDa::Text),
                DataCache::Err::Ok);
    }
    Refer(Store(), column, u"values", sequence);
    return column;
  }

  void SetFlags(ToInstDa* column, const std::vector<int16_t>& flags) {
    const std::scoped_lock lock(Store().Store().GetLock());
    ASSERT_EQ(column->SetVal(u"flags", 1, static_cast<int32_t>(flags.size()), flags.data(),
                             cValTypDa::Int16),
              DataCache::Err::Ok);
  }

  void Set(ToInstDa* instance, std::u16string_view name, int64_t value) {
    const std::scoped_lock lock(Store().Store().GetLock());
    ASSERT_EQ(instance->SetVal(name, 1, 1, &value, cValTypDa::Int64), DataCache::Err::Ok);
  }
  void Set(ToInstDa* instance, std::u16string_view name, int16_t value) {
    const std::scoped_lock lock(Store().Store().GetLock());
    ASSERT_EQ(instance->SetVal(name, 1, 1, &value, cValTypDa::Int16), DataCache::Err::Ok);
  }
  void Set(ToInstDa* instance, std::u16string_view name, double value) {
    PutDoubles(Store(), instance, name, {value});
  }
  void SetText(ToInstDa* instance, std::u16string_view name, std::u16string_view text) {
    const std::scoped_lock lock(Store().Store().GetLock());
    const tfx::String value(text);
    ASSERT_EQ(instance->SetVal(name, 1, 1, &value, cValTypDa::Text), DataCache::Err::Ok);
  }

  /// A unit of a physical dimension (null: none).
  ToInstDa* NewUnit(std::u16string_view name, double factor, double offset, ToInstDa* dimension) {
    ToInstDa* unit = Store().NewInstDa(u"unit", name);
    Set(unit, u"factor", factor);
    Set(unit, u"offset", offset);
    if (dimension != nullptr) Refer(Store(), unit, u"phys_dimension", dimension);
    return unit;
  }

  /// The converter that the store's data cache tests no values with; tests may change it.
  DataCache::ToConvertDa& Converter() { return Store().Structure().GetConverter(); }

  CInstance& Wrapper(ToInstDa* instance) {
    wrappers_.push_back(Store().Wrap(instance));
    return *CInstance::From(wrappers_.back().Get());
  }

  std::unique_ptr<sparsematrix::ILoader> Loader(ToInstDa* measurement) {
    const std::scoped_lock lock(Store().Store().GetLock());
    return sparsematrix::CreateLoader(Wrapper(measurement), kNone, 0);
  }

  /// Describes and reads the quantity's column without conversion.
  void Read(sparsematrix::ILoader& loader, ToInstDa* quantity, RecordingSink& sink) {
    const std::scoped_lock lock(Store().Store().GetLock());
    CInstance& wrapper = Wrapper(quantity);
    sparsematrix::ColumnInfo column;
    loader.GetColumnInfo(wrapper, column);
    sink.rows = column.count;
    loader.Read(wrapper, column, sink);
  }

 private:
  std::vector<tInterfacePtr<IInstance>> wrappers_;
};

}  // namespace hv::orv::test
