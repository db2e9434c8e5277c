/*
 * Calls the exported C functions the way a client does and checks what the boundary turns null
 * arguments, thrown exceptions and unsupported handles into. Fake objects stand behind some of the
 * handles: a call that passes the boundary lands in FakeList or FakeAuthentication, which records
 * it, and FakeList can also throw on demand. A call that is refused leaves the fake untouched, so
 * a call count of 0 or an empty record proves that the refusal came first. The array, time and
 * cardinality tests use the library's own containers and a real store instead. A negative status
 * word stops the next call too, so the tests set it back to 0 between steps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/ApiFixture.hpp"
#include "orv/IAuthentication.hpp"
#include "orv/IStoreList.hpp"
#include "orv/IUndo.hpp"
#include "orv/InterfacePtr.hpp"
#include "orv/orv.h"
#include "tfx/Exception.hpp"
#include "tfx/ThrowError.hpp"
#include "values/tObject.hpp"

namespace hv::orv::test {
namespace {

using Failure = std::function<void()>;

// A store list that also has an undo face: it counts the operations that reach it and fails as
// the test tells it to.
class FakeList final : public tObject<IStoreList, IUndo> {
 public:
  // Adopt takes over the reference the new object starts with instead of adding one, so the tests
  // below can expect a count of exactly 1 while the test holds the list.
  static tInterfacePtr<FakeList> Create() { return tInterfacePtr<FakeList>::Adopt(new FakeList); }

  // Run by Reached on every operation; an empty function means that the operation succeeds.
  Failure failure;
  int calls = 0;

  uint32_t Size() override { return Reached(7); }
  IStore* GetNext() override { return Reached<IStore*>(nullptr); }
  IStore* GetAt(uint32_t /*index*/) override { return Reached<IStore*>(nullptr); }
  void Rewind() override { Reached(0); }

  void Initialize(uint32_t /*first*/, uint32_t /*second*/) override { Reached(0); }
  void Deinitialize() override { Reached(0); }
  uint32_t Begin() override { return Reached(5); }
  void Pause() override { Reached(0); }
  void Continue() override { Reached(0); }
  void Rollback() override { Reached(0); }
  void RollbackTo(uint32_t /*step*/) override { Reached(0); }
  void Clear() override { Reached(0); }
  uint32_t GetCount() override { return Reached(0); }
  uint32_t GetState() override { return Reached(0); }

  // The cast to IStoreList comes first so that the handle carries the address of that face. With
  // two interface bases, the address of the FakeList itself need not be the same.
  orvStoreList Handle() { return reinterpret_cast<orvStoreList>(static_cast<IStoreList*>(this)); }

 private:
  FakeList() = default;

  // Counts before it runs the failure, so an operation that throws still counts as reached. The
  // result comes back only when nothing was thrown; Size gives 7 and Begin gives 5 so that a real
  // result differs from the 0 of a refused call.
  template <class T = uint32_t>
  T Reached(T result) {
    ++calls;
    if (failure) failure();
    return result;
  }
};

class FakeAuthentication final : public tObject<IAuthentication> {
 public:
  static tInterfacePtr<FakeAuthentication> Create() {
    return tInterfacePtr<FakeAuthentication>::Adopt(new FakeAuthentication);
  }

  // Stays empty until a call arrives, which is how the null-text test tells a refusal from a call
  // made with empty texts.
  std::vector<std::u16string> received;

  void SetUsernameAndPassword(std::u16string_view userName, std::u16string_view password) override {
    // The views are copied into strings, so the record does not depend on how long the caller's
    // texts live.
    received = {std::u16string(userName), std::u16string(password)};
  }

  orvAuthentication Handle() {
    return reinterpret_cast<orvAuthentication>(static_cast<IAuthentication*>(this));
  }

 private:
  FakeAuthentication() = default;
};

// Builds the failure without throwing: the exception is raised when Reached runs the returned
// function, inside the exported call, not while a table of cases is set up.
Failure Throws(Status code) {
  return [code] { ThrowError(u"refused", code); };
}

// A word below 0 stops the call, while 0 or a positive warning lets it run. With 3 before the
// call, the list answers 7 and the word stays 3; with -5, the result is 0, the word stays -5 and
// the list is never reached. A null handle writes its own code only when no error is there yet.
TEST(Boundary, StatusWordDecidesWhetherAnExportRuns) {
  struct Case {
    const char* name;
    bool hasStatus;
    int32_t before;
    bool hasHandle;
    Failure failure;
    uint32_t result;
    int32_t after;
    int calls;
  };
  const Case cases[] = {
      {"no status word", false, 0, true, nullptr, 0, 0, 0},
      {"an earlier error stays", true, -5, true, nullptr, 0, -5, 0},
      {"a warning lets it run", true, 3, true, nullptr, 7, 3, 1},
      {"an error replaces a warning", true, 3, true, Throws(Status::StoreReadOnly), 0, -1302, 1},
      {"null handle", true, 0, false, nullptr, 0, -1010, 0},
      {"null handle after an error", true, -7, false, nullptr, 0, -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case starts the call count at 0.
    auto list = FakeList::Create();
    list->failure = c.failure;
    int32_t status = c.before;
    EXPECT_EQ(
        orvStoreListSize(c.hasHandle ? list->Handle() : nullptr, c.hasStatus ? &status : nullptr),
        c.result);
    EXPECT_EQ(status, c.after);
    EXPECT_EQ(list->calls, c.calls);
  }
}

// Each failure goes through two exports, one that returns a pointer and one that returns a number
// and reaches the list through its undo face. Both must give the same code and a zero result. The
// last case throws an int, which no handler for std::exception would catch.
TEST(Boundary, EveryExceptionBecomesAStatusCode) {
  struct Case {
    const char* name;
    Failure failure;
    int32_t code;
  };
  const Case cases[] = {
      {"library error", Throws(Status::FileError), -4200},
      {"with a user text",
       [] { throw ExceptionUserMsg(u"m", Status::FileNotFound, u"no such file"); }, -1900},
      {"exhausted memory", [] { throw std::bad_alloc(); }, -800},
      {"foundation failure", [] { throw tfx::exception::OutOfRange(); }, -1001},
      {"standard exception", [] { throw std::runtime_error("x"); }, -1001},
      {"anything else", [] { throw 42; }, -1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = FakeList::Create();
    list->failure = c.failure;
    int32_t status = 0;
    EXPECT_EQ(orvStoreListGetNext(list->Handle(), &status), nullptr);
    EXPECT_EQ(status, c.code);
    // The first export left its error in the word, and with that still there the second would not
    // run.
    status = 0;
    EXPECT_EQ(orvUndoBegin(list->Handle(), &status), 0u);
    EXPECT_EQ(status, c.code);
  }
  // The store-list and undo functions keep no user message.
  int32_t status = 0;
  // The second case above threw a user text, so an empty message here shows that it was not kept.
  const Text message = Text::Adopt(orvGetUserMessage(&status));
  EXPECT_EQ(message.Value(), u"");
}

TEST(Boundary, NullTextIsRefusedBeforeTheOperation) {
  auto authentication = FakeAuthentication::Create();
  const Text user(u"user");
  const Text password(u"secret");
  // One null at a time, so that each of the two text arguments is shown to be checked on its own.
  for (const auto& [name, userHandle, passwordHandle] :
       {std::tuple("user", orvString(nullptr), password.Get()),
        std::tuple("password", user.Get(), orvString(nullptr))}) {
    SCOPED_TRACE(name);
    int32_t status = 0;
    orvAuthenticationSetUsernameAndPassword(authentication->Handle(), userHandle, passwordHandle,
                                            &status);
    EXPECT_EQ(status, -1007);
    EXPECT_TRUE(authentication->received.empty());
  }
  int32_t status = 0;
  // The same object with both texts present accepts the call, so the refusals above came from the
  // null texts alone.
  orvAuthenticationSetUsernameAndPassword(authentication->Handle(), user, password, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(authentication->received, (std::vector<std::u16string>{u"user", u"secret"}));
}

// The handle points to the IStoreList face, while orvUndoBegin needs IUndo and has to ask the
// object for it. That query adds a reference, which must be given back both when Begin returns and
// when it throws; a count of 1 after one call of each kind shows that neither path keeps it.
TEST(Boundary, FurtherFaceIsQueriedAndReleased) {
  auto list = FakeList::Create();
  void* handle = list->Handle();
  int32_t status = 0;
  EXPECT_EQ(orvUndoBegin(handle, &status), 5u);
  EXPECT_EQ(status, 0);
  list->failure = Throws(Status::UndoWrongState);
  EXPECT_EQ(orvUndoBegin(handle, &status), 0u);
  EXPECT_EQ(status, -1404);
  EXPECT_EQ(CountOf(handle), 1u);
}

// The list has no node, bulk, info or environment face, so these calls end with -1010, the same
// code as for a null handle. Each returns the zero value of its own result type, and the failed
// query must leave the reference count at 1.
TEST(Boundary, HandleWithoutTheFaceIsInvalid) {
  auto list = FakeList::Create();
  void* handle = list->Handle();
  const Text path(u"name");
  const std::function<void(int32_t*)> calls[] = {
      [&](int32_t* s) { EXPECT_EQ(orvNodeGetValue(handle, path, s), nullptr); },
      [&](int32_t* s) { EXPECT_EQ(orvNodeGetPersistentKey(handle, s), nullptr); },
      [&](int32_t* s) { EXPECT_EQ(orvBulkScalarGetScalarFloat64(handle, 0, s), 0.0); },
      [&](int32_t* s) { EXPECT_EQ(orvInstanceInfoGetFilePath(handle, s), nullptr); },
      [&](int32_t* s) { EXPECT_EQ(orvEnvironmentGetEnvironmentId(handle, s), 0u); },
      [&](int32_t* s) {
        const orvTime time = orvBulkScalarGetScalarTime(handle, 0, s);
        EXPECT_EQ(time.fraction, 0u);
        EXPECT_EQ(time.seconds, 0);
      },
  };
  for (const auto& call : calls) {
    int32_t status = 0;
    call(&status);
    EXPECT_EQ(status, -1010);
  }
  EXPECT_EQ(list->calls, 0);
  EXPECT_EQ(CountOf(handle), 1u);
}

// A null array is an error only when there are values to move: with a count of 0, or an empty
// container to copy from, the pointer is not needed.
TEST(Boundary, NullArraysAreRefusedUnlessEmpty) {
  int32_t status = 0;
  const Held<orvContainer> container(orvCreateContainer(&status));
  orvContainerCopyToArrayInt32(container, nullptr, &status);
  EXPECT_EQ(status, 0) << "an empty container copies nothing";
  orvContainerSetArrayFloat64(container, nullptr, 0, &status);
  EXPECT_EQ(status, 0);

  orvContainerSetArrayFloat64(container, nullptr, 3, &status);
  EXPECT_EQ(status, -1007);
  status = 0;
  const Held<orvContainer> filled(orvCreateContainer(&status));
  const int32_t values[] = {1, 2, 3};
  orvContainerSetArrayInt32(filled, values, 3, &status);
  ASSERT_EQ(status, 0);
  orvContainerCopyToArrayInt32(filled, nullptr, &status);
  EXPECT_EQ(status, -1007);
}

using BoundaryOnAStore = LibraryTest;

TEST_F(BoundaryOnAStore, NullOutPointerIsRefused) {
  int32_t status = 0;
  const Held<orvStore> store = NewRwfStore("a.rwf", status);
  const Held<orvModel> model(orvStoreGetModel(store, &status));
  const Held<orvEntity> test(orvModelGetEntity(model, Text(u"test"), &status));
  const Held<orvAttribute> name(orvEntityGetAttribute(test, Text(u"name"), &status));
  ASSERT_EQ(status, 0);
  // The value -9 marks the variables as unwritten. After the refusal, maximum must still hold it,
  // so the pointers are checked before either result is stored; after the good call it must be
  // gone.
  int32_t minimum = -9;
  int32_t maximum = -9;
  orvAttributeGetCardinality(name, nullptr, &maximum, &status);
  EXPECT_EQ(status, -1007);
  EXPECT_EQ(maximum, -9);
  status = 0;
  orvAttributeGetCardinality(name, &minimum, &maximum, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(maximum, -9);
}

TEST(Boundary, CountBeyondThirtyTwoBitBytesIsRefused) {
  int32_t status = 0;
  const Held<orvContainer> container(orvCreateContainer(&status));
  const double values[] = {1.5, 2.5};
  orvContainerSetArrayFloat64(container, values, 2, &status);
  ASSERT_EQ(status, 0);
  // 2^29 doubles are 2^32 bytes: one byte more than 32 bits count.
  orvContainerSetArrayFloat64(container, values, 1U << 29, &status);
  // The source array has only two elements, so the count has to be refused before any value is
  // read. In 32-bit arithmetic 2^29 times 8 would wrap to 0 and look like an empty block.
  EXPECT_LT(status, 0);
  status = 0;
  orvContainerResize(container, 0xFFFFFFFF, &status);
  EXPECT_LT(status, 0);
  status = 0;
  // Both refusals must leave the two earlier values in place, neither cleared nor resized.
  EXPECT_EQ(orvContainerSize(container, &status), 2u);
  EXPECT_EQ(orvContainerGetArrayFloat64(container, &status)[1], 2.5);
}

TEST(Boundary, FailedTimeGettersGiveTheZeroTime) {
  int32_t status = 0;
  const Held<orvContainer> container(orvCreateContainer(&status));
  const Text path(u"name");
  const std::function<orvTime(int32_t*)> getters[] = {
      [&](int32_t* s) { return orvContainerGetScalarTime(container, s); },
      [&](int32_t* s) { return orvNodeGetScalarTime(container, path, s); },
  };
  for (const auto& get : getters) {
    // Starting from -5, the getter must not run and the word must not change. Starting from 0, the
    // getter itself fails, and only the sign of its code is checked. The time is zero on both
    // paths.
    for (const int32_t before : {-5, 0}) {
      status = before;
      const orvTime time = get(&status);
      EXPECT_EQ(time.fraction, 0u);
      EXPECT_EQ(time.seconds, 0);
      EXPECT_LT(status, 0);
      if (before < 0) {
        EXPECT_EQ(status, before);
      }
    }
  }
}

}  // namespace
}  // namespace hv::orv::test
