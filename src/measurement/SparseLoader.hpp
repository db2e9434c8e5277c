#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "orv/InterfacePtr.hpp"
#include "tfx/StringBase.hpp"

namespace DataCache {
class ToConvertDa;
}

// Loaders turn one measurement quantity of a measurement whose channels lie in submatrices into
// one column of rows, written row by row into a sink. A loader is made once for the measurement's
// sparse matrix and owned by it.
//
// Ownership: a loader holds the wrappers of the measurement, its independent quantity and its
// submatrices, and reaches their data-cache instances only through `CheckInstanceAlive`, so a
// read after one of them was deleted or rolled back fails with `Status::InstanceDeleted`.
//
// Locking: loaders take no lock. Every call is made with the store lock held; a loader's fields
// are only read after construction.
namespace hv::orv {

class CInstance;
class IInstance;

namespace sparsematrix {

class ValueConverter;

/// How the rows of a local column get their values.
enum class SequenceKind : uint32_t {
  /// Stored values, and every representation not named below.
  Explicit = 0,
  /// Row r is offset + r * factor; nothing is stored.
  Implicit = 1,
  /// Stored raw values v, each read as v * factor + offset.
  RawLinear = 2,
};

/// The description of one column; the caller makes it empty and the loader fills it.
struct ColumnInfo {
  /// The number of rows.
  uint32_t count = 0;
  /// The value type code of the values; 0 when none was found.
  uint32_t dataType = 0;
  /// The quantity's local column, and its value sequence (null for implicit columns).
  tInterfacePtr<CInstance> localColumn;
  tInterfacePtr<CInstance> valueSequence;
  SequenceKind sequenceKind = SequenceKind::Explicit;
  /// The generation parameters p0 and p1.
  double offset = 0.0;
  double factor = 0.0;
  /// The value sequence holds times.
  bool isTimeSequence = false;
};

/// The sink that loaders write into. Rows are 0-based; a loader may write rows in any order and
/// leave rows unwritten.
class IWriteAdaptor {
 public:
  IWriteAdaptor() = default;
  IWriteAdaptor(const IWriteAdaptor&) = delete;
  IWriteAdaptor& operator=(const IWriteAdaptor&) = delete;
  virtual ~IWriteAdaptor() = default;

  /// Called once before a converted read, with the unit of the values that follow.
  virtual void BeginColumn(CInstance& quantity, const ColumnInfo& column, const tfx::String& unit,
                           double noValue) = 0;
  /// Called once after a converted read.
  virtual void EndColumn() = 0;
  virtual void WriteString(uint32_t row, const tfx::String& text) = 0;
  virtual void WriteDouble(uint32_t row, double value) = 0;
};

/// What the sparse matrix and its bulks ask of a loader.
class ILoader {
 public:
  ILoader() = default;
  ILoader(const ILoader&) = delete;
  ILoader& operator=(const ILoader&) = delete;
  virtual ~ILoader() = default;

  /// Describes the quantity's column; a column without type fails with "Cannot retrieve
  /// datatype", one without rows with "Cannot access data" (both `Status::DataAccessFailed`).
  virtual void GetColumnInfo(CInstance& quantity, ColumnInfo& column) = 0;
  /// Reads the column that `GetColumnInfo` described, without unit conversion.
  virtual void Read(CInstance& quantity, const ColumnInfo& column, IWriteAdaptor& sink) = 0;
  /// Describes and reads the column, converted to `targetUnit` (null: the quantity's own unit),
  /// between `BeginColumn` and `EndColumn`.
  virtual void ReadConverted(CInstance& quantity, IInstance* targetUnit, IWriteAdaptor& sink) = 0;
  /// True when each channel is its own local column, in stored order; false when the
  /// submatrices are merged on one axis of independent values.
  virtual bool IsUnsorted() const = 0;
  /// Fills the description without checking it.
  virtual void QueryColumnInfo(CInstance& quantity, ColumnInfo& column) = 0;
  /// The strategy's read: each value goes through `converter` before it is written.
  virtual void ReadColumnValues(CInstance& quantity, const ColumnInfo& column,
                                const ValueConverter& converter, IWriteAdaptor& sink) = 0;
};

/// The part both strategies share: the loader's parameters, the instances it works on, and the
/// checked description and the reads built on the strategy's operations.
class CLoader : public ILoader {
 public:
  using Submatrices = std::vector<tInterfacePtr<CInstance>>;

  void GetColumnInfo(CInstance& quantity, ColumnInfo& column) final;
  void Read(CInstance& quantity, const ColumnInfo& column, IWriteAdaptor& sink) final;
  void ReadConverted(CInstance& quantity, IInstance* targetUnit, IWriteAdaptor& sink) final;

 protected:
  /// `independentQuantity` may be null; the submatrices are taken over.
  CLoader(CInstance& measurement, CInstance* independentQuantity, double noValue,
          uint32_t invalidFlagBit, Submatrices submatrices);

  CInstance& Measurement() const noexcept { return *measurement_; }
  /// Null when the measurement has no independent channel.
  CInstance* IndependentQuantity() const noexcept { return independentQuantity_.Get(); }
  const Submatrices& GetSubmatrices() const noexcept { return submatrices_; }
  /// The value written for a numeric row that has no valid value.
  double NoValue() const noexcept { return noValue_; }
  /// The value of a row flag's bit 0 that marks the row invalid.
  uint16_t InvalidFlagBit() const noexcept { return invalidFlagBit_; }
  /// The converter of the measurement's structure, for the no-value tests.
  const DataCache::ToConvertDa& Converter() const;

 private:
  tInterfacePtr<CInstance> measurement_;
  tInterfacePtr<CInstance> independentQuantity_;
  Submatrices submatrices_;
  double noValue_;
  uint16_t invalidFlagBit_;
};

/// The loader of the measurement, owned by the caller: merged on the independent channel's
/// values when the measurement has one and more than one submatrix, else each channel on its
/// own. Of `invalidFlagBit` the low 16 bits count. `Status::NotAMeasurement` for an instance
/// that is not a measurement; the failures of reading the submatrices and the independent
/// channel pass out.
std::unique_ptr<ILoader> CreateLoader(CInstance& measurement, double noValue,
                                      uint32_t invalidFlagBit);

}  // namespace sparsematrix
}  // namespace hv::orv
