// The part of every loader: its parameters, the checked description, plain and converted reads,
// and the choice of strategy for a measurement.
#include "measurement/SparseLoader.hpp"

#include <new>
#include <utility>

#include "datacache/Instance.hpp"
#include "datacache/Structure.hpp"
#include "measurement/InstanceLookup.hpp"
#include "measurement/MeasurementModel.hpp"
#include "measurement/SparseIndependent.hpp"
#include "measurement/SparseLoaderSorted.hpp"
#include "measurement/SparseLoaderUnsorted.hpp"
#include "measurement/SparseRows.hpp"
#include "measurement/UnitConversion.hpp"
#include "model/Instance.hpp"
#include "orv/Status.hpp"
#include "store/Store.hpp"
#include "tfx/ThrowError.hpp"

namespace hv::orv::sparsematrix {

namespace {

// The mask keeps the low 16 bits, so 0x18000 becomes 0x8000, and the narrowing cast to uint16_t in
// the constructor loses nothing more.
constexpr uint32_t kComparedFlagBits = 0xFFFF;

}  // namespace

CLoader::CLoader(CInstance& measurement, CInstance* independentQuantity, double noValue,
                 uint32_t invalidFlagBit, Submatrices submatrices)
    : measurement_(&measurement),
      independentQuantity_(independentQuantity),
      submatrices_(std::move(submatrices)),
      noValue_(noValue),
      invalidFlagBit_(static_cast<uint16_t>(invalidFlagBit & kComparedFlagBits)) {}

// The converter is looked up on every call instead of being kept, so a deleted measurement fails
// in CheckInstanceAlive before its structure is touched.
const DataCache::ToConvertDa& CLoader::Converter() const {
  return measurement_->CheckInstanceAlive()->GetDastru()->GetConverter();
}

// The type is checked before the count, so a column that lacks both reports the missing datatype.
// The strategies fill only some of the fields, so leftovers in a reused description would survive.
void CLoader::GetColumnInfo(CInstance& quantity, ColumnInfo& column) {
  QueryColumnInfo(quantity, column);
  if (column.dataType == 0) ThrowError(u"Cannot retrieve datatype", Status::DataAccessFailed);
  if (column.count == 0) ThrowError(u"Cannot access data", Status::DataAccessFailed);
}

// The sink gets neither BeginColumn nor EndColumn here. The description must belong to the same
// quantity, because the unsorted strategy reads through its local column and ignores the quantity
// argument.
void CLoader::Read(CInstance& quantity, const ColumnInfo& column, IWriteAdaptor& sink) {
  ReadColumnValues(quantity, column, ValueConverter(), sink);
}

void CLoader::ReadConverted(CInstance& quantity, IInstance* targetUnit, IWriteAdaptor& sink) {
  // Converter and description come first, so a failure in either leaves the sink untouched. A
  // failure during the read itself passes out without EndColumn.
  const ValueConverter converter(quantity, targetUnit,
                                 &quantity.CheckInstanceAlive()->GetDastru()->GetConverter());
  ColumnInfo column;
  GetColumnInfo(quantity, column);
  sink.BeginColumn(quantity, column, converter.GetUnitName(), noValue_);
  ReadColumnValues(quantity, column, converter, sink);
  sink.EndColumn();
}

std::unique_ptr<ILoader> CreateLoader(CInstance& measurement, double noValue,
                                      uint32_t invalidFlagBit) {
  DataCache::ToInstDa* instance = measurement.CheckInstanceAlive();
  if (!IsMeasurement(instance)) {
    ThrowError(u"instance is not a measurement", Status::NotAMeasurement);
  }
  CStore& store = measurement.GetStoreRaw();
  CLoader::Submatrices submatrices;
  tInterfacePtr<CInstance> independent;
  // Without an independent quantity the submatrices are not read at all; the empty list then leads
  // to the unsorted loader below.
  if (DataCache::ToInstDa* quantity = GetIndependentQuantity(*instance)) {
    independent = HoldInstance(store, quantity);
    for (DataCache::ToInstDa* submatrix : ReadSubmatrices(*instance)) {
      submatrices.push_back(HoldInstance(store, submatrix));
    }
  }
  ILoader* loader = nullptr;
  // More than one submatrix implies that the branch above ran, which is why `independent` can be
  // dereferenced here without a test. Two submatrices are merged, while one is read in its stored
  // order.
  if (submatrices.size() > 1) {
    // With nothrow a failed allocation of the loader gives null and is reported as OutOfMemory
    // below. Exceptions from the constructor, which builds the axis, still pass out.
    loader = new (std::nothrow)
        CLoaderSorted(measurement, *independent, noValue, invalidFlagBit, std::move(submatrices));
  } else {
    loader = new (std::nothrow) CLoaderUnsorted(measurement, independent.Get(), noValue,
                                                invalidFlagBit, std::move(submatrices));
  }
  if (loader == nullptr) ThrowError(u"out of memory", Status::OutOfMemory);
  return std::unique_ptr<ILoader>(loader);
}

}  // namespace hv::orv::sparsematrix
