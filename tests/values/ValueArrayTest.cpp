/*
 * Exercises the typed value buffer through its public calls: filling it by copy, in place, by
 * reference count or from a caller's block, then reading back type, count and elements. Each test
 * builds its own buffer, so the only shared state is the process-wide allocation failure, which a
 * guard object arms and disarms. Several tests check a refused call by looking at the content
 * afterwards, because a refusal must leave type, count and values alone. Tests with interface
 * elements count references on a probe object to show who holds what.
 */
#include "values/ValueArray.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CountingObjects.hpp"
#include "platform/TaskMemory.hpp"
#include "values/ValueElements.hpp"

namespace hv::orv {
namespace {

using test::CountingInstance;
using test::Lifetime;

// The buffer's calls take and return the type as a plain number, so enumerators go through this
// cast on both sides of a comparison.
constexpr auto Code(ValueType t) { return static_cast<uint32_t>(t); }

/// Undoes a pending allocation failure when the test ends, whatever it checked.
struct FailingAllocation {
  // With 1 the very next block request fails; 0 disarms the failure again.
  explicit FailingAllocation(uint64_t n) { platform::FailAllocation(n); }
  ~FailingAllocation() { platform::FailAllocation(0); }
  // A copy would disarm the failure when it is destroyed, while the first guard is still in scope.
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
};

// A failed assertion here ends only this helper, not the calling test, which then goes on with
// whatever the buffer holds.
void FillInt32(ValueArray& a, std::initializer_list<int32_t> values) {
  ASSERT_TRUE(
      a.Assign(Code(ValueType::Int32), std::data(values), static_cast<int32_t>(values.size())));
}

// A type code says how the stored bytes are to be read. Changing it over five doubles would make
// them pass for integers, so SetType leaves a filled buffer alone.
TEST(ValueArray, SetTypeNeverRelabelsValuesOfAnotherType) {
  ValueArray a;
  const std::array<double, 5> five{1, 2, 3, 4, 5};
  ASSERT_TRUE(a.Assign(Code(ValueType::Float64), five.data(), 5));
  a.SetType(Code(ValueType::Int32));
  EXPECT_EQ(a.GetType(), Code(ValueType::Float64));

  // A count of 0 with a valid source leaves no values to misread, so here the type may change.
  ASSERT_TRUE(a.Assign(Code(ValueType::Float64), five.data(), 0));
  a.SetType(Code(ValueType::Int32));
  EXPECT_EQ(a.GetType(), Code(ValueType::Int32));
}

// Assigning with the Enum code stores plain texts and reports String. MarkEnum then changes the
// reported type only: the second text is still there.
TEST(ValueArray, EnumerationTextsAreStoredAsStringUntilMarked) {
  ValueArray a;
  const std::array<std::u16string, 2> texts{u"a", u"b"};
  ASSERT_TRUE(a.Assign(Code(ValueType::Enum), texts.data(), 2));
  EXPECT_EQ(a.GetType(), Code(ValueType::String));
  a.MarkEnum();
  EXPECT_EQ(a.GetType(), Code(ValueType::Enum));
  EXPECT_EQ(a.Elements<std::u16string>()[1], u"b");
}

TEST(ValueArray, NullSourceEmptiesAndUntypes) {
  ValueArray a;
  FillInt32(a, {1, 2});
  // The null source outranks both the Float32 code and the count of 4: the call succeeds, drops
  // the two integers and leaves type 0.
  ASSERT_TRUE(a.Assign(Code(ValueType::Float32), nullptr, 4));
  EXPECT_EQ(a.GetType(), 0U);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_TRUE(a.IsEmpty());
}

TEST(ValueArray, ResizeKeepsTheFirstValuesAndAddsZeros) {
  struct Case {
    int32_t n;
    std::vector<int32_t> expected;
  };
  // From five values, 3 cuts the tail, 7 appends two zeros and 0 drops all values but keeps the
  // Int32 type, unlike a null source.
  for (const Case& c : {Case{3, {1, 2, 3}}, Case{7, {1, 2, 3, 4, 5, 0, 0}}, Case{0, {}}}) {
    ValueArray a;
    FillInt32(a, {1, 2, 3, 4, 5});
    ASSERT_TRUE(a.Resize(c.n));
    EXPECT_EQ(a.GetType(), Code(ValueType::Int32)) << c.n;
    ASSERT_EQ(a.GetCount(), c.n);
    const int32_t* values = a.Elements<int32_t>();
    EXPECT_EQ(std::vector<int32_t>(values, values + c.n), c.expected) << c.n;
  }
}

TEST(ValueArray, ResizeAddsDefaultsOfEachKind) {
  ValueArray texts;
  const std::u16string one = u"one";
  ASSERT_TRUE(texts.SetStrings(1, &one));
  ASSERT_TRUE(texts.Resize(3));
  EXPECT_EQ(texts.Elements<std::u16string>()[0], u"one");
  EXPECT_EQ(texts.Elements<std::u16string>()[2], u"");

  ValueArray times;
  // The first member is the fraction and the second the seconds, so the kept element must show 9
  // seconds.
  const orvTime t{7, 9};
  ASSERT_TRUE(times.SetScalar(Code(ValueType::Time), t));
  ASSERT_TRUE(times.Resize(2));
  EXPECT_EQ(times.Elements<orvTime>()[0].seconds, 9);
  EXPECT_EQ(times.Elements<orvTime>()[1].fraction, 0U);
  EXPECT_EQ(times.Elements<orvTime>()[1].seconds, 0);

  Lifetime lifetime;
  // Adopt takes over the reference the new object starts with, so the count is 1 before the buffer
  // sees it.
  auto instance = tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(lifetime));
  ValueArray instances;
  IInstance* face = instance.Get();
  ASSERT_TRUE(instances.SetInstances(1, &face));
  ASSERT_TRUE(instances.Resize(2));
  EXPECT_EQ(instances.Elements<IUnknown*>()[1], nullptr);
  // One reference is the local pointer's and one the first element's; the added null element holds
  // none.
  EXPECT_EQ(instance->References(), 2U);
}

TEST(ValueArray, WriteInPlaceMayEndShorter) {
  ValueArray a;
  FillInt32(a, {1});
  // 100 is the room asked for, not the final count. The single integer stored before is given up
  // for the new block.
  auto* block = static_cast<double*>(a.BeginWrite(Code(ValueType::Float64), 100));
  ASSERT_NE(block, nullptr);
  // While the write is open the buffer shows nothing and refuses changes.
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  // An open write is not empty although its count is 0, so the two calls can't stand in for each
  // other.
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_EQ(a.BeginWrite(Code(ValueType::Float64), 1), nullptr);
  EXPECT_FALSE(a.Resize(3));
  for (int i = 0; i < 100; ++i) block[i] = i;
  // Only the first 60 of the 100 written doubles become elements, so the last one is index 59 with
  // the value 59.
  a.EndWrite(60);
  EXPECT_EQ(a.GetType(), Code(ValueType::Float64));
  ASSERT_EQ(a.GetCount(), 60);
  EXPECT_EQ(a.Elements<double>()[59], 59.0);
}

TEST(ValueArray, UncommittedGuardLeavesTheBufferEmpty) {
  ValueArray a;
  FillInt32(a, {1, 2});
  {
    // The inner scope makes the guard's destructor run before the checks. It closes the write, and
    // the two integers from before don't come back.
    ValueArray::WriteGuard guard(a);
    ASSERT_NE(guard.Begin(Code(ValueType::String), 3), nullptr);
  }
  EXPECT_FALSE(a.Writing());
  EXPECT_EQ(a.GetType(), 0U);
  EXPECT_EQ(a.GetCount(), 0);
}

TEST(ValueArray, InterfaceElementsHoldOneReferenceEach) {
  Lifetime firstLife, secondLife;
  auto first = tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(firstLife));
  auto second = tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(secondLife));
  {
    ValueArray a;
    // The null in the middle counts as an element but holds no reference.
    const std::array<IInstance*, 3> faces{first.Get(), nullptr, second.Get()};
    ASSERT_TRUE(a.SetInstances(3, faces.data()));
    EXPECT_EQ(a.GetType(), Code(ValueType::Instance));
    // Appends the first object once more. Duplicates hold a reference each: 1 local + 2 elements =
    // 3, while the second object stays at 1 + 1 = 2.
    ASSERT_TRUE(a.AppendInterfaces(1, faces.data()));
    EXPECT_EQ(a.GetCount(), 4);
    EXPECT_EQ(first->References(), 3U);
    EXPECT_EQ(second->References(), 2U);

    ValueArray copy;
    // Assigning from another buffer's block takes new references: the copy's two elements for the
    // first object raise 3 to 5, and Clear gives exactly those two back.
    ASSERT_TRUE(copy.Assign(a.GetType(), a.GetData(), a.GetCount()));
    EXPECT_EQ(first->References(), 5U);
    copy.Clear();
    EXPECT_EQ(first->References(), 3U);
  }
  EXPECT_EQ(first->References(), 1U);
  EXPECT_EQ(second->References(), 1U);
  EXPECT_FALSE(firstLife.destroyed);
}

TEST(ValueArray, AppendingToAnUntypedBufferMakesInstances) {
  Lifetime lifetime;
  auto instance = tInterfacePtr<CountingInstance>::Adopt(new CountingInstance(lifetime));
  ValueArray a;
  IInstance* face = instance.Get();
  ASSERT_TRUE(a.AppendInterfaces(1, &face));
  EXPECT_EQ(a.GetType(), Code(ValueType::Instance));
  EXPECT_EQ(a.GetCount(), 1);

  ValueArray numbers;
  FillInt32(numbers, {1});
  // A buffer of numbers can't take interfaces. The refusal must also take no reference, so the
  // count below is 2: the local pointer and the first buffer.
  EXPECT_FALSE(numbers.AppendInterfaces(1, &face));
  EXPECT_EQ(numbers.GetCount(), 1);
  EXPECT_EQ(instance->References(), 2U);
}

TEST(ValueArray, AttachedBlockIsNeverFreed) {
  // Declared before the buffer, so the block outlives the buffer that points into it.
  std::array<int16_t, 3> outside{4, 5, 6};
  ValueArray a;
  ASSERT_TRUE(a.AttachExternal(Code(ValueType::Int16), 3, outside.data()));
  // Equal addresses prove that the buffer uses the caller's block itself and holds no copy.
  EXPECT_EQ(a.Elements<int16_t>(), outside.data());
  a.Clear();  // ASan would report freeing a block it does not own
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(outside[2], 6);
}

TEST(ValueArray, FailedBlockLeavesTheContentAsItWas) {
  ValueArray a;
  FillInt32(a, {1, 2, 3});
  const std::array<int32_t, 4> four{9, 9, 9, 9};
  {
    // Each attempt arms its own failure in its own scope, since one failure serves a single
    // request.
    FailingAllocation failing(1);
    EXPECT_FALSE(a.Assign(Code(ValueType::Int32), four.data(), 4));
  }
  {
    FailingAllocation failing(1);
    EXPECT_FALSE(a.Resize(10));
  }
  {
    FailingAllocation failing(1);
    // A successful BeginWrite would give up the three integers. The failed one must neither drop
    // them nor leave a write open.
    EXPECT_EQ(a.BeginWrite(Code(ValueType::Int32), 10), nullptr);
  }
  EXPECT_FALSE(a.Writing());
  ASSERT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.Elements<int32_t>()[2], 3);
}

TEST(ValueArray, CountsBeyondThirtyTwoBitBlocksAreRefusedWithoutAllocating) {
  struct Case {
    ValueType type;
    uint64_t n;
    bool fits;
  };
  // Two limits meet here. 0x1FFFFFFF doubles take 0xFFFFFFF8 bytes and fit, one more makes 2^32
  // bytes and doesn't. 0x80000000 single bytes would stay below 2^32 but exceed the largest signed
  // 32-bit count. An untyped element never fits, while a count of 0 does.
  const Case cases[] = {
      {ValueType::Float64, 0x1FFFFFFF, true},
      {ValueType::Float64, 0x20000000, false},
      {ValueType::UInt8, 0x7FFFFFFF, true},
      {ValueType::UInt8, 0x80000000, false},
      {ValueType::Time, 0x10000000, false},
      {ValueType::String, 0x7FFFFFFF, false},
      {ValueType::None, 1, false},
      {ValueType::Int32, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElementsFit(Code(c.type), c.n), c.fits) << Code(c.type) << " " << c.n;
  }
  // 2^29 doubles are 2^32 bytes: refused before the allocator is asked.
  FailingAllocation failing(1);
  ValueArray a;
  EXPECT_EQ(a.BeginWrite(Code(ValueType::Float64), 0x20000000), nullptr);
  EXPECT_EQ(AllocateElements(Code(ValueType::Time), 0x10000000), nullptr);
  // Null alone could also come from the armed failure. That it is still pending shows that neither
  // call reached the allocator.
  EXPECT_TRUE(platform::AllocationFailurePending());
}

}  // namespace
}  // namespace hv::orv
