// The node base's typed operations over a node's GetValue and SetValue, and the container
// factories.
#include "values/Node.hpp"

#include <gtest/gtest.h>

#include "ContainerFixture.hpp"
#include "CountingObjects.hpp"
#include "Failure.hpp"
#include "orv/IInstList.hpp"
#include "values/tObject.hpp"

namespace hv::orv::test {
namespace {

/// A node whose every path holds one prepared container, and that keeps what is written to it.
class OneValueNode final : public tObject<CNode> {
 public:
  /// What GetValue hands out (a new reference each time).
  tInterfacePtr<IContainer> value = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  /// What SetValue was given last.
  tInterfacePtr<IContainer> written;
  std::u16string lastPath;

  IContainer* GetValue(std::u16string_view path) override {
    lastPath = path;
    return tInterfacePtr<IContainer>(value).Detach();
  }
  void SetValue(std::u16string_view path, IContainer* container) override {
    lastPath = path;
    written = tInterfacePtr<IContainer>(container);
  }
  void GetPersistentKey(std::u16string& /*key*/) override {}
  IUnknown* EvalPath(std::u16string_view /*path*/) override { return nullptr; }

  uint32_t ValueReferences() {
    value->AddRef();
    return value->Release();
  }
};

class NodeTest : public ::testing::Test {
 protected:
  /// Before the node, which may keep an instance to the end.
  Lifetime lifetime;
  tInterfacePtr<OneValueNode> holder = tInterfacePtr<OneValueNode>::Adopt(new OneValueNode());
  OneValueNode& node = *holder;
  INode& face = node;
};

TEST_F(NodeTest, GettersConvertTheValueAtThePath) {
  node.value->SetScalarInt32(7);
  EXPECT_EQ(face.GetScalarFloat64(u"a.b"), 7.0);
  EXPECT_EQ(node.lastPath, u"a.b");
  EXPECT_EQ(face.GetScalarString(u"a"), u"7");
  // The node's container was converted in place, then let go.
  EXPECT_EQ(node.ValueReferences(), 1U);
}

TEST_F(NodeTest, GettersPassTheContainersRefusals) {
  node.value->SetScalarFlag(0);
  EXPECT_EQ(FailureOf([&] { face.GetScalarInt32(u"a"); }).code, Status::NoValue);
  EXPECT_EQ(face.GetScalarFlag(u"a"), 0);
  EXPECT_EQ(node.ValueReferences(), 1U);

  node.value->Clear();
  node.value->ChangeType(Code(ValueType::Store));
  EXPECT_EQ(
      FailureOf([&] { face.GetInstance(u"a"); }),
      (Failure{Status::ContainerConversionFailed, u"container: requested impossible Conversion"}));
  EXPECT_EQ(node.ValueReferences(), 1U);
}

TEST_F(NodeTest, FourTypesAreRefusedEvenWhereAConversionWouldFail) {
  node.value->SetScalarString(u"not a number");
  const std::vector<std::function<void()>> refused = {
      [&] { face.GetScalarUInt16(u"a"); },    [&] { face.GetScalarUInt32(u"a"); },
      [&] { face.GetScalarUInt64(u"a"); },    [&] { face.GetScalarInt8(u"a"); },
      [&] { face.SetScalarUInt16(u"a", 1); }, [&] { face.SetScalarUInt32(u"a", 1); },
      [&] { face.SetScalarUInt64(u"a", 1); }, [&] { face.SetScalarInt8(u"a", 1); },
  };
  for (const auto& call : refused) {
    EXPECT_EQ(FailureOf(call), (Failure{Status::NotImplemented, u""}));
  }
  EXPECT_FALSE(node.written);
  EXPECT_EQ(node.value->GetScalarString(), u"not a number");
}

TEST_F(NodeTest, SettersWriteOneValueInANewContainer) {
  face.SetScalarFloat32(u"x", 1.5F);
  EXPECT_EQ(node.lastPath, u"x");
  ASSERT_TRUE(node.written);
  EXPECT_EQ(node.written->GetType(), Code(ValueType::Float32));
  EXPECT_EQ(node.written->GetScalarFloat32(), 1.5F);

  face.SetScalarTime(u"x", orvTime{5, 6});
  EXPECT_EQ(node.written->GetScalarTime().fraction, 5U);

  face.SetInstance(u"x", nullptr);
  EXPECT_EQ(node.written->GetType(), Code(ValueType::Instance));
  EXPECT_EQ(node.written->Size(), 0U);

  face.SetScalarFlag(u"x", 15);
  EXPECT_EQ(node.written->GetType(), Code(ValueType::Int32));
  EXPECT_EQ(node.written->GetScalarInt32(), 0);
  EXPECT_TRUE(dynamic_cast<CContainer&>(*node.written).HasFlags());
  EXPECT_EQ(node.written->GetScalarFlag(), 15);
}

TEST_F(NodeTest, InstancesGoThroughInstanceContainers) {
  auto instance = tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(lifetime));
  face.SetInstance(u"x", instance.Get());
  EXPECT_EQ(node.written->Size(), 1U);

  node.value = node.written;
  auto read = tInterfacePtr<IInstance>::Adopt(face.GetInstance(u"x"));
  EXPECT_EQ(read.Get(), instance.Get());
  node.value->SetInstance(instance.Get());
  auto list = tInterfacePtr<IInstList>::Adopt(face.GetInstList(u"x"));
  EXPECT_EQ(list->Size(), 1U);
  face.SetInstList(u"y", list.Get());
  EXPECT_EQ(node.written->Size(), 1U);
}

TEST(ContainerFactories, TypedContainersHoldDefaultValues) {
  auto floats = tInterfacePtr<IContainer>::Adopt(CreateTypedContainer(Code(ValueType::Float64), 3));
  ASSERT_EQ(floats->Size(), 3U);
  EXPECT_EQ(floats->GetArrayFloat64()[2], 0.0);

  auto stores = tInterfacePtr<IContainer>::Adopt(CreateTypedContainer(Code(ValueType::Store), 0));
  EXPECT_EQ(stores->GetType(), Code(ValueType::Store));
  EXPECT_EQ(stores->Size(), 0U);

  EXPECT_EQ(FailureOf([] { CreateTypedContainer(0, 3); }),
            (Failure{Status::ContainerTypeMismatch, u"resize needs to have datatype"}));
}

TEST(ContainerFactories, ValuesAndFlagsAreTakenOver) {
  ValueArray values;
  const std::array<int32_t, 3> three{1, 2, 3};
  ASSERT_TRUE(values.Assign(Code(ValueType::Int32), three.data(), 3));
  ValueArray flags;
  const std::array<int16_t, 2> two{15, 0};
  ASSERT_TRUE(flags.Assign(Code(ValueType::Int16), two.data(), 2));

  auto c = tInterfacePtr<IContainer>::Adopt(CreateContainerWithFlags(values, &flags));
  EXPECT_EQ(values.GetCount(), 0);
  EXPECT_EQ(values.GetType(), 0U);
  ASSERT_EQ(c->Size(), 3U);
  const uint16_t* read = c->GetArrayFlag();
  EXPECT_EQ(std::vector<uint16_t>(read, read + 3), (std::vector<uint16_t>{15, 0, 15}));
  EXPECT_TRUE(dynamic_cast<CContainer&>(*c).HasFlags());
}

TEST(ContainerFactories, FlagsMustBeSixteenBitsAndMayBeAbsent) {
  ValueArray values;
  ASSERT_TRUE(values.SetScalar(Code(ValueType::Float64), 1.0));
  ValueArray wide;
  ASSERT_TRUE(wide.SetScalar(Code(ValueType::Int32), int32_t{15}));
  EXPECT_EQ(FailureOf([&] { CreateContainerWithFlags(values, &wide); }),
            (Failure{Status::InternalError, u"flags must be a 16 bit integer"}));

  ASSERT_TRUE(values.SetScalar(Code(ValueType::Float64), 1.0));
  ValueArray none;
  auto c = tInterfacePtr<IContainer>::Adopt(CreateContainerWithFlags(values, &none));
  EXPECT_FALSE(dynamic_cast<CContainer&>(*c).HasFlags());
  EXPECT_EQ(c->GetScalarFlag(), 15);
}

TEST(ContainerFactories, ScalarContainersTakeTypesWhoseSettersAreRefused) {
  auto version =
      tInterfacePtr<IContainer>::Adopt(CreateScalarContainer(Code(ValueType::UInt32), 6049642U));
  EXPECT_EQ(version->GetType(), Code(ValueType::UInt32));
  EXPECT_EQ(version->Size(), 1U);
  EXPECT_EQ(FailureOf([&] { version->GetScalarUInt32(); }).code, Status::NotImplemented);
  // A client reads it through a conversion to a served type.
  version->ChangeType(Code(ValueType::Float64));
  EXPECT_EQ(version->GetScalarFloat64(), 6049642.0);

  EXPECT_EQ(FailureOf([] { CreateScalarContainer(Code(ValueType::UInt16), 1.0); }).code,
            Status::InternalError);
}

}  // namespace
}  // namespace hv::orv::test
