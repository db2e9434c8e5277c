// Typed access to a container's values, for the types that containers serve and those they
// refuse.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ContainerFixture.hpp"
#include "Failure.hpp"
#include "orv/Query.hpp"

// Found by argument lookup, which looks where orvTime is declared.
static bool operator==(const orvTime& a, const orvTime& b) {
  return a.fraction == b.fraction && a.seconds == b.seconds;
}

namespace hv::orv::test {
namespace {

/// One value type's operations and three distinct values of it.
template <class T, ValueType kType>
struct Access {
  using Value = T;
  static constexpr ValueType kCode = kType;
};

struct UInt8s : Access<uint8_t, ValueType::UInt8> {
  static constexpr auto GetScalar = &IContainer::GetScalarUInt8;
  static constexpr auto GetArray = &IContainer::GetArrayUInt8;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayUInt8;
  static constexpr auto SetScalar = &IContainer::SetScalarUInt8;
  static constexpr auto SetArray = &IContainer::SetArrayUInt8;
  static constexpr auto Writable = &IContainer::GetWritableArrayUInt8;
  static std::array<Value, 3> Values() { return {255, 0, 7}; }
};
struct Int16s : Access<int16_t, ValueType::Int16> {
  static constexpr auto GetScalar = &IContainer::GetScalarInt16;
  static constexpr auto GetArray = &IContainer::GetArrayInt16;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayInt16;
  static constexpr auto SetScalar = &IContainer::SetScalarInt16;
  static constexpr auto SetArray = &IContainer::SetArrayInt16;
  static constexpr auto Writable = &IContainer::GetWritableArrayInt16;
  static std::array<Value, 3> Values() { return {-32768, 32767, 1}; }
};
struct Int32s : Access<int32_t, ValueType::Int32> {
  static constexpr auto GetScalar = &IContainer::GetScalarInt32;
  static constexpr auto GetArray = &IContainer::GetArrayInt32;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayInt32;
  static constexpr auto SetScalar = &IContainer::SetScalarInt32;
  static constexpr auto SetArray = &IContainer::SetArrayInt32;
  static constexpr auto Writable = &IContainer::GetWritableArrayInt32;
  static std::array<Value, 3> Values() { return {-2147483647 - 1, 2147483647, 5}; }
};
struct Int64s : Access<int64_t, ValueType::Int64> {
  static constexpr auto GetScalar = &IContainer::GetScalarInt64;
  static constexpr auto GetArray = &IContainer::GetArrayInt64;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayInt64;
  static constexpr auto SetScalar = &IContainer::SetScalarInt64;
  static constexpr auto SetArray = &IContainer::SetArrayInt64;
  static constexpr auto Writable = &IContainer::GetWritableArrayInt64;
  static std::array<Value, 3> Values() { return {INT64_MIN, INT64_MAX, -3}; }
};
struct Float32s : Access<float, ValueType::Float32> {
  static constexpr auto GetScalar = &IContainer::GetScalarFloat32;
  static constexpr auto GetArray = &IContainer::GetArrayFloat32;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayFloat32;
  static constexpr auto SetScalar = &IContainer::SetScalarFloat32;
  static constexpr auto SetArray = &IContainer::SetArrayFloat32;
  static constexpr auto Writable = &IContainer::GetWritableArrayFloat32;
  static std::array<Value, 3> Values() { return {1.5F, -0.0F, 3.25e38F}; }
};
struct Float64s : Access<double, ValueType::Float64> {
  static constexpr auto GetScalar = &IContainer::GetScalarFloat64;
  static constexpr auto GetArray = &IContainer::GetArrayFloat64;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayFloat64;
  static constexpr auto SetScalar = &IContainer::SetScalarFloat64;
  static constexpr auto SetArray = &IContainer::SetArrayFloat64;
  static constexpr auto Writable = &IContainer::GetWritableArrayFloat64;
  static std::array<Value, 3> Values() { return {2.5, -1e300, 4.9e-324}; }
};
struct Strings : Access<std::u16string, ValueType::String> {
  static constexpr auto GetScalar = &IContainer::GetScalarString;
  static constexpr auto GetArray = &IContainer::GetArrayString;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayString;
  static constexpr auto SetScalar = &IContainer::SetScalarString;
  static constexpr auto SetArray = &IContainer::SetArrayString;
  static constexpr auto Writable = &IContainer::GetWritableArrayString;
  static std::array<Value, 3> Values() {
    return {u"", std::u16string(u"a\0b", 3), u"a text longer than any short-string buffer"};
  }
};
struct Times : Access<orvTime, ValueType::Time> {
  static constexpr auto GetScalar = &IContainer::GetScalarTime;
  static constexpr auto GetArray = &IContainer::GetArrayTime;
  static constexpr auto CopyToArray = &IContainer::CopyToArrayTime;
  static constexpr auto SetScalar = &IContainer::SetScalarTime;
  static constexpr auto SetArray = &IContainer::SetArrayTime;
  static constexpr auto Writable = &IContainer::GetWritableArrayTime;
  static std::array<Value, 3> Values() { return {{{0, 0}, {1ULL << 63, -5}, {~0ULL, INT64_MAX}}}; }
};

template <class A>
class TypedAccess : public ContainerTest {};
using ServedTypes =
    ::testing::Types<UInt8s, Int16s, Int32s, Int64s, Float32s, Float64s, Strings, Times>;
TYPED_TEST_SUITE(TypedAccess, ServedTypes);

TYPED_TEST(TypedAccess, ValuesComeBackAsSet) {
  using A = TypeParam;
  using T = typename A::Value;
  IContainer& box = this->c;
  const auto values = A::Values();

  (box.*A::SetArray)(values.data(), 3);
  EXPECT_EQ(box.GetType(), Code(A::kCode));
  ASSERT_EQ(box.Size(), 3U);
  EXPECT_EQ((box.*A::GetScalar)(), values[0]);
  const T* array = (box.*A::GetArray)();
  EXPECT_TRUE(std::equal(values.begin(), values.end(), array));
  std::array<T, 3> copied{};
  (box.*A::CopyToArray)(copied.data());
  EXPECT_TRUE(std::equal(values.begin(), values.end(), copied.begin()));

  (box.*A::Writable)()[2] = values[0];
  EXPECT_EQ((box.*A::GetArray)()[2], values[0]);

  (box.*A::SetScalar)(values[1]);
  ASSERT_EQ(box.Size(), 1U);
  EXPECT_EQ((box.*A::GetScalar)(), values[1]);
}

TYPED_TEST(TypedAccess, EmptyAndMistypedContainersAreRefused) {
  using A = TypeParam;
  using T = typename A::Value;
  IContainer& box = this->c;
  const auto values = A::Values();

  // A new container has no type: reading fails, copying out nothing needs no target.
  EXPECT_EQ(FailureOf([&] { (box.*A::GetScalar)(); }).text,
            u"GetScalar: Container does not contain the correct datatype");
  EXPECT_EQ(FailureOf([&] { (box.*A::GetArray)(); }).code, Status::ContainerTypeMismatch);
  (box.*A::CopyToArray)(nullptr);

  // Count 0 fixes the type without values.
  (box.*A::SetArray)(values.data(), 0);
  EXPECT_EQ(box.GetType(), Code(A::kCode));
  EXPECT_EQ((box.*A::GetArray)(), nullptr);
  EXPECT_EQ(FailureOf([&] { (box.*A::GetScalar)(); }),
            (Failure{Status::NoData, u"GetScalar: Container is empty"}));

  (box.*A::SetArray)(values.data(), 2);
  EXPECT_EQ(FailureOf([&] { (box.*A::CopyToArray)(nullptr); }),
            (Failure{Status::InvalidArgument, u"targetArray pointer is NULL"}));

  // A null source with values asked for leaves the container empty and untyped.
  (box.*A::SetArray)(nullptr, 2);
  EXPECT_EQ(box.GetType(), 0U);
  EXPECT_EQ(box.Size(), 0U);

  // Of another type: the setters refuse and nothing changes.
  box.SetScalarFloat64(2.5);
  if constexpr (!std::is_same_v<T, double>) {
    EXPECT_EQ(FailureOf([&] { (box.*A::SetScalar)(values[0]); }),
              (Failure{Status::ContainerTypeMismatch,
                       u"SetScalar: Container does not contain correct data type"}));
    EXPECT_EQ(FailureOf([&] { (box.*A::SetArray)(values.data(), 3); }),
              (Failure{Status::ContainerTypeMismatch,
                       u"SetArray: Container does not contain correct data type"}));
    EXPECT_EQ(FailureOf([&] { (box.*A::CopyToArray)(std::array<T, 1>{}.data()); }).text,
              u"GetArray: Container does not contain the correct datatype");
    EXPECT_EQ(box.GetScalarFloat64(), 2.5);
  }
}

TEST_F(ContainerTest, FourTypesAreRefusedWhateverTheContent) {
  uint16_t u16 = 0;
  uint32_t u32 = 0;
  uint64_t u64 = 0;
  int8_t i8 = 0;
  const std::vector<std::function<void()>> refused = {
      [&] { c.GetScalarUInt16(); },       [&] { c.GetArrayUInt16(); },
      [&] { c.CopyToArrayUInt16(&u16); }, [&] { c.SetScalarUInt16(1); },
      [&] { c.SetArrayUInt16(&u16, 1); }, [&] { c.GetWritableArrayUInt16(); },
      [&] { c.GetScalarUInt32(); },       [&] { c.GetArrayUInt32(); },
      [&] { c.CopyToArrayUInt32(&u32); }, [&] { c.SetScalarUInt32(1); },
      [&] { c.SetArrayUInt32(&u32, 1); }, [&] { c.GetWritableArrayUInt32(); },
      [&] { c.GetScalarUInt64(); },       [&] { c.GetArrayUInt64(); },
      [&] { c.CopyToArrayUInt64(&u64); }, [&] { c.SetScalarUInt64(1); },
      [&] { c.SetArrayUInt64(&u64, 1); }, [&] { c.GetWritableArrayUInt64(); },
      [&] { c.GetScalarInt8(); },         [&] { c.GetArrayInt8(); },
      [&] { c.CopyToArrayInt8(&i8); },    [&] { c.SetScalarInt8(1); },
      [&] { c.SetArrayInt8(&i8, 1); },    [&] { c.GetWritableArrayInt8(); },
  };
  for (const uint32_t type : {Code(ValueType::None), Code(ValueType::Float64)}) {
    if (type != 0) c.SetScalarFloat64(1.0);
    for (std::size_t i = 0; i < refused.size(); ++i) {
      EXPECT_EQ(FailureOf(refused[i]), (Failure{Status::NotImplemented, u""})) << i;
    }
    EXPECT_EQ(c.GetType(), type);
    EXPECT_EQ(c.Size(), type == 0 ? 0U : 1U);
  }
}

TEST_F(ContainerTest, TypeIsFixedUntilChangedOrCleared) {
  c.SetScalarFloat64(2.5);
  EXPECT_EQ(FailureOf([&] { c.SetScalarInt32(1); }).code, Status::ContainerTypeMismatch);
  EXPECT_EQ(c.ChangeType(Code(ValueType::Int32)), Code(ValueType::Float64));
  c.SetScalarInt32(1);
  EXPECT_EQ(c.GetScalarInt32(), 1);
  c.Clear();
  EXPECT_EQ(c.GetType(), 0U);
  c.SetScalarString(u"now a text");
  EXPECT_EQ(c.GetScalarString(), u"now a text");
}

TEST_F(ContainerTest, EnumerationTextsReadAsStringsButRefuseToBeSetAsSuch) {
  const std::array<std::u16string, 2> items{u"explicit", u"implicit_linear"};
  ValueArray& value = Own().GetValueArray();
  ASSERT_TRUE(value.SetStrings(2, items.data()));
  value.MarkEnum();
  EXPECT_EQ(c.GetType(), Code(ValueType::Enum));
  EXPECT_EQ(c.GetScalarString(), u"explicit");
  EXPECT_EQ(c.GetArrayString()[1], u"implicit_linear");
  EXPECT_EQ(FailureOf([&] { c.SetScalarString(u"x"); }).code, Status::ContainerTypeMismatch);
  EXPECT_EQ(FailureOf([&] { c.SetArrayString(items.data(), 1); }).code,
            Status::ContainerTypeMismatch);
  EXPECT_EQ(Own().GetCheckedData(Code(ValueType::String)), c.GetArrayString());
}

TEST_F(ContainerTest, CheckedDataNamesTypeAndEmptiness) {
  EXPECT_EQ(
      FailureOf([&] { Own().GetCheckedData(Code(ValueType::Int32)); }),
      (Failure{Status::ContainerTypeMismatch, u"Container does not contain the correct datatype"}));
  c.SetArrayInt32(nullptr, 0);
  EXPECT_EQ(FailureOf([&] { Own().GetCheckedData(Code(ValueType::Int32)); }),
            (Failure{Status::NoData, u"Container is empty"}));
  c.SetScalarInt32(4);
  EXPECT_EQ(*static_cast<int32_t*>(Own().GetCheckedData(Code(ValueType::Int32))), 4);
}

TEST_F(ContainerTest, ResizeKeepsValuesAndNeedsAValueType) {
  EXPECT_EQ(FailureOf([&] { c.Resize(4); }),
            (Failure{Status::ContainerTypeMismatch, u"resize needs to have datatype"}));
  const std::array<int32_t, 3> three{1, 2, 3};
  c.SetArrayInt32(three.data(), 3);
  EXPECT_EQ(c.Resize(5), 5U);
  EXPECT_EQ(Int32s(), (std::vector<int32_t>{1, 2, 3, 0, 0}));
  EXPECT_EQ(c.Resize(2), 2U);
  EXPECT_EQ(Int32s(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(c.Resize(0), 0U);
  EXPECT_EQ(c.GetType(), Code(ValueType::Int32));

  c.Clear();
  c.ChangeType(Code(ValueType::Instance));
  EXPECT_EQ(FailureOf([&] { c.Resize(4); }),
            (Failure{Status::ContainerTypeMismatch, u"resize not for this datatype"}));
}

TEST_F(ContainerTest, CopyAndTextListConstructors) {
  const std::array<std::u16string, 2> texts{u"a", u"b"};
  c.SetArrayString(texts.data(), 2);
  const uint16_t flags[] = {0, 15};
  c.SetArrayFlag(flags, 2);
  Own().GetValueArray().MarkEnum();

  auto copy = tInterfacePtr<CContainer>::Adopt(new CContainer(Own()));
  EXPECT_EQ(copy->GetType(), Code(ValueType::Enum));
  EXPECT_EQ(copy->GetArrayString()[1], u"b");
  EXPECT_NE(copy->GetArrayString(), c.GetArrayString());
  EXPECT_TRUE(copy->HasFlags());
  EXPECT_EQ(copy->GetScalarFlag(), 0);

  auto fromList = tInterfacePtr<CContainer>::Adopt(new CContainer(std::span(texts)));
  EXPECT_EQ(fromList->GetType(), Code(ValueType::String));
  EXPECT_EQ(fromList->Size(), 2U);
  auto none = tInterfacePtr<CContainer>::Adopt(new CContainer(std::span<std::u16string>()));
  EXPECT_EQ(none->GetType(), Code(ValueType::String));
  EXPECT_EQ(none->Size(), 0U);
}

TEST_F(ContainerTest, BothFacesShareOneObjectAndCount) {
  auto node = Query<INode>(container.Get());
  ASSERT_TRUE(node);
  auto unknown = Query<IUnknown>(node.Get());
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(container.Get()));
  EXPECT_EQ(Query<IContainer>(node.Get()), container);
  // The holders `container`, `node` and `unknown`, and this one.
  EXPECT_EQ(c.AddRef(), 4U);
  EXPECT_EQ(node->Release(), 3U);
  void* out = &out;
  EXPECT_EQ(c.QueryInterface(Guid{1, 2, 3, {}}, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ContainerTest, NodeFaceHasNoPath) {
  auto node = Query<INode>(container.Get());
  c.SetScalarInt32(3);
  EXPECT_EQ(FailureOf([&] { node->GetValue(u"x"); }), (Failure{Status::NotImplemented, u""}));
  EXPECT_EQ(FailureOf([&] { node->SetValue(u"x", container.Get()); }).code, Status::NotImplemented);
  EXPECT_EQ(FailureOf([&] { node->EvalPath(u"x"); }).code, Status::NotImplemented);
  // The typed defaults go through GetValue and SetValue, so they end the same way.
  EXPECT_EQ(FailureOf([&] { node->GetScalarInt32(u"x"); }).code, Status::NotImplemented);
  EXPECT_EQ(FailureOf([&] { node->SetScalarInt32(u"x", 1); }).code, Status::NotImplemented);
  std::u16string key;
  EXPECT_EQ(FailureOf([&] { node->GetPersistentKey(key); }),
            (Failure{Status::IllegalContent,
                     u"cannot create persistent key for current content of container"}));
}

}  // namespace
}  // namespace hv::orv::test
