#include "tfx/Vector.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "orv/InterfacePtr.hpp"
#include "platform/TaskMemory.hpp"
#include "tfx/Exception.hpp"
#include "tfx/PrintString.hpp"
#include "tfx/StringBase.hpp"
#include "tfx/TransformToInterfaces.hpp"

namespace hv::tfx {
namespace {

/// The least interface: it counts the calls made on it.
struct Counted {
  int addRefs = 0;
  int releases = 0;
  uint32_t AddRef() { return static_cast<uint32_t>(++addRefs - releases + 1); }
  uint32_t Release() { return static_cast<uint32_t>(addRefs - ++releases + 1); }
  int references() const { return 1 + addRefs - releases; }  // 1: the creator's
};

using Holder = orv::tInterfacePtr<Counted>;

TEST(Vector, NextCapacity) {
  EXPECT_EQ(Vector<int>::NextCapacity(0), 1u);
  EXPECT_EQ(Vector<int>::NextCapacity(1), 3u);
  EXPECT_EQ(Vector<int>::NextCapacity(3), 7u);
  EXPECT_EQ(Vector<int>::NextCapacity(0x7FFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(Vector<int>::NextCapacity(0x80000000), 0x80000001u);
  EXPECT_EQ(Vector<int>::NextCapacity(0xFFFFFFFE), 0xFFFFFFFFu);
  EXPECT_THROW(Vector<int>::NextCapacity(0xFFFFFFFF), exception::OutOfRange);
}

TEST(Vector, GrowsTo2kMinus1) {
  Vector<uint32_t> v;
  EXPECT_EQ(v.begin(), nullptr);
  std::vector<uint32_t> capacities;
  for (uint32_t i = 0; i < 20; ++i) {
    v.push_back(i);
    if (capacities.empty() || capacities.back() != v.capacity()) capacities.push_back(v.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 3, 7, 15, 31}));
  for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(v[i], i);
  EXPECT_EQ(v.size(), 20u);
}

TEST(Vector, ReserveIsExactAndNeverShrinks) {
  Vector<double> v;
  v.reserve(5);
  EXPECT_EQ(v.capacity(), 5u);
  v.push_back(1.5);
  const double* block = v.begin();
  v.reserve(3);
  EXPECT_EQ(v.capacity(), 5u);
  EXPECT_EQ(v.begin(), block);
  EXPECT_THROW(Vector<uint64_t>().reserve(0x20000000), exception::OutOfRange);  // 2^32 bytes
}

TEST(Vector, CopiesAreExact) {
  const Vector<int> empty;
  const Vector<int> emptyCopy(empty);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(emptyCopy.begin(), nullptr);
  EXPECT_EQ(emptyCopy.end(), nullptr);
  EXPECT_EQ(emptyCopy.capacity(), 0u);

  Vector<String> names;
  names.push_back(String(u"one"));
  names.push_back(String(u"two"));
  names.push_back(String(u"three"));
  const Vector<String> copy(names);
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy.capacity(), 3u);
  EXPECT_EQ(copy[2].view(), u"three");
  EXPECT_NE(copy[2].c_str(), names[2].c_str());

  Vector<String> assigned;
  assigned = copy;
  EXPECT_EQ(assigned[0].view(), u"one");
  Vector<String> moved(std::move(assigned));
  EXPECT_EQ(moved.size(), 3u);
}

TEST(Vector, PushBackOfItsOwnElement) {
  Vector<String> v;
  v.push_back(String(u"first"));
  for (int i = 0; i < 6; ++i) v.push_back(v[0]);  // grows several times
  EXPECT_EQ(v.size(), 7u);
  for (const String& s : v) EXPECT_EQ(s.view(), u"first");
}

TEST(Vector, FailedGrowthLeavesTheVectorAlone) {
  Vector<String> v;
  v.push_back(String(u"a"));
  const String* block = v.begin();
  platform::FailAllocation(1);
  EXPECT_THROW(v.push_back(String(u"b")), std::bad_alloc);
  // The temporary string of the argument took the first allocation: fail the block's instead.
  const String b(u"b");
  platform::FailAllocation(1);
  EXPECT_THROW(v.push_back(b), std::bad_alloc);
  EXPECT_EQ(v.begin(), block);
  EXPECT_EQ(v.size(), 1u);
  platform::FailAllocation(2);  // the block is granted, the copy of the element is not
  EXPECT_THROW(v.push_back(b), std::bad_alloc);
  EXPECT_EQ(v.begin(), block);
  EXPECT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].view(), u"a");
}

// An element that a vector must copy, not relocate, and whose copies fail once `copiesLeft` is 0.
struct Fragile {
  static inline int copiesLeft = 0;
  std::vector<int> value;  // makes the type neither trivially copyable nor relocatable

  explicit Fragile(int v) : value{v} {}
  Fragile(const Fragile& other) : value(other.value) {
    if (copiesLeft-- <= 0) throw std::runtime_error("copy refused");
  }
  Fragile& operator=(const Fragile&) = delete;
  ~Fragile() = default;
};

TEST(Vector, AFailedCopyOfAnElementLeavesTheVectorAlone) {
  Vector<Fragile> v;
  Fragile::copiesLeft = 100;
  for (int i = 0; i < 3; ++i) v.push_back(Fragile(i));
  ASSERT_EQ(v.capacity(), 3u);
  const Fragile* block = v.begin();
  auto unchanged = [&] {
    EXPECT_EQ(v.begin(), block);
    ASSERT_EQ(v.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i].value, std::vector<int>{i});
  };

  Fragile::copiesLeft = 2;  // the new element and one old one are copied, the second old is not
  EXPECT_THROW(v.push_back(Fragile(9)), std::runtime_error);
  unchanged();
  Fragile::copiesLeft = 1;
  EXPECT_THROW(v.reserve(8), std::runtime_error);
  unchanged();
  EXPECT_EQ(v.capacity(), 3u);
  Fragile::copiesLeft = 1;
  EXPECT_THROW(Vector<Fragile>{v}, std::runtime_error);
  unchanged();
}

TEST(Vector, InsertAndErase) {
  Vector<String> v;
  v.push_back(String(u"a"));
  v.push_back(String(u"c"));
  v.insert(1, String(u"b"));  // into a new block
  v.insert(0, v[2]);          // in place, of its own element
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].view(), u"c");
  EXPECT_EQ(v[1].view(), u"a");
  EXPECT_EQ(v[2].view(), u"b");
  EXPECT_EQ(v[3].view(), u"c");
  v.insert(4, String(u"d"));
  v.erase(0);
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].view(), u"a");
  EXPECT_EQ(v.back().view(), u"d");
  v.pop_back();
  EXPECT_EQ(v.back().view(), u"c");
  v.clear();
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.capacity(), 7u);
}

TEST(Vector, HoldersCountOneReferenceEach) {
  Counted a;
  Counted b;
  {
    Vector<Holder> v;
    v.push_back(Holder(&a));  // the holder's reference moves into the vector
    v.push_back(Holder(&b));
    v.push_back(Holder());  // null: no calls
    const Holder shared(&a);
    v.push_back(shared);                                 // a copy: one more
    for (int i = 0; i < 20; ++i) v.push_back(Holder());  // growth moves without calls
    EXPECT_EQ(a.addRefs, 3);                             // two in the vector, one in `shared`
    EXPECT_EQ(a.releases, 0);
    EXPECT_EQ(b.addRefs, 1);
    EXPECT_EQ(b.releases, 0);

    const Vector<Holder> copy(v);
    EXPECT_EQ(a.references(), 1 + 5);
    EXPECT_EQ(b.references(), 1 + 2);
  }
  EXPECT_EQ(a.references(), 1);
  EXPECT_EQ(b.references(), 1);
  EXPECT_EQ(a.releases, a.addRefs);
}

TEST(Vector, RawPointersAreCopiedPlainly) {
  Counted a;
  Vector<Counted*> v;
  v.push_back(&a);
  v.push_back(nullptr);
  const Vector<Counted*> copy(v);
  EXPECT_EQ(copy[0], &a);
  EXPECT_EQ(a.addRefs, 0);
}

TEST(InterfacePtr, Ownership) {
  Counted a;  // each starts with the creator's reference
  Counted b;
  {
    Holder shared(&a);
    EXPECT_EQ(a.references(), 2);
    Holder adopted = Holder::Adopt(&b);  // takes over the creator's reference
    EXPECT_EQ(b.references(), 1);
    Holder copy = shared;
    EXPECT_EQ(a.references(), 3);
    Holder moved = std::move(copy);
    EXPECT_EQ(a.references(), 3);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): moved-from is null
    moved = adopted;
    EXPECT_EQ(a.references(), 2);
    EXPECT_EQ(b.references(), 2);
    moved.Attach(&a);  // releases b, takes over a's creator reference without adding
    EXPECT_EQ(b.references(), 1);
    EXPECT_EQ(a.references(), 2);
    Counted* detached = moved.Detach();  // hands that reference back
    EXPECT_EQ(detached, &a);
    EXPECT_FALSE(moved);
    EXPECT_EQ(a.references(), 2);
    EXPECT_EQ(shared.Get(), &a);
    EXPECT_EQ(&*shared, &a);
    EXPECT_TRUE(shared == &a);
    Counted** out = shared.Receive();  // releases a
    EXPECT_EQ(a.references(), 1);
    *out = &b;
    b.AddRef();  // as a QueryInterface would
    EXPECT_EQ(shared.Get(), &b);
    EXPECT_EQ(b.references(), 2);
    adopted.Reset();
    EXPECT_EQ(b.references(), 1);
  }
  EXPECT_EQ(a.references(), 1);
  EXPECT_EQ(b.references(), 0);  // `shared` released the one that `adopted` left
}

struct Wrapper {
  int made = 0;
  Holder Wrap(Counted* object) {
    ++made;
    return Holder(object);  // with a reference of its own
  }
};

TEST(TransformToInterfaces, AppendsOneHolderPerPointer) {
  Counted a;
  Counted b;
  Counted* objects[] = {&a, &b, &a};
  Wrapper wrapper;
  Vector<Holder> target;
  target.push_back(Holder(&b));
  Vector<Holder>& result = orv::TransformToInterfaces(
      std::begin(objects), std::end(objects), target, std::bind_front(&Wrapper::Wrap, &wrapper));
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(wrapper.made, 3);
  ASSERT_EQ(target.size(), 4u);
  EXPECT_EQ(target[1].Get(), &a);
  EXPECT_EQ(target[2].Get(), &b);
  EXPECT_EQ(a.references(), 1 + 2);
  EXPECT_EQ(b.references(), 1 + 2);

  orv::TransformToInterfaces(objects, objects, target, std::bind_front(&Wrapper::Wrap, &wrapper));
  EXPECT_EQ(target.size(), 4u);
  target.clear();
  EXPECT_EQ(a.references(), 1);
  EXPECT_EQ(b.references(), 1);
}

}  // namespace
}  // namespace hv::tfx
