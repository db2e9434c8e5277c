// How a measurement hands out its matrix, and what each kind of matrix sees of channels that
// others change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MatrixFixture.hpp"
#include "orv/ValueType.hpp"

namespace hv::orv::test {
namespace {

constexpr uint16_t kNoChannels = 0;
constexpr uint16_t kSparse = 1;

// Without channels the kind is open: GetMatrix gives the compressible kind, and a typed request
// may ask for another. The first channel fixes the kind, and from then on GetMatrix reports it and
// a request for a different one is refused.
TEST_F(MatrixTest, MatrixTypeFollowsTheStoreManagerUnlessNoneIsFixed) {
  const OpenStore store = OpenFile("types.rwf", true);
  const tInterfacePtr<IInstance> empty = NewMeasurement(store, u"empty");
  const auto first = tInterfacePtr<IMatrix>::Adopt(empty->GetMatrix());
  const auto second = tInterfacePtr<IMatrix>::Adopt(empty->GetMatrix());
  // Both pointers are held during the comparison, so the second matrix cannot have reused the
  // address of the first.
  EXPECT_NE(first.Get(), second.Get()) << "a new matrix on every call";
  EXPECT_EQ(first->GetMatrixType(), kCompressibleVectors);
  // The matrices made above are of another kind, but they fix nothing as long as no channel
  // exists.
  EXPECT_EQ(TypedMatrix(*empty, kVectors)->GetMatrixType(), kVectors)
      << "a measurement without channels takes any kind";
  EXPECT_EQ(TypedMatrix(*empty, kSparse)->GetMatrixType(), kSparse);

  // The matrix and the channel wrapper are let go at once; the channel that stays in the store is
  // what fixes the kind.
  const tInterfacePtr<IInstance> vectors = NewMeasurement(store, u"vectors");
  (void)tInterfacePtr<IInstance>::Adopt(
      TypedMatrix(*vectors, kVectors)->CreateChannel(u"a", TypeCode(ValueType::Float64)));
  EXPECT_EQ(tInterfacePtr<IMatrix>::Adopt(vectors->GetMatrix())->GetMatrixType(), kVectors);
  EXPECT_EQ(TypedMatrix(*vectors, kVectors)->GetMatrixType(), kVectors);

  struct Case {
    IInstance* measurement;
    uint16_t type;
    std::u16string_view message;
  };
  const std::u16string_view different =
      u"cannot create matrix of different type than the currently exisiting";
  // The kind without channels is refused even though `vectors` has a channel, with its own message
  // instead of the one about different types. Unknown numbers are tried on the empty measurement,
  // where no existing kind could be the reason for the refusal.
  const Case cases[] = {
      {vectors.Get(), kSparse, different},
      {vectors.Get(), kCompressibleVectors, different},
      {vectors.Get(), kNoChannels, u"cannot create empty matrix"},
      {empty.Get(), 4, u"cannot create matrix of this matrix type"},
      {empty.Get(), 0xFFFF, u"cannot create matrix of this matrix type"},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.type);
    const Failure failure = FailureOf([&] { refused.measurement->GetTypedMatrix(refused.type); });
    EXPECT_EQ(failure.code, Code(Status::InvalidMatrixType));
    EXPECT_TRUE(EndsWith(failure.message, refused.message)) << Narrow(failure.message);
  }

  empty->DeleteInstance();
  EXPECT_EQ(FailureOf([&] { empty->GetMatrix(); }).code, Code(Status::InstanceDeleted));
  EXPECT_EQ(FailureOf([&] { empty->GetTypedMatrix(kVectors); }).code,
            Code(Status::InstanceDeleted));
  // The measurement is already deleted here, yet the message is about the type, which shows the
  // order of the two checks.
  EXPECT_TRUE(EndsWith(FailureOf([&] { empty->GetTypedMatrix(kNoChannels); }).message,
                       u"cannot create empty matrix"))
      << "the type is refused before the instance is looked at";
}

// This kind keeps no picture of its own: what one matrix creates, renames or deletes, the other
// finds changed on its next call. Lookups ignore case, so "LATE" finds "late".
TEST_F(MatrixTest, VectorMatrixSeesOtherMatricesAtOnce) {
  const OpenStore store = OpenFile("vectors.rwf", true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> seer = TypedMatrix(*measurement, kVectors);
  const tInterfacePtr<IMatrix> other = TypedMatrix(*measurement, kVectors);
  EXPECT_FALSE(seer->DoesChannelExist(u"late"));
  auto late =
      tInterfacePtr<IInstance>::Adopt(other->CreateChannel(u"late", TypeCode(ValueType::Int32)));
  // Equal pointers mean that both matrices hand out the same channel object, which `late` keeps
  // alive.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(seer->GetChannel(u"LATE")).Get(), late.Get());
  other->RenameChannel(late.Get(), u"later");
  EXPECT_FALSE(seer->DoesChannelExist(u"late"));
  other->DeleteChannel(late.Get());
  EXPECT_FALSE(seer->DoesChannelExist(u"later"));

  // The compressible kind accepts this same property, as a later test shows; this kind refuses it.
  const Failure property = FailureOf([&] { seer->SetProperty(8, 1); });
  EXPECT_EQ(property.code, Code(Status::NotImplemented));
}

// This kind works on a map of names that is filled once. Afterwards a matrix follows its own
// changes but not those made through another matrix, in contrast to the vector kind.
TEST_F(MatrixTest, CompressibleVectorMatrixReadsTheStoreOnce) {
  const OpenStore store = OpenFile("map.rwf", true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> early = TypedMatrix(*measurement, kCompressibleVectors);
  // Made through `early` itself, so it is in that matrix's map.
  auto before =
      tInterfacePtr<IInstance>::Adopt(early->CreateChannel(u"before", TypeCode(ValueType::Int16)));
  const tInterfacePtr<IMatrix> other = TypedMatrix(*measurement, kCompressibleVectors);
  auto late =
      tInterfacePtr<IInstance>::Adopt(other->CreateChannel(u"late", TypeCode(ValueType::Int16)));

  // The channel exists in the store, but `early` had its map before the channel was made.
  EXPECT_EQ(FailureOf([&] { early->GetChannel(u"late"); }).code, Code(Status::NoData));
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(
                TypedMatrix(*measurement, kCompressibleVectors)->GetChannel(u"late"))
                .Get(),
            late.Get())
      << "a new matrix reads the store afresh";

  other->DeleteChannel(before.Get());
  // The lookup still succeeds from the old map; the deletion shows only when the returned object
  // is used.
  auto stale = tInterfacePtr<IInstance>::Adopt(early->GetChannel(u"before"));
  EXPECT_EQ(FailureOf([&] { Text(*stale, u"name"); }).code, Code(Status::InstanceDeleted))
      << "a channel deleted elsewhere stays mapped, and its wrapper knows it is gone";
}

// Property 8 switches duplicates on and off. While it is on, channels may share a name, but the
// map keeps one entry per name, so a lookup reaches just one of them.
TEST_F(MatrixTest, CompressibleVectorMatrixMayHoldDuplicateNames) {
  const OpenStore store = OpenFile("duplicates.rwf", true);
  const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, kCompressibleVectors);
  // Another property number is refused, so not every value is accepted by this kind either.
  const Failure bit = FailureOf([&] { matrix->SetProperty(1, 1); });
  EXPECT_EQ(bit.code, Code(Status::NotImplemented));
  EXPECT_TRUE(EndsWith(bit.message, u"property not implemented"));

  auto first =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"A", TypeCode(ValueType::Int16)));
  auto other =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"b", TypeCode(ValueType::Int16)));
  matrix->SetProperty(8, 1);
  auto second =
      tInterfacePtr<IInstance>::Adopt(matrix->CreateChannel(u"a", TypeCode(ValueType::Int16)));
  EXPECT_NE(second.Get(), first.Get());
  // All three channels stand in the relation, including the second "a" that no lookup by name
  // reaches.
  EXPECT_EQ(Related(store, *measurement, u"measurement_quantities"), 3);
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"a")).Get(), first.Get())
      << "the first channel of a name keeps it";

  // Renaming onto a taken name is allowed while the property is on. The old entry "b" goes, and
  // the entry for "a" still leads to the first channel.
  matrix->RenameChannel(other.Get(), u"A");
  EXPECT_EQ(Text(*other, u"name"), u"A");
  EXPECT_FALSE(matrix->DoesChannelExist(u"b"));
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"a")).Get(), first.Get());

  matrix->SetProperty(8, 0);
  // Switching the property off does not disturb the duplicates already made; it refuses new ones
  // again.
  EXPECT_EQ(FailureOf([&] { matrix->CreateChannel(u"a", TypeCode(ValueType::Int16)); }).code,
            Code(Status::InvalidChannelName));

  // Two stored quantities of one name, read fresh: the first in the relation wins.
  store.store->CommitTransaction();
  // The property was set on the other matrix, yet this one reads the stored duplicates without an
  // error. By now all three quantities are called "A" or "a".
  const tInterfacePtr<IMatrix> fresh = TypedMatrix(*measurement, kCompressibleVectors);
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(fresh->GetChannel(u"A")).Get(), first.Get());
  fresh->DeleteChannel(first.Get());
  EXPECT_FALSE(fresh->DoesChannelExist(u"a")) << "the others of the name were never mapped";
  // Two channels remain in the store with their submatrices, although this matrix finds neither by
  // name.
  EXPECT_EQ(Related(store, *measurement, u"submatrices"), 2);
}

// A rename that the store refuses leaves the channel where the matrix finds it.
TEST_F(MatrixTest, RefusedRenameKeepsTheChannelsName) {
  {
    // The scope closes this store before the same file is opened again, and the commit at its end
    // is what makes the channel present there.
    const OpenStore store = OpenFile("rename.rwf", true);
    const tInterfacePtr<IInstance> measurement = NewMeasurement(store);
    tInterfacePtr<IInstance>::Adopt(TypedMatrix(*measurement, kCompressibleVectors)
                                        ->CreateChannel(u"old", TypeCode(ValueType::Int16)));
    store.store->CommitTransaction();
  }
  // Opened so that writes are refused, which makes the rename fail in the store and not in the
  // matrix's own name checks.
  const OpenStore store = OpenFile("rename.rwf", false, true);
  const tInterfacePtr<IInstance> measurement = store.Wrap(Find(store, u"measurement", u"m"));
  const tInterfacePtr<IMatrix> matrix = TypedMatrix(*measurement, kCompressibleVectors);
  auto channel = tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"old"));
  EXPECT_EQ(FailureOf([&] { matrix->RenameChannel(channel.Get(), u"new"); }).code,
            Code(Status::StoreReadOnly));
  // The map must change only when the store has taken the new name; otherwise the channel would be
  // lost under both names.
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(matrix->GetChannel(u"old")).Get(), channel.Get());
  EXPECT_FALSE(matrix->DoesChannelExist(u"new"));
}

}  // namespace
}  // namespace hv::orv::test
