#pragma once

#include <cstdint>

#include "orv/Unknown.hpp"
#include "values/tObject.hpp"

namespace hv::orv {

/// Joins a bulk class (a `CBulk` or a class derived from one) with the face parts it offers
/// beside `IBulk` and `IBulkScalar`, such as `CBulkFct` and `CBulkConfig`:
///
///   class CBulkLocalColumn : public tChannelBulk<CBulk, CBulkFct, CBulkConfig> { ... };
///
/// The bulk's one reference count serves every face: the parts' `IUnknown` operations forward
/// to it, and `QueryInterface` answers each part's interface through `FindOtherFace`.
template <class Bulk, class... Parts>
class tChannelBulk : public Bulk, public Parts... {
 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override {
    return Bulk::QueryInterface(iid, out);
  }
  uint32_t AddRef() override { return Bulk::AddRef(); }
  uint32_t Release() override { return Bulk::Release(); }

 protected:
  using Bulk::Bulk;
  ~tChannelBulk() override = default;

  void* FindOtherFace(const Guid& iid) override {
    void* face = nullptr;
    (void)((TryPart<Parts>(iid, face)) || ...);
    return face != nullptr ? face : Bulk::FindOtherFace(iid);
  }

 private:
  template <class Part>
  bool TryPart(const Guid& iid, void*& face) {
    using Face = typename FaceOf<Part>::Type;
    if (!(iid == Face::kIid)) return false;
    face = static_cast<Face*>(static_cast<Part*>(this));
    return true;
  }
};

}  // namespace hv::orv
