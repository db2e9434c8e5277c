#pragma once

#include <cstdint>

namespace hv::orv {

class CBulkCompressibleVector;
class CInstance;
class CStore;
class IBulk;
class ValueArray;

/// What the compressible-vector bulk asks of a worker that computes its values, beyond the bulk
/// interfaces: the parameters it computes from and the type of the values it scales. The worker
/// object is owned by the bulk that holds its interfaces.
class CompVectWorker {
 public:
  /// The generation parameters in the order a client sets them.
  virtual void GetGenerationParameters(ValueArray& parameters) = 0;
  /// The value type code of the stored values before any scaling.
  virtual uint32_t GetRawType() = 0;

 protected:
  CompVectWorker() = default;
  CompVectWorker(const CompVectWorker&) = default;
  CompVectWorker& operator=(const CompVectWorker&) = default;
  ~CompVectWorker() = default;
};

/// The worker of an implicit channel (`representation` 1 or 2) of `owner`, with one reference
/// for the caller; `worker` is the same object. Called with the store lock held.
IBulk* CreateBulkCompVectImplicit(CBulkCompressibleVector& owner, uint32_t representation,
                                  CompVectWorker*& worker);

/// The worker of a raw-linear channel over `localColumn`, with one reference for the caller;
/// `worker` is the same object. Called with the store lock held.
IBulk* CreateBulkCompVectRawLinear(CStore& store, CInstance& localColumn, uint32_t propertyBits,
                                   CompVectWorker*& worker);

}  // namespace hv::orv
