#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "Picture.hpp"
#include "TestModel.hpp"

// Every operation is run again and again with the n-th allocation failing, n = 1, 2, ..., until
// none fails: each time it either succeeds or reports OutOfMemory and leaves the structure as it
// was, undo log included.

namespace {

long countdown = 0;  // > 0: allocations left before the one that fails

void* Allocate(std::size_t size) {
  if (countdown > 0 && --countdown == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace DataCache::test {
namespace {

/// A measurement with channels, columns and values; another measurement and a unit beside it.
struct Scene {
  StructurePtr s{ToStructureDa::CreateDastru()};
  TestModel m = BuildTestModel(*s);
  ToInstDa* Make(ToEntityDa* e) {
    ToInstDa* made = nullptr;
    EXPECT_EQ(s->CreateInstance(*e, made), Err::Ok);
    return made;
  }
  void Link(ToInstDa* from, uint32_t index, std::vector<ToInstDa*> to) {
    EXPECT_EQ(
        from->SetVal(index, 1, static_cast<int32_t>(to.size()), to.data(), cValTypDa::Instance),
        Err::Ok);
  }
  Scene(bool undo) {
    if (undo) {
      EXPECT_NE(s->InitUndo(0, 0), 0);
    }
    measurement = Make(m.measurement);
    other = Make(m.measurement);
    unit = Make(m.unit);
    for (int i = 0; i < 3; ++i) {
      ToInstDa* c = Make(m.channel);
      ToInstDa* lc = Make(m.localColumn);
      ToInstDa* seq = Make(m.sequence);
      Link(c, m.chMeasurement, {measurement});
      Link(c, m.chLocalColumns, {lc});
      Link(lc, m.lcValues, {seq});
      Link(c, m.chUnit, {unit});
      EXPECT_EQ(seq->SetValI(m.seqValues, i, 1, 100), Err::Ok);
      EXPECT_EQ(c->CreateInstanceAttribute(u"note", cValTypDa::Text), Err::Ok);
      channels.push_back(c);
    }
    rewrite = {channels[2], Make(m.channel)};
    if (undo) {
      EXPECT_NE(s->BeginUndoStep(), 0u);
    }
  }
  ToInstDa* measurement;
  ToInstDa* other;
  ToInstDa* unit;
  std::vector<ToInstDa*> channels;
  std::vector<ToInstDa*> rewrite;  ///< the last channel and a new one
};

void Sweep(const char* what, bool undo, const std::function<cErrCodeDa(Scene&)>& op) {
  SCOPED_TRACE(what);
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    Scene scene(undo);
    const std::string before = Picture(*scene.s);
    countdown = n;
    const cErrCodeDa status = op(scene);
    const bool fired = countdown == 0;
    countdown = 0;
    if (!fired) {
      EXPECT_EQ(status, Err::Ok);
      return;
    }
    if (status == Err::OutOfMemory) {
      ASSERT_EQ(Picture(*scene.s), before);
      if (undo) {
        ASSERT_EQ(scene.s->CountUndoSteps(), 1u);
        ASSERT_EQ(scene.s->RollbackAll(), Err::Ok);  // the log holds nothing of the failure
      }
    } else {
      ASSERT_EQ(status, Err::Ok);  // the failing allocation was not needed
    }
  }
}

TEST(OutOfMemoryTest, EveryOperationFailsWhole) {
  for (bool undo : {false, true}) {
    Sweep("delete a measurement", undo, [](Scene& x) {
      return x.s->DeleteInstances(std::span<ToInstDa* const>(&x.measurement, 1));
    });
    Sweep("delete a unit", undo, [](Scene& x) { return x.m.unit->DeleteInstance(x.unit); });
    Sweep("move a channel", undo, [](Scene& x) {
      return x.channels[1]->SetVal(x.m.chMeasurement, 1, 1, &x.other, cValTypDa::Instance);
    });
    Sweep("rewrite quantities", undo, [](Scene& x) {
      // Over the last two: the second channel goes, the third moves up, the new one joins.
      return x.measurement->SetVal(x.m.mQuantities, 2, 2, x.rewrite.data(), cValTypDa::Instance);
    });
    Sweep("cut quantities", undo,
          [](Scene& x) { return x.measurement->SetChannelLength(x.m.mQuantities, 1); });
    Sweep("values past the end", undo, [](Scene& x) {
      ToInstDa* seq = nullptr;
      x.channels[0]->GetVal(x.m.chLocalColumns, 1, 1, &seq, cValTypDa::Instance);
      seq->GetVal(x.m.lcValues, 1, 1, &seq, cValTypDa::Instance);
      const String texts[] = {u"1", u"2"};
      return seq->SetVal(x.m.seqValues, 1000, 2, texts, cValTypDa::Text);
    });
    Sweep("create", undo, [](Scene& x) {
      ToInstDa* made = nullptr;
      return x.s->CreateInstance(*x.m.test, made);
    });
    Sweep("create an instance attribute", undo, [](Scene& x) {
      return x.channels[0]->CreateInstanceAttribute(u"more", cValTypDa::Int64);
    });
    Sweep("delete an instance attribute", undo,
          [](Scene& x) { return x.channels[2]->DeleteInstanceAttribute(u"note"); });
  }
}

}  // namespace
}  // namespace DataCache::test
