// The bulks of instance attributes: the list of an instance's instance attributes, the name of
// one and its value.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "measurement/BulkFixture.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/IBulk.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;

/// The names of the pseudo-instances in an instance container.
std::vector<std::u16string> NamesIn(IContainer& container) {
  std::vector<std::u16string> names;
  // The casts here are unchecked, so the caller must pass a CContainer whose elements are
  // pseudo-instances of instance attributes, as the list bulk delivers them. The loop borrows the
  // elements and takes no references, so the container has to outlive it.
  auto& own = static_cast<CContainer&>(container);
  for (IUnknown** e = own.InstancesBegin(); e != own.InstancesEnd(); ++e) {
    // Builds a string of its own from the view, so the names stay valid after the container is
    // released.
    names.emplace_back(
        CInstanceInstAttrib::From(static_cast<IInstance*>(*e))->GetAttributeName().view());
  }
  return names;
}

/// A unit "u" with the Int32 instance attributes A (5), B and C.
class InstAttribBulkTest : public BulkTest {
 protected:
  void SetUp() override {
    // The counter is shared by the tests of this class and raised before use, so the first test
    // works on instattr1.rwf, the second on instattr2.rwf, and none finds the attributes of
    // another.
    store_ = OpenFile("instattr" + std::to_string(++files_) + ".rwf", true);
    unit_ = store_.NewInstDa(u"unit", u"u");
    for (const char16_t* name : {u"A", u"B", u"C"})
      MakeInstAttr(store_, unit_, name, cValTypDa::Int32);
    // The direct call on the data-cache instance runs under the store's lock, as in the fixture's
    // helpers. The lock ends with SetUp, before the test body starts.
    const std::scoped_lock lock(store_.Store().GetLock());
    const int32_t five = 5;
    ASSERT_EQ(unit_->SetInstanceAttribute(u"A", &five, cValTypDa::Int32), DataCache::Err::Ok);
  }

  OpenStore store_;
  // Borrowed from store_. After Delete the tests go on with the bulks alone and must not touch
  // this pointer again.
  ToInstDa* unit_ = nullptr;
  static inline int files_ = 0;
};

TEST_F(InstAttribBulkTest, ListDeliversPseudoInstancesInOrder) {
  tInterfacePtr<IBulk> list = InstAttribsBulk(store_, unit_);
  EXPECT_EQ(list->Size64(), 3U);
  EXPECT_EQ(list->GetType(), TypeCode(ValueType::Instance));
  auto all = tInterfacePtr<IContainer>::Adopt(list->GetValues());
  EXPECT_EQ(all->GetType(), TypeCode(ValueType::Instance));
  EXPECT_EQ(NamesIn(*all), (std::vector<std::u16string>{u"A", u"B", u"C"}));

  // A code of 0 stands for success, and `names` is compared just in that case.
  struct Case {
    uint64_t start;
    uint64_t count;
    std::vector<std::u16string> names;
    int32_t code;
  };
  // With three attributes, 1+5 is cut to B and C, and 7+2 gives an empty container rather than a
  // failure. A count of 0 is judged by its start: 3 is the end of the list and gives nothing,
  // while 4 lies beyond it and fails.
  const std::vector<Case> cases = {{1, 5, {u"B", u"C"}, 0},
                                   {1, 1, {u"B"}, 0},
                                   {3, 0, {}, 0},
                                   {7, 2, {}, 0},
                                   {4, 0, {}, Code(Status::BulkReadFailed)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "+" << c.count);
    tInterfacePtr<IContainer> part;
    const Failure failure = FailureOf(
        [&] { part = tInterfacePtr<IContainer>::Adopt(list->GetValuesSubset(c.start, c.count)); });
    ASSERT_EQ(failure.code, c.code);
    // After a failure `part` is still null, so the loop has to go on before the container is
    // looked at.
    if (c.code != 0) {
      EXPECT_TRUE(EndsWith(failure.message, u"illegal index, not enough data"));
      continue;
    }
    EXPECT_EQ(part->GetType(), TypeCode(ValueType::Instance));
    EXPECT_EQ(NamesIn(*part), c.names);
  }

  // The list accepts String as retrieval type without complaint; the refusal comes with the read.
  // Setting Instance again makes the same bulk readable, so the failed read leaves no lasting
  // state behind.
  list->SetRetrievalType(TypeCode(ValueType::String));
  const Failure text = FailureOf([&] { list->GetValues(); });
  EXPECT_EQ(text.code, Code(Status::BulkReadFailed));
  EXPECT_TRUE(EndsWith(text.message, u"Conversion: instance attributes are instances"));
  list->SetRetrievalType(TypeCode(ValueType::Instance));
  EXPECT_EQ(tInterfacePtr<IContainer>::Adopt(list->GetValues())->Size(), 3U);
}

TEST_F(InstAttribBulkTest, ListRefusesTheRest) {
  tInterfacePtr<IBulk> list = InstAttribsBulk(store_, unit_);
  auto scalar = Query<IBulkScalar>(list.Get());
  auto value = Float64s({1});
  // The calls in this table share the status NotImplemented with the two in the next loop, so the
  // end of the message tells the groups apart: these name instance attributes, the others end in
  // the general text. The lambdas capture the local pointers by reference and must run inside this
  // test.
  const std::vector<std::function<void()>> refusedForInstAttribs = {
      [&] { list->SetValues(value.Get()); },        [&] { list->SetValuesSubset(0, value.Get()); },
      [&] { list->Initialize(1, value.Get()); },    [&] { list->InitializeEx(1, 0, value.Get()); },
      [&] { scalar->GetScalarInt32(0); },           [&] { scalar->GetScalarFloat64(0); },
      [&] { scalar->GetScalarString(0); },          [&] { scalar->GetScalarFlag(0); },
      [&] { scalar->SetScalarInt32(0, 1); },        [&] { scalar->SetScalarFlag(0, 0); },
      [&] { scalar->GetScalarFloat64Unlocked(0); },
  };
  for (std::size_t i = 0; i < refusedForInstAttribs.size(); ++i) {
    const Failure failure = FailureOf(refusedForInstAttribs[i]);
    EXPECT_EQ(failure.code, Code(Status::NotImplemented)) << i;
    EXPECT_TRUE(EndsWith(failure.message, u"not implemented for instance attributes")) << i;
  }
  for (const auto& plain : std::vector<std::function<void()>>{[&] { scalar->GetScalarUInt16(0); },
                                                              [&] { list->SetProperty(2, 1); }}) {
    const Failure failure = FailureOf(plain);
    EXPECT_EQ(failure.code, Code(Status::NotImplemented));
    EXPECT_TRUE(EndsWith(failure.message, u": not implemented")) << Narrow(failure.message);
  }
  EXPECT_TRUE(EndsWith(FailureOf([&] { list->GetUnitString(); }).message,
                       u"units for attributes not supported"));

  // The bulk outlives its unit and still answers each call with a status. The whole read reports
  // BulkNoData, whereas the size and the range read report InstanceDeleted, so callers cannot rely
  // on one code for a deleted unit.
  Delete(store_, unit_);
  EXPECT_EQ(FailureOf([&] { list->Size64(); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { list->GetValues(); }).code, Code(Status::BulkNoData));
  EXPECT_EQ(FailureOf([&] { list->GetValuesSubset(0, 1); }).code, Code(Status::InstanceDeleted));
}

// This bulk is created from the store and the text alone, without an instance, and so it delivers
// the name it was given rather than one looked up in a unit.
TEST_F(InstAttribBulkTest, NameIsOneTextThatCannotBeWritten) {
  tInterfacePtr<IBulk> name;
  {
    // The lock covers the creation; the inner scope releases it before the bulk is used.
    const std::scoped_lock lock(store_.Store().GetLock());
    name = tInterfacePtr<IBulk>::Adopt(CreateBulkInstAttribName(store_.Store(), u"A"));
  }
  auto scalar = Query<IBulkScalar>(name.Get());
  EXPECT_EQ(name->Size64(), 1U);
  EXPECT_EQ(name->GetType(), TypeCode(ValueType::String));
  EXPECT_EQ(TextsIn(*tInterfacePtr<IContainer>::Adopt(name->GetValues())),
            std::vector<std::u16string>{u"A"});
  EXPECT_EQ(TextsIn(*tInterfacePtr<IContainer>::Adopt(name->GetValuesSubset(0, 1))),
            std::vector<std::u16string>{u"A"});
  EXPECT_EQ(scalar->GetScalarString(0), u"A");
  // The flag does not depend on the index: 7 is answered as valid although the bulk has one value.
  // The text does check it, as the first case below shows with index 1.
  EXPECT_EQ(scalar->GetScalarFlag(7), kFlagValid);
  name->SetRetrievalType(TypeCode(ValueType::String));

  struct Case {
    std::function<void()> call;
    Status code;
    std::u16string_view message;
  };
  // The range must lie inside the single value. 0+2 asks for too much, and 1+0, which starts right
  // at the end, fails too; the list bulk answers the matching request 3+0 with an empty container.
  const std::vector<Case> cases = {
      {[&] { scalar->GetScalarString(1); }, Status::BulkReadFailed, u"invalid index"},
      {[&] { name->GetValuesSubset(0, 2); }, Status::BulkReadFailed, u"Bulk: No data available"},
      {[&] { name->GetValuesSubset(1, 0); }, Status::BulkReadFailed, u"Bulk: No data available"},
      {[&] { name->SetRetrievalType(10); }, Status::TypeNotAllowed,
       u"cannot set this retrieval type "},
      {[&] { name->SetValues(Float64s({1}).Get()); }, Status::NotImplemented,
       u"instance attribute name does not support write"},
      {[&] { name->Initialize(10, Float64s({1}).Get()); }, Status::NotImplemented,
       u"instance attribute does not support bulk initialization"},
      {[&] { name->SetProperty(2, 1); }, Status::NotImplemented,
       u"SetProperty not implemented for instance attributes"},
      {[&] { scalar->GetScalarInt32(0); }, Status::NotImplemented, u": not implemented"},
      {[&] { scalar->SetScalarString(0, u"B"); }, Status::NotImplemented, u": not implemented"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Failure failure = FailureOf(cases[i].call);
    EXPECT_EQ(failure.code, Code(cases[i].code)) << i;
    EXPECT_TRUE(EndsWith(failure.message, cases[i].message)) << i << Narrow(failure.message);
  }
}

// An attribute's value is a bulk of size 1 whose scalar value calls ignore the index. The steps
// build on each other: they change the value from 5 to 8 to 6 and finally remove it, so their
// order matters.
TEST_F(InstAttribBulkTest, ValueIsOneValueAtEveryIndex) {
  tInterfacePtr<IBulk> value = InstAttribBulk(store_, unit_, u"A", ValueType::Int32);
  auto scalar = Query<IBulkScalar>(value.Get());
  EXPECT_EQ(value->Size64(), 1U);
  EXPECT_EQ(value->GetType(), TypeCode(ValueType::Int32));
  auto read = tInterfacePtr<IContainer>::Adopt(value->GetValues());
  ASSERT_EQ(read->GetType(), TypeCode(ValueType::Int32));
  EXPECT_EQ(read->GetScalarInt32(), 5);
  EXPECT_EQ(scalar->GetScalarInt32(3), 5) << "the index is not used";
  EXPECT_EQ(scalar->GetScalarString(0), u"5");

  // The retrieval type changes what container reads deliver, not what is stored: the Int32 value 5
  // comes back as Float64 5.0. The range 0+0 delivers the whole value.
  value->SetRetrievalType(TypeCode(ValueType::Float64));
  EXPECT_EQ(DoublesIn(*tInterfacePtr<IContainer>::Adopt(value->GetValuesSubset(0, 0))),
            std::vector<double>{5.0});
  // The two refusals differ: Instance is a known type that is not allowed here, while 99 is no
  // type the conversion knows. Neither replaces the Float64 set before, which the read after them
  // confirms.
  EXPECT_EQ(FailureOf([&] { value->SetRetrievalType(TypeCode(ValueType::Instance)); }).code,
            Code(Status::TypeNotAllowed));
  EXPECT_EQ(FailureOf([&] { value->SetRetrievalType(99); }).code, Code(Status::IllegalConversion));
  EXPECT_EQ(tInterfacePtr<IContainer>::Adopt(value->GetValues())->GetType(),
            TypeCode(ValueType::Float64));

  // A container write takes exactly one value at start 0. Two values or a start of 1 fail as write
  // errors, and a null container has a status of its own.
  const Failure two = FailureOf([&] { value->SetValues(Float64s({1, 2}).Get()); });
  EXPECT_EQ(two.code, Code(Status::BulkWriteFailed));
  EXPECT_TRUE(EndsWith(two.message, u"Bulk: instance attributes are scalar"));
  EXPECT_EQ(FailureOf([&] { value->SetValuesSubset(1, Float64s({1}).Get()); }).code,
            Code(Status::BulkWriteFailed));
  EXPECT_EQ(FailureOf([&] { value->SetValues(nullptr); }).code, Code(Status::InvalidContainer));
  // The Float64 value 8 is converted to the attribute's Int32. The scalar write after it goes to
  // index 2 and still replaces the one value, because that index is ignored as in reading.
  value->SetValuesSubset(0, Float64s({8}).Get());
  EXPECT_EQ(scalar->GetScalarInt64(0), 8);
  scalar->SetScalarFloat64(2, 6.0);
  EXPECT_EQ(scalar->GetScalarInt16(0), 6);

  // Flags, unlike values, check their index, so 1 is refused. Setting the valid flag is refused as
  // well, even at index 0 where a value exists.
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarFlag(1); }).code, Code(Status::BulkReadFailed));
  EXPECT_EQ(FailureOf([&] { scalar->SetScalarFlag(0, kFlagValid); }).code,
            Code(Status::BulkReadFailed));
  EXPECT_EQ(scalar->GetScalarFlag(0), kFlagValid);
  // Writing flag 0 removes the value: the size drops from 1 to 0, the flag reads 0 and a whole
  // read fails. Checks that need a value therefore have to come before this line.
  scalar->SetScalarFlag(0, 0);
  EXPECT_EQ(value->Size64(), 0U);
  EXPECT_EQ(scalar->GetScalarFlag(0), 0);
  EXPECT_EQ(FailureOf([&] { value->GetValues(); }).code, Code(Status::BulkReadFailed));

  EXPECT_EQ(FailureOf([&] { value->Initialize(10, Float64s({1}).Get()); }).code,
            Code(Status::NotImplemented));
  EXPECT_TRUE(EndsWith(FailureOf([&] { value->SetProperty(2, 1); }).message,
                       u"SetProperty not implemented for instance attributes"));
  EXPECT_EQ(FailureOf([&] { scalar->SetScalarUInt32(0, 1); }).code, Code(Status::NotImplemented));
}

TEST_F(InstAttribBulkTest, TextsTimesAndGoneInstances) {
  MakeInstAttr(store_, unit_, u"note", cValTypDa::Text);
  MakeInstAttr(store_, unit_, u"when", cValTypDa::Time);
  tInterfacePtr<IBulk> note = InstAttribBulk(store_, unit_, u"note", ValueType::String);
  auto text = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  text->SetScalarString(u"hello");
  note->SetValues(text.Get());
  EXPECT_EQ(TextsIn(*tInterfacePtr<IContainer>::Adopt(note->GetValues())),
            std::vector<std::u16string>{u"hello"});
  // The bulk's own pointer is a temporary that ends with this statement; from here on the
  // reference in `when` keeps the bulk alive.
  auto when = Query<IBulkScalar>(InstAttribBulk(store_, unit_, u"when", ValueType::Time).Get());
  // The fraction comes first in the braces and the seconds second, so this is fraction 5 and
  // seconds -7. The negative seconds must come back unchanged.
  when->SetScalarTime(0, orvTime{5, -7});
  EXPECT_EQ(when->GetScalarTime(0).fraction, 5U);
  EXPECT_EQ(when->GetScalarTime(0).seconds, -7);

  // Both value bulks report InstanceDeleted, for the whole read too, where the list bulk reports
  // BulkNoData.
  Delete(store_, unit_);
  EXPECT_EQ(FailureOf([&] { note->Size64(); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { note->GetValues(); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { when->SetScalarFlag(0, 0); }).code, Code(Status::InstanceDeleted));
}

// Three openings of one file: write and commit, reopen and roll back, reopen read-only. Each inner
// block closes its store before the next opening, and each stage expects what the one before left
// in the file. The test uses BulkTest directly because it needs no prepared unit.
TEST_F(BulkTest, InstanceAttributeValuesAreCommittedUndoneAndRefusedReadOnly) {
  {
    const OpenStore store = OpenFile("instlife.rwf", true);
    ToInstDa* unit = store.NewInstDa(u"unit", u"u");
    MakeInstAttr(store, unit, u"gain", cValTypDa::Float64);
    MakeInstAttr(store, unit, u"gone", cValTypDa::Float64);
    Query<IBulkScalar>(InstAttribBulk(store, unit, u"gain", ValueType::Float64).Get())
        ->SetScalarFloat64(0, 1.25);
    auto gone = Query<IBulkScalar>(InstAttribBulk(store, unit, u"gone", ValueType::Float64).Get());
    // The value is written first and then removed by flag 0, so the commit has to keep the
    // removal: after reopening, the attribute exists with size 0.
    gone->SetScalarFloat64(0, 3.0);
    gone->SetScalarFlag(0, 0);
    store.store->CommitTransaction();
  }
  {
    const OpenStore store = OpenFile("instlife.rwf", false);
    ToInstDa* unit = Find(store, u"unit", u"u");
    tInterfacePtr<IBulk> gain = InstAttribBulk(store, unit, u"gain", ValueType::Float64);
    auto scalar = Query<IBulkScalar>(gain.Get());
    EXPECT_EQ(scalar->GetScalarFloat64(0), 1.25);
    EXPECT_EQ(InstAttribBulk(store, unit, u"gone", ValueType::Float64)->Size64(), 0U);

    // Both the new value 2.5 and its removal happen inside the transaction. The rollback has to
    // undo the two together, and the bulk made before the transaction then reads the committed
    // 1.25 again.
    const uint32_t step = store.store->BeginTransaction();
    scalar->SetScalarFloat64(0, 2.5);
    scalar->SetScalarFlag(0, 0);
    store.store->RollbackTransaction(step);
    EXPECT_EQ(scalar->GetScalarFloat64(0), 1.25);
  }

  // The third argument opens the store read-only, which the refusals below depend on.
  const OpenStore store = OpenFile("instlife.rwf", false, true);
  ToInstDa* unit = Find(store, u"unit", u"u");
  tInterfacePtr<IBulk> gain = InstAttribBulk(store, unit, u"gain", ValueType::Float64);
  auto scalar = Query<IBulkScalar>(gain.Get());
  const std::vector<std::function<void()>> writes = {
      [&] { gain->SetValues(Float64s({9}).Get()); },
      [&] { gain->SetValuesSubset(0, Float64s({9}).Get()); },
      [&] { scalar->SetScalarFloat64(0, 9); },
      [&] { scalar->SetScalarInt32(0, 9); },
      [&] { scalar->SetScalarString(0, u"9"); },
      [&] { scalar->SetScalarFlag(0, 0); },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const Failure failure = FailureOf(writes[i]);
    EXPECT_EQ(failure.code, Code(Status::StoreReadOnly)) << i;
    EXPECT_TRUE(EndsWith(failure.message, u"store is readonly")) << i;
  }
  // Reading still works on the read-only store, and the value shows that none of the refused
  // writes got through.
  EXPECT_EQ(scalar->GetScalarFloat64(0), 1.25);
  EXPECT_EQ(scalar->GetScalarFlag(0), kFlagValid);
}

}  // namespace
}  // namespace hv::orv::test
