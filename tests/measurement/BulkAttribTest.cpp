// The bulk of an attribute: ranges, writes, types, scalars and flags, and what stays after a
// commit, an undo, a deletion or on a read-only store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "measurement/Bulk.hpp"
#include "measurement/BulkFixture.hpp"
#include "model/InstanceInstAttrib.hpp"
#include "orv/IBulk.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

using DataCache::cValTypDa;

// Reads a three-value sequence whole and in parts. A start counts from 0, and a count of 0 means
// "up to the end".
TEST_F(BulkTest, RangesOfASequence) {
  const OpenStore store = OpenFile("ranges.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  PutDoubles(store, sequence, u"values", {1.0, 2.0, 3.0});
  tInterfacePtr<IBulk> bulk = AttribBulk(store, sequence, u"values");

  EXPECT_EQ(bulk->Size64(), 3U);
  EXPECT_EQ(bulk->Size(), 3U);
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Float64));
  auto all = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(all->GetType(), TypeCode(ValueType::Float64));
  EXPECT_EQ(DoublesIn(*all), (std::vector<double>{1.0, 2.0, 3.0}));

  // A code of 0 stands for success, which is also what FailureOf yields when nothing was thrown.
  // In that case the message is not looked at.
  struct Case {
    uint64_t start;
    uint64_t count;
    std::vector<double> values;
    int32_t code;
    std::u16string_view message;
  };
  // With three values, {1, 0} delivers the last two. A start of 3 is just behind the end and gives
  // an empty result, while 4 is an error. Asking for five values fails as well; the result is not
  // cut to three. The last count, 2^31, is one more than the largest int32 and gets its own code,
  // although it also exceeds the stored values.
  const std::vector<Case> cases = {
      {1, 0, {2.0, 3.0}, 0, u""},
      {0, 2, {1.0, 2.0}, 0, u""},
      {3, 0, {}, 0, u""},
      {4, 0, {}, Code(Status::BulkReadFailed), u"illegal index, not enough data"},
      {0, 5, {}, Code(Status::BulkReadFailed), u"Bulk::GetValues failed for attribute "},
      {0,
       uint64_t{1} << 31,
       {},
       Code(Status::BulkTooLarge),
       u"More than max int32 values requested "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "+" << c.count);
    tInterfacePtr<IContainer> part;
    // The part is assigned inside the call, so it stays null when the read fails. That is why the
    // failure cases leave the loop before touching it.
    const Failure failure = FailureOf(
        [&] { part = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(c.start, c.count)); });
    EXPECT_EQ(failure.code, c.code);
    if (c.code != 0) {
      EXPECT_TRUE(EndsWith(failure.message, c.message)) << Narrow(failure.message);
      continue;
    }
    EXPECT_EQ(part->GetType(), TypeCode(ValueType::Float64)) << "also when empty";
    ASSERT_EQ(part->Size(), c.values.size());
    // An empty part still has to name its type, but there are no values or flags to compare.
    if (c.values.empty()) continue;
    EXPECT_EQ(DoublesIn(*part), c.values);
    const uint16_t* flags = part->GetArrayFlag();
    EXPECT_EQ(std::vector<uint16_t>(flags, flags + part->Size()),
              std::vector<uint16_t>(c.values.size(), kFlagValid))
        << "an attribute's values carry no flags: each counts as valid";
  }
}

// The conversion happens on the way out: 1.0 and 2.0 are delivered as the integers 1 and 2, while
// the data cache keeps its doubles.
TEST_F(BulkTest, RetrievalTypeChangesOnlyWhatReadsDeliver) {
  const OpenStore store = OpenFile("retrieval.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  PutDoubles(store, sequence, u"values", {1.0, 2.0});
  tInterfacePtr<IBulk> bulk = AttribBulk(store, sequence, u"values");

  bulk->SetRetrievalType(TypeCode(ValueType::Int32));
  // The unknown type is tried after a good one was set, so the next read shows whether the refusal
  // kept Int32 or fell back to the stored type.
  const Failure unknown = FailureOf([&] { bulk->SetRetrievalType(99); });
  EXPECT_EQ(unknown.code, Code(Status::IllegalConversion));
  auto values = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  ASSERT_EQ(values->GetType(), TypeCode(ValueType::Int32)) << "the refused type left no trace";
  EXPECT_EQ(values->GetArrayInt32()[1], 2);
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Float64)) << "the stored type, always";
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{1.0, 2.0}));
}

// A text written through the bulk is stored as the enumeration's number and turned back into the
// text on reading. Here "raw_linear" is stored as 4.
TEST_F(BulkTest, EnumerationsReadAndWriteAsTheirTexts) {
  const OpenStore store = OpenFile("enum.rwf", true);
  ToInstDa* column = store.NewInstDa(u"local_column", u"c");
  tInterfacePtr<IBulk> bulk = AttribBulk(store, column, u"sequence_representation");
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Enum));

  auto text = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  text->SetScalarString(u"raw_linear");
  bulk->SetValues(text.Get());
  {
    // Reading the data cache directly needs the store's lock. The scope ends it before the bulk is
    // used again.
    const std::scoped_lock lock(store.Store().GetLock());
    int32_t code = 0;
    ASSERT_EQ(column->GetVal(u"sequence_representation", 1, 1, &code, cValTypDa::Int32),
              DataCache::Err::Ok);
    EXPECT_EQ(code, 4);
  }
  auto asEnum = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(asEnum->GetType(), TypeCode(ValueType::Enum));
  EXPECT_EQ(TextsIn(*asEnum), std::vector<std::u16string>{u"raw_linear"});

  // Enum is what a read delivers without any retrieval type, yet it cannot be requested as one.
  // String can, and changes only the reported type, not the text.
  EXPECT_EQ(FailureOf([&] { bulk->SetRetrievalType(TypeCode(ValueType::Enum)); }).code,
            Code(Status::TypeNotAllowed));
  bulk->SetRetrievalType(TypeCode(ValueType::String));
  auto asString = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(asString->GetType(), TypeCode(ValueType::String));
  EXPECT_EQ(TextsIn(*asString), std::vector<std::u16string>{u"raw_linear"});
  EXPECT_EQ(Query<IBulkScalar>(bulk.Get())->GetScalarString(0), u"raw_linear");
}

// A reference attribute delivers the same wrapper objects the store hands out for its instances,
// so callers may compare pointers to recognise an instance.
TEST_F(BulkTest, ReferencesAreTheInstancesOneWrappers) {
  const OpenStore store = OpenFile("refs.rwf", true);
  ToInstDa* measurement = store.NewInstDa(u"measurement", u"m");
  ToInstDa* first = store.NewInstDa(u"channel", u"a");
  ToInstDa* second = store.NewInstDa(u"channel", u"b");
  tInterfacePtr<IBulk> bulk = AttribBulk(store, measurement, u"measurement_quantities");
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Instance));

  tInterfacePtr<IInstance> a = store.Wrap(first);
  tInterfacePtr<IInstance> b = store.Wrap(second);
  auto both = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  auto& own = static_cast<CContainer&>(*both);
  // The order is the reverse of the creation order. Reading back b before a therefore proves that
  // the order written is kept.
  IInstance* faces[] = {b.Get(), a.Get()};
  ASSERT_TRUE(own.GetValueArray().SetInstances(2, faces));
  bulk->SetValues(both.Get());

  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  ASSERT_EQ(read->GetType(), TypeCode(ValueType::Instance));
  ASSERT_EQ(read->Size(), 2U);
  IUnknown** elements = static_cast<CContainer&>(*read).InstancesBegin();
  EXPECT_EQ(elements[0], static_cast<IUnknown*>(b.Get()));
  EXPECT_EQ(elements[1], static_cast<IUnknown*>(a.Get()));

  // An instance of another store is refused before anything is written.
  const OpenStore other = OpenFile("refs-other.rwf", true);
  tInterfacePtr<IInstance> foreign = other.Wrap(other.NewInstDa(u"channel", u"x"));
  auto mixed = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  // The store's own instance comes first, so a check made element by element during writing would
  // already have written it before meeting the foreign one.
  IInstance* mixedFaces[] = {a.Get(), foreign.Get()};
  ASSERT_TRUE(static_cast<CContainer&>(*mixed).GetValueArray().SetInstances(2, mixedFaces));
  EXPECT_EQ(FailureOf([&] { bulk->SetValues(mixed.Get()); }).code, Code(Status::InvalidInstance));
  // So is an instance that is not one of the store's instance wrappers.
  tInterfacePtr<IInstance> pseudo = CInstanceInstAttrib::Create(*CInstance::From(a.Get()), u"x");
  auto odd = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  IInstance* oddFaces[] = {pseudo.Get()};
  ASSERT_TRUE(static_cast<CContainer&>(*odd).GetValueArray().SetInstances(1, oddFaces));
  // Uses the subset write, so that both ways of writing are shown to refuse unsuitable instances.
  EXPECT_EQ(FailureOf([&] { bulk->SetValuesSubset(0, odd.Get()); }).code,
            Code(Status::InvalidInstance));
  // Both elements written at the start are still counted after the two refusals.
  EXPECT_EQ(bulk->Size64(), 2U);
}

// SetValues sets the length to that of the container, so five values become two. SetValuesSubset
// overwrites in place: writing 8, 9 at index 1 turns 1, 2, 3, 4, 5 into 1, 8, 9, 4, 5.
TEST_F(BulkTest, WritesReplaceOrOverwrite) {
  const OpenStore store = OpenFile("writes.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  tInterfacePtr<IBulk> bulk = AttribBulk(store, sequence, u"values");
  const std::vector<double> five = {1, 2, 3, 4, 5};

  PutDoubles(store, sequence, u"values", five);
  bulk->SetValues(Float64s({8, 9}).Get());
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{8, 9}));

  // Restores the five values, because the replacement above left only two.
  PutDoubles(store, sequence, u"values", five);
  bulk->SetValuesSubset(1, Float64s({8, 9}).Get());
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{1, 8, 9, 4, 5}));

  // Emptiness means different things to the two methods: the subset write has nothing to do,
  // whereas the full write takes the length down to 0.
  bulk->SetValuesSubset(0, Float64s({}).Get());
  EXPECT_EQ(bulk->Size64(), 5U) << "an empty subset changes nothing";
  bulk->SetValues(Float64s({}).Get());
  EXPECT_EQ(bulk->Size64(), 0U) << "an empty container empties the attribute";

  // A null container is not treated as an empty one, even though the attribute is already empty at
  // this point.
  EXPECT_EQ(FailureOf([&] { bulk->SetValues(nullptr); }).code, Code(Status::InvalidContainer));
  EXPECT_EQ(FailureOf([&] { bulk->SetValuesSubset(0, nullptr); }).code,
            Code(Status::InvalidContainer));
}

// The data cache refuses to change the length of the id: that is reported, not passed off as
// success.
TEST_F(BulkTest, RefusedLengthChangeIsReported) {
  const OpenStore store = OpenFile("length.rwf", true);
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  tInterfacePtr<IBulk> id = AttribBulk(store, unit, u"id");
  const uint64_t before = id->Size64();
  // The id must hold one value here. Otherwise writing an empty container would not change the
  // length and the refusal would not be triggered.
  ASSERT_EQ(before, 1U);
  const Failure failure = FailureOf([&] { id->SetValues(Float64s({}).Get()); });
  EXPECT_EQ(failure.code, Code(Status::BulkWriteFailed));
  EXPECT_TRUE(EndsWith(failure.message, u"Bulk::SetValues failed"));
  // The failed write leaves the id in place, with its old length.
  EXPECT_EQ(id->Size64(), before);
}

// Initialize sets the length and fills the whole attribute with one value. InitializeEx sets the
// length too, but fills only from a given index on.
TEST_F(BulkTest, InitializeFillsTheAttribute) {
  const OpenStore store = OpenFile("init.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  tInterfacePtr<IBulk> bulk = AttribBulk(store, sequence, u"values");

  bulk->Initialize(4, Float64s({2.5}).Get());
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>(4, 2.5)));
  // The new length is 5 and filling starts at index 2: the first two 2.5 stay, the third and
  // fourth are overwritten, and the fifth is added.
  bulk->InitializeEx(5, 2, Float64s({9}).Get());
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{2.5, 2.5, 9, 9, 9}));

  // A start of 7 lies beyond the new length of 5, so there would be a gap that nothing fills.
  const Failure beyond = FailureOf([&] { bulk->InitializeEx(5, 7, Float64s({1}).Get()); });
  EXPECT_EQ(beyond.code, Code(Status::InvalidArgument));
  EXPECT_TRUE(EndsWith(beyond.message, u"beginInitializingHere <= newBulkLength"));
  // An empty container is refused before the length changes.
  EXPECT_EQ(FailureOf([&] { bulk->InitializeEx(8, 6, Float64s({}).Get()); }).code,
            Code(Status::NoData));
  // The refused call asked for length 8 with a start of 6, which is a legal pair. The length of 5
  // shows that the container was checked before anything was resized.
  EXPECT_EQ(bulk->Size64(), 5U);
  // Null and empty are told apart here too: null gives InvalidContainer, empty gives NoData.
  EXPECT_EQ(FailureOf([&] { bulk->Initialize(3, nullptr); }).code, Code(Status::InvalidContainer));

  // The data cache keeps the id itself.
  const Failure id =
      FailureOf([&] { AttribBulk(store, sequence, u"id")->Initialize(1, Float64s({1}).Get()); });
  // The refusal to touch an id surfaces here as NoWriteAccess, whereas SetValues with an empty
  // container reports BulkWriteFailed.
  EXPECT_EQ(id.code, Code(Status::NoWriteAccess));
  EXPECT_TRUE(EndsWith(id.message, u"IBulk::Initialization failed"));
}

// Four statuses have a code of their own. Any status listed without one, such as 7 or 182, which
// directly follows the mapped 181, ends up as BulkWriteFailed.
TEST_F(BulkTest, InitializationStatusesMapToCodes) {
  struct Case {
    int32_t status;
    Status code;
  };
  const std::vector<Case> cases = {{80, Status::StoreReadOnly},  {86, Status::NoWriteAccess},
                                   {180, Status::Timeout},       {181, Status::PermissionDenied},
                                   {7, Status::BulkWriteFailed}, {182, Status::BulkWriteFailed}};
  for (const Case& c : cases) {
    EXPECT_EQ(MapDataCacheError(DataCache::cErrCodeDa{c.status}), c.code) << c.status;
  }
  const Failure failure = FailureOf(
      [] { CheckInitialization(DataCache::cErrCodeDa{80}, u"IBulk::Initialization failed"); });
  EXPECT_EQ(failure.code, Code(Status::StoreReadOnly));
  // The Ok status passes without a failure, so the check can follow every initialization.
  EXPECT_EQ(FailureOf([] { CheckInitialization(DataCache::Err::Ok, u"x"); }).code, 0);
}

// Walks one factor attribute through its states: unset, written, unset again. The order matters,
// since each step relies on the state the previous one left.
TEST_F(BulkTest, ScalarsAndFlags) {
  const OpenStore store = OpenFile("scalars.rwf", true);
  ToInstDa* measurement = store.NewInstDa(u"measurement", u"m");
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  tInterfacePtr<IBulk> factor = AttribBulk(store, unit, u"factor");
  auto scalar = Query<IBulkScalar>(factor.Get());
  ASSERT_TRUE(scalar);

  // Reading an unset value fails, but asking for its flag does not: the flag 0 is the way to find
  // out beforehand.
  const Failure unset = FailureOf([&] { scalar->GetScalarInt32(0); });
  EXPECT_EQ(unset.code, Code(Status::BulkReadFailed));
  EXPECT_TRUE(EndsWith(unset.message, u"no data available"));
  EXPECT_EQ(scalar->GetScalarFlag(0), 0);

  // Writing index 0 of an empty attribute creates the value and makes it valid. Any of the
  // supported types can then read it, so the integer 7 comes back as 7.0 and as the text "7".
  scalar->SetScalarInt32(0, 7);
  EXPECT_EQ(scalar->GetScalarFlag(0), kFlagValid);
  EXPECT_EQ(scalar->GetScalarFloat64(0), 7.0);
  EXPECT_EQ(scalar->GetScalarInt64(0), 7);
  EXPECT_EQ(scalar->GetScalarString(0), u"7");
  // 1.5 is exact in 32-bit floating point, so the comparison with the double needs no tolerance.
  scalar->SetScalarFloat32(0, 1.5F);
  EXPECT_EQ(scalar->GetScalarFloat64(0), 1.5);

  // Setting the flag to valid is refused even though 1.5 is stored at this moment; a value becomes
  // valid by being written.
  const Failure valid = FailureOf([&] { scalar->SetScalarFlag(0, kFlagValid); });
  EXPECT_EQ(valid.code, Code(Status::BulkReadFailed));
  EXPECT_TRUE(EndsWith(valid.message, u"cannot set undefined value to valid"));
  // Setting the flag to 0 takes the value itself away, so the read that follows fails as it did
  // before the first write.
  scalar->SetScalarFlag(0, 0);
  EXPECT_EQ(scalar->GetScalarFlag(0), 0);
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarFloat64(0); }).code, Code(Status::BulkReadFailed));

  auto name = Query<IBulkScalar>(AttribBulk(store, unit, u"name").Get());
  name->SetScalarString(0, u"volt");
  EXPECT_EQ(name->GetScalarString(0), u"volt");
  auto begin = Query<IBulkScalar>(AttribBulk(store, measurement, u"measurement_begin").Get());
  // The first member has only its highest bit set. A detour through 32 bits would turn it into 0,
  // so the round trip proves that the full width is kept.
  const orvTime time{0x8000000000000000U, 3600};
  begin->SetScalarTime(0, time);
  EXPECT_EQ(begin->GetScalarTime(0).seconds, time.seconds);
  EXPECT_EQ(begin->GetScalarTime(0).fraction, time.fraction);

  // Types the data cache does not keep are refused, reads and writes alike.
  for (const auto& refused : std::vector<std::function<void()>>{
           [&] { scalar->GetScalarUInt16(0); }, [&] { scalar->GetScalarUInt32(0); },
           [&] { scalar->GetScalarUInt64(0); }, [&] { scalar->GetScalarInt8(0); },
           [&] { scalar->SetScalarUInt16(0, 1); }, [&] { scalar->SetScalarUInt32(0, 1); },
           [&] { scalar->SetScalarUInt64(0, 1); }, [&] { scalar->SetScalarInt8(0, 1); }}) {
    const Failure failure = FailureOf(refused);
    // The factor has no value at this point, and a supported read would give BulkReadFailed.
    // NotImplemented therefore shows that the type is refused before the data is looked at.
    EXPECT_EQ(failure.code, Code(Status::NotImplemented));
    EXPECT_TRUE(EndsWith(failure.message, u"not implemented"));
  }
  // 2^32 cut to 32 bits is 0, so a silent cut would write to the one index the attribute really
  // has. The flag check that follows confirms that index 0 is still unset.
  EXPECT_EQ(FailureOf([&] { scalar->SetScalarInt32(uint64_t{1} << 32, 1); }).code,
            Code(Status::BulkWriteFailed))
      << "an index beyond 32 bits is not wrapped round to a small one";
  EXPECT_EQ(scalar->GetScalarFlag(0), 0);
}

// Covers what an attribute's bulk does not offer and how it counts references, both on itself and
// on its store.
TEST_F(BulkTest, RefusalsAndFaces) {
  const OpenStore store = OpenFile("faces.rwf", true);
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  // Taken before the bulk exists, as the figure the count must return to once the inner scope has
  // released it.
  const uint32_t storeCount = CountOf(store.store.Get());
  {
    tInterfacePtr<IBulk> bulk = AttribBulk(store, unit, u"factor");
    EXPECT_GT(CountOf(store.store.Get()), storeCount);
    const Failure units = FailureOf([&] { bulk->GetUnitString(); });
    EXPECT_EQ(units.code, Code(Status::NotImplemented));
    EXPECT_TRUE(EndsWith(units.message, u"units for attributes not supported"));
    EXPECT_EQ(FailureOf([&] { bulk->SetUnitString(u"V"); }).code, Code(Status::NotImplemented));
    const Failure property = FailureOf([&] { bulk->SetProperty(3, 1); });
    EXPECT_EQ(property.code, Code(Status::NotImplemented));
    EXPECT_TRUE(EndsWith(property.message, u"property not implemented"));

    // Starts as a non-null pointer, so that the null afterwards proves the failed query cleared
    // it.
    void* face = &face;
    // The accessor functions belong to the bulk of a local column; an attribute's bulk does not
    // have that face.
    EXPECT_EQ(bulk->QueryInterface(IBulkFct::kIid, &face), QueryResult::NoInterface);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(bulk->QueryInterface(IBulkConfig::kIid, &face), QueryResult::NoInterface);
    const uint32_t count = CountOf(bulk.Get());
    ASSERT_EQ(bulk->QueryInterface(IBulk::kIid, &face), QueryResult::Ok);
    EXPECT_EQ(face, static_cast<void*>(bulk.Get()));
    EXPECT_EQ(CountOf(bulk.Get()), count + 1);
    // The successful query added a reference that only a raw pointer holds, so it has to be given
    // back by hand. Otherwise the bulk would outlive the scope and keep its store, and the last
    // check would fail.
    bulk->Release();
  }
  EXPECT_EQ(CountOf(store.store.Get()), storeCount) << "the bulk gave its store back";
}

// The bulk and its scalar face are obtained before the deletion and stay usable as objects; each
// call then reports that the instance is gone.
TEST_F(BulkTest, GoneInstance) {
  const OpenStore store = OpenFile("gone.rwf", true);
  ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
  PutDoubles(store, sequence, u"values", {1.0});
  tInterfacePtr<IBulk> bulk = AttribBulk(store, sequence, u"values");
  auto scalar = Query<IBulkScalar>(bulk.Get());
  Delete(store, sequence);

  EXPECT_EQ(FailureOf([&] { bulk->Size64(); }).code, Code(Status::InstanceDeleted));
  // Reading everything reports BulkNoData, unlike the subset read and the other calls here, which
  // report InstanceDeleted. Callers cannot rely on a single code.
  const Failure all = FailureOf([&] { bulk->GetValues(); });
  EXPECT_EQ(all.code, Code(Status::BulkNoData));
  EXPECT_TRUE(EndsWith(all.message, u"Bulk: No data available"));
  EXPECT_EQ(FailureOf([&] { bulk->GetValuesSubset(0, 1); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { bulk->SetValues(Float64s({2.0}).Get()); }).code,
            Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarFlag(0); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { scalar->SetScalarFlag(0, 0); }).code, Code(Status::InstanceDeleted));
}

// Every change through the bulk, taking a value away included, is kept by a commit, undone by a
// rollback and refused on a read-only store.
TEST_F(BulkTest, ChangesAreCommittedUndoneAndRefusedReadOnly) {
  {
    // First session: creates the data and commits it. Offset gets a value and loses it again, so
    // that the file has to carry the removal and not just the values.
    const OpenStore store = OpenFile("life.rwf", true);
    ToInstDa* unit = store.NewInstDa(u"unit", u"u");
    ToInstDa* sequence = store.NewInstDa(u"double_sequence", u"s");
    PutDoubles(store, unit, u"factor", {2.0});
    PutDoubles(store, unit, u"offset", {3.0});
    AttribBulk(store, sequence, u"values")->SetValues(Float64s({1, 2, 3}).Get());
    Query<IBulkScalar>(AttribBulk(store, unit, u"offset").Get())->SetScalarFlag(0, 0);
    store.store->CommitTransaction();
  }
  {
    // Second session: sees the committed state, makes two changes and undoes them, which leaves
    // the file's contents as they were.
    const OpenStore store = OpenFile("life.rwf", false);
    ToInstDa* unit = Find(store, u"unit", u"u");
    ToInstDa* sequence = Find(store, u"double_sequence", u"s");
    EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{1, 2, 3}));
    auto offset = Query<IBulkScalar>(AttribBulk(store, unit, u"offset").Get());
    EXPECT_EQ(offset->GetScalarFlag(0), 0) << "the unset value stayed unset";

    auto factor = Query<IBulkScalar>(AttribBulk(store, unit, u"factor").Get());
    // The returned step names the point to go back to and has to be passed to the rollback.
    const uint32_t step = store.store->BeginTransaction();
    factor->SetScalarFlag(0, 0);
    // Would turn 1, 2, 3 into 1, 7, 3 if it were not undone.
    AttribBulk(store, sequence, u"values")->SetValuesSubset(1, Float64s({7}).Get());
    store.store->RollbackTransaction(step);
    // The face was obtained before the transaction, and it still sees the restored value without
    // being fetched again.
    EXPECT_EQ(factor->GetScalarFlag(0), kFlagValid);
    EXPECT_EQ(factor->GetScalarFloat64(0), 2.0);
    EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{1, 2, 3}));
  }

  // Third session, read-only. Nothing was committed in the second one, so the expected values are
  // those of the first.
  const OpenStore store = OpenFile("life.rwf", false, true);
  ToInstDa* unit = Find(store, u"unit", u"u");
  ToInstDa* sequence = Find(store, u"double_sequence", u"s");
  tInterfacePtr<IBulk> values = AttribBulk(store, sequence, u"values");
  auto factor = Query<IBulkScalar>(AttribBulk(store, unit, u"factor").Get());
  // One entry for each way of writing, including the removal through flag 0, because each must
  // refuse by itself.
  const std::vector<std::function<void()>> writes = {
      [&] { values->SetValues(Float64s({9}).Get()); },
      [&] { values->SetValuesSubset(0, Float64s({9}).Get()); },
      [&] { values->Initialize(2, Float64s({9}).Get()); },
      [&] { values->InitializeEx(4, 1, Float64s({9}).Get()); },
      [&] { factor->SetScalarFloat64(0, 9); },
      [&] { factor->SetScalarString(0, u"9"); },
      [&] { factor->SetScalarFlag(0, 0); },
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const Failure failure = FailureOf(writes[i]);
    EXPECT_EQ(failure.code, Code(Status::StoreReadOnly)) << i;
    EXPECT_TRUE(EndsWith(failure.message, u"store is readonly")) << i;
  }
  // Compared only after all the attempts, so this also catches a write that failed with the right
  // code but had already changed something.
  EXPECT_EQ(Doubles(store, sequence, u"values"), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(factor->GetScalarFlag(0), kFlagValid);
  EXPECT_EQ(factor->GetScalarFloat64(0), 2.0);
}

// With property 2 a write commits the store before it writes, so what was pending reaches the
// file.
TEST_F(BulkTest, PropertyTwoCommitsBeforeEachWrite) {
  const OpenStore store = OpenFile("commit.rwf", true);
  ToInstDa* unit = store.NewInstDa(u"unit", u"u");
  tInterfacePtr<IBulk> bulk = AttribBulk(store, unit, u"factor");
  // The value 1 switches the behaviour on and 0 switches it off again.
  bulk->SetProperty(2, 1);
  // The commit comes first, so the file now holds the unit but not the 4.0, which is itself
  // pending.
  Query<IBulkScalar>(bulk.Get())->SetScalarFloat64(0, 4.0);
  {
    // A second store on the same file sees only what has been committed, while the first one stays
    // open with its pending write.
    const OpenStore reader = OpenFile("commit.rwf", false);
    EXPECT_NE(Find(reader, u"unit", u"u"), nullptr) << "the instance was committed";
  }
  // With the property off the write of 5.0 commits nothing, so the 4.0 stays pending too and the
  // file still has no factor.
  bulk->SetProperty(2, 0);
  Query<IBulkScalar>(bulk.Get())->SetScalarFloat64(0, 5.0);
  const OpenStore reader = OpenFile("commit.rwf", false);
  ToInstDa* committed = Find(reader, u"unit", u"u");
  ASSERT_NE(committed, nullptr);
  EXPECT_EQ(Doubles(reader, committed, u"factor"), std::vector<double>{})
      << "a write of its own is committed only by the next one";
}

}  // namespace
}  // namespace hv::orv::test
