// The local-column bulk on real RWF stores: values and flags whole, in ranges and one by one, in
// every retrieval type, and what it does when the value sequence is missing or goes.
#include "measurement/BulkLocalColumn.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "measurement/BulkFixture.hpp"
#include "orv/Query.hpp"
#include "store/EnvironmentVersion.hpp"
#include "vrk/iVrk.hpp"

namespace hv::orv::test {
namespace {

class BulkLocalColumnTest : public BulkTest {
 protected:
  /// A bulk over `column` as a vector matrix (`explicitFlags`) or an instance hands it out.
  static tInterfacePtr<IBulk> ColumnBulk(const OpenStore& store, ToInstDa* column,
                                         bool explicitFlags = true) {
    const std::scoped_lock lock(store.Store().GetLock());
    // The pointer has to be a named local: `wrapper` is a plain reference into the object it
    // holds, and that object must live until the creation function has returned.
    const tInterfacePtr<IInstance> face = store.Wrap(column);
    CInstance& wrapper = *CInstance::From(face.Get());
    return tInterfacePtr<IBulk>::Adopt(explicitFlags
                                           ? CreateExplicitBulkLocalColumn(store.Store(), wrapper)
                                           : CreateBulkLocalColumn(store.Store(), wrapper));
  }

  // The lengths are not compared here, so callers pass one flag for each value.
  static tInterfacePtr<IContainer> WithFlags(const std::vector<double>& values,
                                             const std::vector<uint16_t>& flags) {
    tInterfacePtr<IContainer> container = Float64s(values);
    container->SetArrayFlag(flags.data(), static_cast<uint32_t>(flags.size()));
    return container;
  }

  static std::vector<uint16_t> FlagsIn(IContainer& container) {
    // Reads as many flags as the container has values, so the container must hold a flag array of
    // that length.
    const uint16_t* first = container.GetArrayFlag();
    return {first, first + container.Size()};
  }

  /// A container's numbers in its own element type, as Float64: read from its block, since
  /// the container hands out no array of some of the types.
  static std::vector<double> NumbersIn(IContainer& container) {
    const ValueArray& array = static_cast<CContainer&>(container).GetValueArray();
    // A generic lambda, instantiated for each element type; the vector's range constructor
    // converts every element to double. Int64 and UInt64 values beyond 2^53 could lose digits, so
    // comparisons should use smaller numbers.
    const auto of = [&](const auto* first) {
      return std::vector<double>(first, first + array.GetCount());
    };
    switch (static_cast<ValueType>(array.GetType())) {
      case ValueType::Int8:
        return of(array.Elements<int8_t>());
      case ValueType::Int16:
        return of(array.Elements<int16_t>());
      case ValueType::Int32:
        return of(array.Elements<int32_t>());
      case ValueType::Int64:
        return of(array.Elements<int64_t>());
      case ValueType::UInt8:
        return of(array.Elements<uint8_t>());
      case ValueType::UInt16:
        return of(array.Elements<uint16_t>());
      case ValueType::UInt32:
        return of(array.Elements<uint32_t>());
      case ValueType::UInt64:
        return of(array.Elements<uint64_t>());
      case ValueType::Float32:
        return of(array.Elements<float>());
      // Float64 ends up here, and so would a type without a case of its own, whose block would
      // then be read as doubles. Texts must therefore go through TextsIn.
      default:
        return of(array.Elements<double>());
    }
  }

  // Gives the column's value sequence, or null as long as the column has none. The pointer is
  // borrowed from the store.
  static ToInstDa* ValueInstance(const OpenStore& store, ToInstDa* column) {
    const std::scoped_lock lock(store.Store().GetLock());
    return store.Store().GetPluginStore()->GetValueInstance(column, 0);
  }

  // Packs a client version into 32 bits: the build takes the low 14 bits, update and minor 4 bits
  // each, and major the rest. Nothing is masked, so minor and update must stay below 16 and the
  // build below 16384. Version(1, 7, 0, 0) gives 4194304 + 1835008 = 6029312, and Version(0, 0, 1,
  // 0) gives 16384.
  static uint32_t Version(uint32_t major, uint32_t minor, uint32_t update, uint32_t build) {
    return (major << 22) | (minor << 18) | (update << 14) | build;
  }
};

TEST_F(BulkLocalColumnTest, ValuesAndFlagsSurviveCommitAndReopen) {
  // 1e300 does not fit into a Float32, so it would expose a sequence made with the narrower type.
  // The flag 7, neither 0 nor 15, shows that flags are kept as numbers and not reduced to valid or
  // invalid.
  const std::vector<double> values = {1.5, -2.0, 3.25, 0.0, 1e300};
  const std::vector<uint16_t> flags = {15, 0, 15, 7, 15};
  {
    // The store lives in this block so that it is closed before the file is opened again; what is
    // read afterwards comes from the commit.
    const OpenStore store = OpenFile("column.rwf", true);
    tInterfacePtr<IBulk> bulk = ColumnBulk(store, store.NewInstDa(u"local_column", u"lc"));
    bulk->SetValues(WithFlags(values, flags).Get());
    EXPECT_EQ(bulk->Size64(), 5U);
    EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::Float64)) << "sequence made for the type";
    store.store->CommitTransaction();
  }
  const OpenStore reopened = OpenFile("column.rwf", false);
  tInterfacePtr<IBulk> bulk = ColumnBulk(reopened, Find(reopened, u"local_column", u"lc"));
  auto whole = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(DoublesIn(*whole), values);
  EXPECT_EQ(FlagsIn(*whole), flags);

  // Start 1 and count 3 cover the indexes 1 to 3, that is -2.0, 3.25 and 0.0 with the flags 0, 15
  // and 7. A count of 0, as in the next read, means up to the end: from 3 it gives 0.0 and 1e300.
  auto range = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(1, 3));
  EXPECT_EQ(DoublesIn(*range), std::vector<double>(values.begin() + 1, values.begin() + 4));
  EXPECT_EQ(FlagsIn(*range), std::vector<uint16_t>(flags.begin() + 1, flags.begin() + 4));
  auto tail = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(3, 0));
  EXPECT_EQ(DoublesIn(*tail), std::vector<double>(values.begin() + 3, values.end()));

  auto scalar = Query<IBulkScalar>(bulk.Get());
  EXPECT_EQ(scalar->GetScalarFloat64(2), 3.25);
  EXPECT_EQ(scalar->GetScalarFlag(1), 0);
  EXPECT_EQ(scalar->GetScalarFlag(3), 7);
}

TEST_F(BulkLocalColumnTest, EveryRetrievalTypeAndScalarTypeConverts) {
  const OpenStore store = Open();
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, store.NewInstDa(u"local_column"));
  auto shorts = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  // The three numbers fit into each type of the table below, from Int8 with its limit of 127 to
  // the unsigned types, so every conversion must succeed.
  const std::vector<int16_t> stored = {3, 0, 100};
  shorts->SetArrayInt16(stored.data(), 3);
  bulk->SetValues(shorts.Get());
  ASSERT_EQ(bulk->GetType(), TypeCode(ValueType::Int16));

  const ValueType types[] = {ValueType::Int8,    ValueType::Int16,  ValueType::Int32,
                             ValueType::Int64,   ValueType::UInt8,  ValueType::UInt16,
                             ValueType::UInt32,  ValueType::UInt64, ValueType::Float32,
                             ValueType::Float64, ValueType::String};
  for (const ValueType type : types) {
    SCOPED_TRACE(TypeCode(type));
    bulk->SetRetrievalType(TypeCode(type));
    auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
    EXPECT_EQ(read->GetType(), TypeCode(type));
    // NumbersIn has no case for texts, hence the separate comparison.
    if (type == ValueType::String) {
      EXPECT_EQ(TextsIn(*read), (std::vector<std::u16string>{u"3", u"0", u"100"}));
    } else {
      EXPECT_EQ(NumbersIn(*read), (std::vector<double>{3, 0, 100}));
    }
    auto one = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(2, 1));
    EXPECT_EQ(one->GetType(), TypeCode(type));
    EXPECT_EQ(one->Size(), 1U);
  }

  auto scalar = Query<IBulkScalar>(bulk.Get());
  EXPECT_EQ(scalar->GetScalarInt16(0), 3);
  EXPECT_EQ(scalar->GetScalarUInt8(0), 3);
  EXPECT_EQ(scalar->GetScalarInt32(2), 100);
  EXPECT_EQ(scalar->GetScalarInt64(0), 3);
  EXPECT_EQ(scalar->GetScalarFloat32(2), 100.0F);
  EXPECT_EQ(scalar->GetScalarString(2), u"100");
  // Each scalar write comes in another type and is converted to the stored Int16: 17.0 becomes 17,
  // the text "-9" becomes -9, and 1000 fits as it is.
  scalar->SetScalarFloat64(1, 17.0);
  scalar->SetScalarString(0, u"-9");
  scalar->SetScalarInt32(2, 1000);
  // The loop above left String as the retrieval type, so it is set back before numbers are read.
  bulk->SetRetrievalType(TypeCode(ValueType::Int16));
  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(DoublesIn(*read), (std::vector<double>{-9, 17, 1000}));

  // A value the retrieval type cannot hold is refused, and the channel keeps its values.
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarUInt8(0); }).code, Code(Status::BulkReadFailed));
  // With -9 and 1000 in the channel, a whole read as UInt8 has to fail. Int16 is set again
  // afterwards so that later reads are not affected.
  bulk->SetRetrievalType(TypeCode(ValueType::UInt8));
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, Code(Status::BulkReadFailed));
  bulk->SetRetrievalType(TypeCode(ValueType::Int16));
  // The first write in the lambda succeeds and puts 0 at index 0; the second fails because 1e9 is
  // far above the Int16 limit of 32767. The 0 read afterwards shows that the refused write left
  // the value as it was.
  EXPECT_EQ(FailureOf([&] {
              scalar->SetScalarInt16(0, 0);
              scalar->SetScalarFloat64(0, 1e9);
            }).code,
            Code(Status::BulkWriteFailed));
  EXPECT_EQ(scalar->GetScalarInt16(0), 0);
  // UInt16 and Int8 are accepted as retrieval types above, yet the scalar read of the one and the
  // scalar write of the other are not implemented.
  for (const auto& refused : {std::function<void()>([&] { scalar->GetScalarUInt16(0); }),
                              std::function<void()>([&] { scalar->SetScalarInt8(0, 1); })}) {
    EXPECT_EQ(FailureOf(refused).code, Code(Status::NotImplemented));
  }
}

TEST_F(BulkLocalColumnTest, FlagsPassOnlyWhereTheyAreKeptOrEnabled) {
  const OpenStore store = Open();
  ToInstDa* column = store.NewInstDa(u"local_column");
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, column);
  // Ten values are written without flags, so a flag read has nothing stored to return and reports
  // valid.
  bulk->SetValues(Float64s({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}).Get());
  auto scalar = Query<IBulkScalar>(bulk.Get());
  EXPECT_EQ(scalar->GetScalarFlag(3), kFlagValid) << "no flags stored yet";
  // Six values with flags go into the ten existing ones, which leaves the values 6 to 9 without a
  // written flag.
  bulk->SetValuesSubset(0, WithFlags({0, 1, 2, 3, 4, 5}, {15, 15, 15, 15, 1, 2}).Get());
  EXPECT_EQ(bulk->Size64(), 10U) << "a range keeps the length";

  // The range crosses the end of the written flags: the indexes 4 and 5 give the stored 1 and 2,
  // while 6 and 7 are filled up with 15. The next read lies wholly behind the written flags and
  // gets 15 throughout.
  auto middle = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(4, 4));
  EXPECT_EQ(DoublesIn(*middle), (std::vector<double>{4, 5, 6, 7}));
  EXPECT_EQ(FlagsIn(*middle), (std::vector<uint16_t>{1, 2, 15, 15}));
  auto end = tInterfacePtr<IContainer>::Adopt(bulk->GetValuesSubset(8, 2));
  EXPECT_EQ(FlagsIn(*end), (std::vector<uint16_t>{15, 15}));

  // A whole write cuts values and flags to its own length.
  bulk->SetValues(WithFlags({7, 8, 9, 10, 11}, {15, 0, 15, 0, 15}).Get());
  EXPECT_EQ(bulk->Size64(), 5U);
  EXPECT_EQ(Query<IBulkFct>(bulk.Get()) != nullptr, true);
  // Changes one flag in place: the last of the five goes from 15 to 3, and the others stay.
  scalar->SetScalarFlag(4, 3);
  auto whole = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(FlagsIn(*whole), (std::vector<uint16_t>{15, 0, 15, 0, 3}));
}

// A bulk made as an instance makes it passes container flags depending on the client version the
// store was opened with. Build 17 of version 0.0.0 gets them; 0.0.1 and 1.7.0 do not.
TEST_F(BulkLocalColumnTest, InstanceBulkPassesFlagsOnlyForTheEarliestClient) {
  const struct {
    uint32_t version;
    bool passesFlags;
  } cases[] = {
      {Version(1, 7, 0, 0), false}, {Version(0, 0, 0, 17), true}, {Version(0, 0, 1, 0), false}};
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Each case opens a file of its own (client1.rwf, client2.rwf, client3.rwf), since the version
    // is given at opening and stored flags must not carry over.
    const OpenStore store =
        OpenFile("client" + std::to_string(++file) + ".rwf", true, false, 1, c.version);
    ToInstDa* column = store.NewInstDa(u"local_column");
    // The bulk with explicit flags stores the starting flags 0 and 15 whatever the version is, and
    // later shows what really reached the sequence.
    tInterfacePtr<IBulk> explicitBulk = ColumnBulk(store, column);
    explicitBulk->SetValues(WithFlags({1, 2}, {0, 15}).Get());
    tInterfacePtr<IBulk> bulk = ColumnBulk(store, column, false);
    auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
    // Without passing, the stored 0 is reported as valid in the container, although the scalar
    // read on the same bulk still gives 0.
    EXPECT_EQ(FlagsIn(*read)[0], c.passesFlags ? 0 : kFlagValid);
    EXPECT_EQ(Query<IBulkScalar>(bulk.Get())->GetScalarFlag(0), 0) << "scalar flags always";
    // The same rule holds for writing: the flags 15 and 1 replace the stored ones when they are
    // passed. Otherwise they are dropped without an error and 0 and 15 remain.
    bulk->SetValues(WithFlags({1, 2}, {15, 1}).Get());
    auto after = tInterfacePtr<IContainer>::Adopt(explicitBulk->GetValues());
    EXPECT_EQ(FlagsIn(*after),
              c.passesFlags ? (std::vector<uint16_t>{15, 1}) : (std::vector<uint16_t>{0, 15}));
  }
}

TEST_F(BulkLocalColumnTest, ColumnWithoutSequenceReadsNothingUntilTheFirstWrite) {
  const OpenStore store = Open();
  ToInstDa* column = store.NewInstDa(u"local_column");
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, column);
  auto scalar = Query<IBulkScalar>(bulk.Get());
  EXPECT_EQ(bulk->Size64(), 0U);
  // Without a sequence there is no element type to report, and the type is 0.
  EXPECT_EQ(bulk->GetType(), 0U);
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, Code(Status::BulkNoData));
  EXPECT_EQ(FailureOf([&] { scalar->GetScalarFloat64(0); }).code, Code(Status::BulkNoData));
  // The expected text is searched anywhere in the message, not just at its end as in the other
  // message checks.
  const Failure scalarWrite = FailureOf([&] { scalar->SetScalarFloat64(0, 1); });
  EXPECT_EQ(scalarWrite.code, Code(Status::BulkWriteFailed));
  EXPECT_NE(scalarWrite.message.find(u"Bulk: set scalar failed"), std::u16string::npos);
  EXPECT_EQ(ValueInstance(store, column), nullptr) << "a scalar write creates no sequence";

  auto texts = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  const std::u16string written[] = {u"a", u"b"};
  texts->SetArrayString(written, 2);
  // A whole write, unlike the scalar write above, makes the sequence and takes its type from the
  // container, here String. The bulk existed before the sequence and picks it up without being
  // made again.
  bulk->SetValues(texts.Get());
  EXPECT_EQ(bulk->GetType(), TypeCode(ValueType::String));
  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(TextsIn(*read), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(BulkLocalColumnTest, BadRequestsGetTheirStatusAndChangeNothing) {
  const OpenStore store = Open();
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, store.NewInstDa(u"local_column"));
  bulk->SetValues(Float64s({1, 2, 3}).Get());
  // 2^31 is 2147483648, one more than the largest signed 32-bit number.
  const uint64_t tooMany = uint64_t{1} << 31;
  // The cases run in order on one bulk with three values, so a case that changed something would
  // disturb those after it. Start 5 already lies behind the end and counts as too large, whereas
  // 2+4 starts inside and fails as a read because it would end at 6. In the InitializeEx case the
  // start 3 exceeds the requested length 2.
  const struct {
    const char* what;
    std::function<void()> call;
    Status code;
  } cases[] = {
      {"count beyond 32 bits", [&] { bulk->GetValuesSubset(0, tooMany); }, Status::BulkTooLarge},
      {"start past the end", [&] { bulk->GetValuesSubset(5, 0); }, Status::BulkTooLarge},
      {"range past the end", [&] { bulk->GetValuesSubset(2, 4); }, Status::BulkReadFailed},
      {"enumeration", [&] { bulk->SetRetrievalType(TypeCode(ValueType::Enum)); },
       Status::TypeNotAllowed},
      {"instance", [&] { bulk->SetRetrievalType(TypeCode(ValueType::Instance)); },
       Status::TypeNotAllowed},
      {"unknown type", [&] { bulk->SetRetrievalType(99); }, Status::IllegalConversion},
      {"property", [&] { bulk->SetProperty(3, 1); }, Status::NotImplemented},
      {"empty container",
       [&] { bulk->SetValues(tInterfacePtr<IContainer>::Adopt(CreateContainer()).Get()); },
       Status::NoData},
      {"initialise from beyond the length", [&] { bulk->InitializeEx(2, 3, Float64s({0}).Get()); },
       Status::InvalidArgument},
      {"instances",
       [&] {
         auto instances = tInterfacePtr<IContainer>::Adopt(CreateContainer());
         // A further column serves as the element. `column` keeps its wrapper alive while the raw
         // pointer `face` is handed over as an array of one.
         const tInterfacePtr<IInstance> column = store.Wrap(store.NewInstDa(u"local_column"));
         IInstance* face = column.Get();
         // A failing ASSERT leaves just this lambda, not the test; the status check in the loop
         // would then report the case as well.
         ASSERT_TRUE(static_cast<CContainer&>(*instances).GetValueArray().SetInstances(1, &face));
         bulk->SetValues(instances.Get());
       },
       Status::IllegalConversion},
      {"text into numbers",
       [&] {
         auto text = tInterfacePtr<IContainer>::Adopt(CreateContainer());
         // "x" cannot be read as a number, so the conversion to the stored Float64 has to fail.
         const std::u16string word = u"x";
         text->SetArrayString(&word, 1);
         bulk->SetValuesSubset(0, text.Get());
       },
       Status::BulkWriteFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf(c.call).code, Code(c.code)) << c.what;
  }
  // A single read after all cases checks that neither the retrieval type nor the values were
  // touched by any of them.
  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(read->GetType(), TypeCode(ValueType::Float64)) << "the retrieval type stays";
  EXPECT_EQ(DoublesIn(*read), (std::vector<double>{1, 2, 3}));
}

TEST_F(BulkLocalColumnTest, InitializeFillsTheSequence) {
  const OpenStore store = Open();
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, store.NewInstDa(u"local_column"));
  // Initialize also works on a column that has no sequence yet: it makes one with four copies of
  // 2.5.
  bulk->Initialize(4, Float64s({2.5}).Get());
  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(DoublesIn(*read), (std::vector<double>(4, 2.5)));
  // The arguments are the new length and the first index to fill. The values 0 and 1 stay at 2.5,
  // the indexes 2 to 5 become -1, and the sequence grows from four to six.
  bulk->InitializeEx(6, 2, Float64s({-1}).Get());
  read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(DoublesIn(*read), (std::vector<double>{2.5, 2.5, -1, -1, -1, -1}));
}

TEST_F(BulkLocalColumnTest, ReadOnlyStoreRefusesEveryWrite) {
  {
    const OpenStore store = OpenFile("readonly.rwf", true);
    ColumnBulk(store, store.NewInstDa(u"local_column", u"lc"))->SetValues(Float64s({1}).Get());
    store.store->CommitTransaction();
  }
  const OpenStore store = OpenFile("readonly.rwf", false, true);
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, Find(store, u"local_column", u"lc"));
  auto scalar = Query<IBulkScalar>(bulk.Get());
  // Covers container, scalar and flag writes, initialisation and the unit, so that each way to
  // change the column is met by the same status.
  const std::function<void()> writes[] = {
      [&] { bulk->SetValues(Float64s({2}).Get()); },
      [&] { bulk->SetValuesSubset(0, Float64s({2}).Get()); },
      [&] { bulk->Initialize(3, Float64s({2}).Get()); },
      [&] { scalar->SetScalarFloat64(0, 2); },
      [&] { scalar->SetScalarFlag(0, 0); },
      [&] { bulk->SetUnitString(u"s"); },
  };
  for (const auto& write : writes) EXPECT_EQ(FailureOf(write).code, Code(Status::StoreReadOnly));
  EXPECT_EQ(scalar->GetScalarFloat64(0), 1.0);
}

// The bulk holds the sequence's wrapper, not its data-cache object: once the sequence or the
// column goes through another handle, every operation gives a status.
TEST_F(BulkLocalColumnTest, DeletedSequenceOrColumnGivesAStatus) {
  const OpenStore store = Open();
  ToInstDa* column = store.NewInstDa(u"local_column");
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, column);
  bulk->SetValues(Float64s({1, 2, 3}).Get());
  // Obtained while the sequence still exists, so the scalar calls below go through the same bulk
  // that wrote the values.
  auto scalar = Query<IBulkScalar>(bulk.Get());
  // A whole read turns every failure to find its length into "no data".
  const struct {
    const char* what;
    std::function<void()> call;
    Status code;
  } operations[] = {
      {"whole read", [&] { bulk->GetValues(); }, Status::BulkNoData},
      {"range read", [&] { bulk->GetValuesSubset(0, 1); }, Status::InstanceDeleted},
      {"write", [&] { bulk->SetValues(Float64s({4}).Get()); }, Status::InstanceDeleted},
      {"scalar read", [&] { scalar->GetScalarFloat64(0); }, Status::InstanceDeleted},
      {"flag write", [&] { scalar->SetScalarFlag(0, 0); }, Status::InstanceDeleted},
  };
  // The sequence goes first because ValueInstance needs the column to find it. The column is still
  // there during the loop, and even a whole write then fails instead of making a new sequence.
  Delete(store, ValueInstance(store, column));
  for (const auto& operation : operations) {
    EXPECT_EQ(FailureOf(operation.call).code, Code(operation.code)) << operation.what;
  }
  // With the column gone too, asking for the size is refused rather than answered with 0, which is
  // the answer for an existing column without a sequence.
  Delete(store, column);
  EXPECT_EQ(FailureOf([&] { bulk->Size64(); }).code, Code(Status::InstanceDeleted));
}

TEST_F(BulkLocalColumnTest, CommitPropertyCommitsTheSequenceAtOnce) {
  {
    const OpenStore store = OpenFile("property.rwf", true);
    tInterfacePtr<IBulk> bulk = ColumnBulk(store, store.NewInstDa(u"local_column", u"lc"));
    bulk->SetValues(Float64s({1, 2}).Get());
    // Brings the column and its first two values into the file, so that the property below has
    // just the second write left to commit.
    store.store->CommitTransaction();
    bulk->SetValues(Float64s({3, 4, 5}).Get());
    // No CommitTransaction follows the second write. Setting property 2 to 1 is what commits it;
    // otherwise the reopened file would not give 3, 4 and 5.
    bulk->SetProperty(2, 1);
  }
  const OpenStore reopened = OpenFile("property.rwf", false);
  tInterfacePtr<IBulk> bulk = ColumnBulk(reopened, Find(reopened, u"local_column", u"lc"));
  auto read = tInterfacePtr<IContainer>::Adopt(bulk->GetValues());
  EXPECT_EQ(DoublesIn(*read), (std::vector<double>{3, 4, 5}));
}

// A sequence made inside a transaction that is rolled back goes with it; the bulk that made it
// then reports that, and reading again after the rollback touches nothing freed.
TEST_F(BulkLocalColumnTest, RolledBackSequenceGivesAStatus) {
  const OpenStore store = OpenFile("rollback.rwf", true);
  ToInstDa* column = store.NewInstDa(u"local_column");
  // The column is committed before the transaction begins, so the rollback takes away the sequence
  // but leaves the column.
  store.store->CommitTransaction();
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, column);
  const uint32_t step = store.store->BeginTransaction();
  bulk->SetValues(WithFlags({1, 2, 3}, {15, 0, 15}).Get());
  store.store->RollbackTransaction(step);
  EXPECT_EQ(ValueInstance(store, column), nullptr);
  // The bulk still holds the sequence that was rolled back. A new whole write is refused as well,
  // although on a column that never had a sequence it would make one.
  EXPECT_EQ(FailureOf([&] { bulk->GetValuesSubset(0, 1); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { bulk->SetValues(Float64s({4}).Get()); }).code,
            Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { bulk->GetValues(); }).code, Code(Status::BulkNoData));
}

TEST_F(BulkLocalColumnTest, UnitIsTheMeasurementQuantitys) {
  const OpenStore store = Open();
  ToInstDa* column = store.NewInstDa(u"local_column");
  // Links the column to the channel "speed", whose unit the bulk reads and writes; the link has to
  // exist before the unit is set.
  Refer(store, store.NewInstDa(u"channel", u"speed"), u"local_columns", column);
  tInterfacePtr<IBulk> bulk = ColumnBulk(store, column);
  bulk->SetUnitString(u"m/s");
  EXPECT_EQ(bulk->GetUnitString(), u"m/s");
  // A second, newly made bulk reads the same unit, so it cannot have been kept in the first bulk
  // alone.
  EXPECT_EQ(ColumnBulk(store, column)->GetUnitString(), u"m/s") << "kept by the quantity";
}

}  // namespace
}  // namespace hv::orv::test
