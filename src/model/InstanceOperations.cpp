// The operations of an instance, which come with the instance's values, children, matrices,
// bulks and instance attributes.
#include "model/Instance.hpp"
#include "tfx/NotBuiltYet.hpp"

namespace hv::orv {

std::u16string CInstance::GetKey() { NotBuiltYet(); }
IMatrix* CInstance::GetMatrix() { NotBuiltYet(); }
IBulk* CInstance::GetBulk(std::u16string_view /*attribute*/) { NotBuiltYet(); }
IInstance* CInstance::CreateChild(std::u16string_view /*relation*/) { NotBuiltYet(); }
IInstance* CInstance::CreateConcreteChild(std::u16string_view /*relation*/, IEntity* /*entity*/) {
  NotBuiltYet();
}
void CInstance::DeleteChild(std::u16string_view /*relation*/, IInstance* /*child*/) {
  NotBuiltYet();
}
void CInstance::DeleteInstance() { NotBuiltYet(); }
void CInstance::CommitInstance() { NotBuiltYet(); }
uint32_t CInstance::GetInstAttrType(std::u16string_view /*name*/) { NotBuiltYet(); }
void CInstance::CreateInstAttr(std::u16string_view /*name*/, uint32_t /*type*/) { NotBuiltYet(); }
void CInstance::DeleteInstAttr(std::u16string_view /*name*/) { NotBuiltYet(); }
IStore* CInstance::GetStore() { NotBuiltYet(); }
int32_t CInstance::IsKindOf(IEntity* /*entity*/) { NotBuiltYet(); }
void CInstance::Refresh() { NotBuiltYet(); }
void CInstance::AddChild(std::u16string_view /*relation*/, IInstance* /*child*/) { NotBuiltYet(); }
void CInstance::RemoveChild(std::u16string_view /*relation*/, IInstance* /*child*/) {
  NotBuiltYet();
}
IMatrix* CInstance::GetTypedMatrix(uint16_t /*matrixType*/) { NotBuiltYet(); }
void CInstance::ReplaceInInstanceTreeFloat64(double /*oldValue*/, double /*newValue*/) {
  NotBuiltYet();
}
void CInstance::AddChildAt(std::u16string_view /*relation*/, IInstance* /*child*/,
                           uint32_t /*position*/) {
  NotBuiltYet();
}
IInstance* CInstance::GetChildByName(std::u16string_view /*relation*/,
                                     std::u16string_view /*name*/) {
  NotBuiltYet();
}
IInstance* CInstance::GetOrCreateChildByName(std::u16string_view /*relation*/,
                                             std::u16string_view /*name*/, IEntity* /*entity*/) {
  NotBuiltYet();
}
IContainer* CInstance::GetInstanceAttributes() { NotBuiltYet(); }
bool CInstance::IsValidInstanceAttributeName(std::u16string_view /*name*/, uint32_t /*flags*/) {
  NotBuiltYet();
}
IBulk* CInstance::FindBulk(std::u16string_view /*attribute*/) { NotBuiltYet(); }
IInstance* CInstance::GetChildByIndex(std::u16string_view /*relation*/, uint32_t /*index*/) {
  NotBuiltYet();
}
int32_t CInstance::DoesAttributeExist(std::u16string_view /*attribute*/) { NotBuiltYet(); }

std::u16string CInstance::GetFilePath() { NotBuiltYet(); }
std::u16string CInstance::GetFileName() { NotBuiltYet(); }
uint32_t CInstance::IsReservedStoreTypeEntry() { NotBuiltYet(); }

IContainer* CInstance::GetValue(std::u16string_view /*path*/) { NotBuiltYet(); }
void CInstance::SetValue(std::u16string_view /*path*/, IContainer* /*value*/) { NotBuiltYet(); }
void CInstance::GetPersistentKey(std::u16string& /*key*/) { NotBuiltYet(); }

}  // namespace hv::orv
