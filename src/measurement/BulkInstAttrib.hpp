#pragma once

#include <cstdint>
#include <string_view>

namespace hv::orv {

class CInstance;
class CStore;
class IBulk;

// The bulks over an instance's instance attributes. Each creation function returns its bulk with
// one reference for the caller and fails with `Status::OutOfMemory` when it cannot be made; the
// bulks hold a reference to the store (and, where they take one, to the instance). Called with
// the store lock held.

/// The instance attributes of `instance`, delivered as pseudo-instances (value type 40).
/// `attributeIndex` is that of the attribute the bulk stands for; the bulk does not use it.
IBulk* CreateBulkAttribInstAttribs(CStore& store, CInstance& instance, uint32_t attributeIndex);

/// The name of one instance attribute, one text that cannot be written. Keeps its own copy and
/// follows no later renaming.
IBulk* CreateBulkInstAttribName(CStore& store, std::u16string_view name);

/// The one value of the instance attribute `name` of `instance`, whose value type code is
/// `valueType`. Fails with `Status::InstanceDeleted` for a gone instance.
IBulk* CreateBulkInstAttrib(CStore& store, CInstance& instance, std::u16string_view name,
                            uint32_t valueType);

}  // namespace hv::orv
