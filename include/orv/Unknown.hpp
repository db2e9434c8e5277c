#pragma once

#include <cstdint>

namespace hv::orv {

/// An interface identifier: the 128-bit name by which `QueryInterface` asks an object for a face.
struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];

  friend constexpr bool operator==(const Guid& a, const Guid& b) noexcept {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i) {
      if (a.data4[i] != b.data4[i]) return false;
    }
    return true;
  }
};

/// What `QueryInterface` answers.
enum class QueryResult : int32_t {
  Ok = 0,
  NoInterface = static_cast<int32_t>(0x80004002),
};

/// The first three operations of every interface of the library. Every object keeps one reference
/// count, whichever face it is reached through; `AddRef` and `Release` return the new count, and
/// the `Release` that brings it to 0 destroys the object and returns 0.
///
/// `QueryInterface` puts the face named by `iid` into `*out` with a reference added and answers
/// `Ok`, or puts null there and answers `NoInterface`. Asked for `IUnknown`, every face of one
/// object gives the same pointer, so that two handles can be compared for identity.
class IUnknown {
 public:
  static constexpr Guid kIid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual QueryResult QueryInterface(const Guid& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = default;
  IUnknown& operator=(const IUnknown&) = default;
  /// Objects go by `Release`, never by `delete` through an interface.
  ~IUnknown() = default;
};

}  // namespace hv::orv
