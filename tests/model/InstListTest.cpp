/*
 * Edits instance lists and compares their order, cursor and reference counts with short texts such
 * as ABC. The fixture creates five instances in the Main() store; ListOf builds a list from
 * letters, while Names and Next turn the content and the cursor's answer back into letters. Most
 * edits are tried after one or more Next calls, because the cursor is an index that insertions and
 * deletions have to correct. Refused calls are checked to change neither content nor cursor.
 */
#include "model/InstList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ModelFixture.hpp"
#include "orv/INode.hpp"
#include "orv/Query.hpp"

namespace hv::orv::test {
namespace {

/// Instances A, B, C, D, X of a real store, and lists of them written as text.
class InstListTest : public ModelTest {
 protected:
  InstListTest() {
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"X"}) {
      instances_.push_back(Main().Wrap(Main().NewInstDa(u"test", name)));
    }
  }

  // Pass only A to D or X; E would also compute 4, the place of X. The pointer is borrowed, as
  // instances_ keeps the reference.
  IInstance* I(char16_t name) const { return instances_.at(name == u'X' ? 4 : name - u'A').Get(); }

  // A letter may be repeated: AA gives two elements for the same instance.
  tInterfacePtr<CInstList> ListOf(std::u16string_view names) const {
    tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
    for (const char16_t name : names) list->PushBack(I(name));
    return list;
  }

  /// The names in list order.
  std::u16string Names(IInstList& list) const {
    std::u16string names;
    for (uint32_t i = 0; i < list.Size(); ++i) {
      // Adopting and dropping the reference in each round leaves the counts as they were, and
      // GetAt does not move the cursor. Names can therefore be called in the middle of a walk or a
      // reference check.
      tInterfacePtr<IInstance> at = tInterfacePtr<IInstance>::Adopt(list.GetAt(i));
      names += at == nullptr ? u'-' : NameOf(at.Get());
    }
    return names;
  }

  // Compares addresses, so it also relies on the list handing back the very object that was put
  // in. Anything else shows as a question mark.
  char16_t NameOf(IInstance* instance) const {
    for (std::size_t i = 0; i < instances_.size(); ++i) {
      if (instances_[i].Get() == instance) return i == 4 ? u'X' : static_cast<char16_t>(u'A' + i);
    }
    return u'?';
  }

  /// The name of what `GetNext` returns, '-' for null.
  char16_t Next(IInstList& list) const {
    tInterfacePtr<IInstance> next = tInterfacePtr<IInstance>::Adopt(list.GetNext());
    return next == nullptr ? u'-' : NameOf(next.Get());
  }

  std::vector<tInterfacePtr<IInstance>> instances_;
};

TEST_F(InstListTest, NewListIsEmpty) {
  tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
  EXPECT_EQ(list->Size(), 0U);
  EXPECT_EQ(list->GetNext(), nullptr);
  const Failure failure = FailureOf([&] { tInterfacePtr<IInstance>::Adopt(list->GetAt(0)); });
  EXPECT_EQ(failure.code, Code(Status::InstListIndexOutOfRange));
  EXPECT_TRUE(EndsWith(failure.message, u"illegal index when accessing an inst list"));
}

TEST_F(InstListTest, CursorWalksToTheEndAndRewinds) {
  tInterfacePtr<CInstList> list = ListOf(u"ABC");
  EXPECT_EQ(Next(*list), u'A');
  EXPECT_EQ(tInterfacePtr<IInstance>::Adopt(list->GetAt(2)).Get(), I(u'C'));  // cursor stays
  EXPECT_EQ(Next(*list), u'B');
  EXPECT_EQ(Next(*list), u'C');
  EXPECT_EQ(Next(*list), u'-');
  EXPECT_EQ(Next(*list), u'-');
  list->Rewind();
  EXPECT_EQ(Next(*list), u'A');
}

// Insertions and deletions before the cursor keep it on the element it would have given next.
TEST_F(InstListTest, EditsAroundTheCursor) {
  struct Case {
    const char* edit;
    std::function<void(IInstList&, IInstance*)> apply;
    std::u16string_view after;
    char16_t next;
  };
  // Reading A leaves the cursor at index 1. InsertAt at 0 or 1 moves it to 2, so even X inserted
  // right at the cursor is skipped and B comes next; InsertAt at 2 leaves it. DeleteAt(0) moves it
  // back to 0, still on B. Move and Swap do not adjust it: Move(0, 3) gives BCA, and index 1 is
  // now C.
  const std::vector<Case> cases{
      {"InsertAt(X, 0)", [](IInstList& l, IInstance* x) { l.InsertAt(x, 0); }, u"XABC", u'B'},
      {"InsertAt(X, 1)", [](IInstList& l, IInstance* x) { l.InsertAt(x, 1); }, u"AXBC", u'B'},
      {"InsertAt(X, 2)", [](IInstList& l, IInstance* x) { l.InsertAt(x, 2); }, u"ABXC", u'B'},
      {"InsertAt(X, 3)", [](IInstList& l, IInstance* x) { l.InsertAt(x, 3); }, u"ABCX", u'B'},
      {"DeleteAt(0)", [](IInstList& l, IInstance*) { l.DeleteAt(0); }, u"BC", u'B'},
      {"DeleteAt(1)", [](IInstList& l, IInstance*) { l.DeleteAt(1); }, u"AC", u'C'},
      {"Move(0, 3)", [](IInstList& l, IInstance*) { l.Move(0, 3); }, u"BCA", u'C'},
      {"Swap(0, 2)", [](IInstList& l, IInstance*) { l.Swap(0, 2); }, u"CBA", u'B'},
  };
  for (const Case& c : cases) {
    tInterfacePtr<CInstList> list = ListOf(u"ABC");
    ASSERT_EQ(Next(*list), u'A');
    c.apply(*list, I(u'X'));
    EXPECT_EQ(Names(*list), c.after) << c.edit;
    EXPECT_EQ(Next(*list), c.next) << c.edit;
  }
}

TEST_F(InstListTest, InsertAtTheEndIsNotVisitedByAFinishedWalk) {
  tInterfacePtr<CInstList> list = ListOf(u"AB");
  Next(*list);
  Next(*list);
  // The cursor stands at 2, the old end. Inserting at the cursor pushes it on to 3, so the walk
  // stays finished although the list has grown.
  list->InsertAt(I(u'X'), 2);
  EXPECT_EQ(Names(*list), u"ABX");
  EXPECT_EQ(Next(*list), u'-');
}

TEST_F(InstListTest, MoveAndSwap) {
  struct Case {
    uint32_t from, to;
    std::u16string_view after;
  };
  // The target is a gap counted before the element is taken out. Move(0, 2) on ABCD puts A in
  // front of C, giving BACD; Move(0, 4) puts it at the end. Move(0, 1) aims at the gap right
  // behind A and changes nothing.
  for (const Case c : {Case{0, 2, u"BACD"}, Case{2, 0, u"CABD"}, Case{0, 4, u"BCDA"},
                       Case{0, 1, u"ABCD"}, Case{3, 1, u"ADBC"}, Case{1, 1, u"ABCD"}}) {
    tInterfacePtr<CInstList> list = ListOf(u"ABCD");
    list->Move(c.from, c.to);
    EXPECT_EQ(Names(*list), c.after) << c.from << " to " << c.to;
  }
  tInterfacePtr<CInstList> list = ListOf(u"ABC");
  list->Swap(1, 1);
  EXPECT_EQ(Names(*list), u"ABC");
  list->Swap(2, 0);
  EXPECT_EQ(Names(*list), u"CBA");
}

TEST_F(InstListTest, RefusalsLeaveTheListAsItWas) {
  struct Case {
    const char* call;
    std::function<void(IInstList&)> apply;
    Status code;
    std::u16string_view message;
  };
  // The limits differ by role. With three elements, an index that names an element ends at 2, so
  // GetAt, DeleteAt, Swap and the source of Move refuse 3. A position to insert at may be 3, so
  // InsertAt and the target of Move first refuse 4.
  const std::vector<Case> cases{
      {"GetAt(3)", [](IInstList& l) { tInterfacePtr<IInstance>::Adopt(l.GetAt(3)); },
       Status::InstListIndexOutOfRange, u"illegal index when accessing an inst list"},
      {"Move(3, 0)", [](IInstList& l) { l.Move(3, 0); }, Status::InstListIndexOutOfRange,
       u"illegal index when accessing an inst list"},
      {"Move(0, 4)", [](IInstList& l) { l.Move(0, 4); }, Status::InstListIndexOutOfRange,
       u"illegal index when accessing an inst list"},
      {"Swap(0, 3)", [](IInstList& l) { l.Swap(0, 3); }, Status::InstListIndexOutOfRange,
       u"illegal index when accessing an inst list"},
      {"InsertAt(X, 4)", [this](IInstList& l) { l.InsertAt(I(u'X'), 4); },
       Status::InstListIndexOutOfRange, u"InsertAt: illegal index when accessing inst list"},
      {"DeleteAt(3)", [](IInstList& l) { l.DeleteAt(3); }, Status::InstListIndexOutOfRange,
       u"DeleteAt: illegal index when accessing inst list"},
      {"PushBack(null)", [](IInstList& l) { l.PushBack(nullptr); }, Status::InvalidInstance,
       u"illegal instance"},
      {"InsertAt(null, 0)", [](IInstList& l) { l.InsertAt(nullptr, 0); }, Status::InvalidInstance,
       u"illegal instance"},
  };
  for (const Case& c : cases) {
    tInterfacePtr<CInstList> list = ListOf(u"ABC");
    // Moves the cursor off the start, so that a refused call which reset or shifted it would no
    // longer give B below.
    Next(*list);
    const Failure failure = FailureOf([&] { c.apply(*list); });
    EXPECT_EQ(failure.code, Code(c.code)) << c.call;
    EXPECT_TRUE(EndsWith(failure.message, c.message)) << c.call << ": " << Narrow(failure.message);
    EXPECT_EQ(Names(*list), u"ABC") << c.call;
    EXPECT_EQ(Next(*list), u'B') << c.call;
  }
}

TEST_F(InstListTest, ClearKeepsTheCursor) {
  tInterfacePtr<CInstList> list = ListOf(u"ABC");
  Next(*list);
  Next(*list);
  list->Clear();
  EXPECT_EQ(list->Size(), 0U);
  EXPECT_EQ(Next(*list), u'-');
  // The cursor is still at 2 from before Clear, so the third new element, A, is next. PushBack
  // does not shift the cursor, unlike InsertAt at the cursor's position.
  for (const char16_t name : std::u16string_view(u"XDA")) list->PushBack(I(name));
  EXPECT_EQ(Next(*list), u'A');
  list->Rewind();
  EXPECT_EQ(Next(*list), u'X');
}

TEST_F(InstListTest, HoldsOneReferencePerElement) {
  IInstance* a = I(u'A');
  // Counts are compared with this starting value because the fixture already holds a reference of
  // its own.
  const uint32_t before = CountOf(a);
  {
    tInterfacePtr<CInstList> list = ListOf(u"AA");
    EXPECT_EQ(Names(*list), u"AA");
    EXPECT_EQ(CountOf(a), before + 2);
    list->DeleteAt(0);
    EXPECT_EQ(CountOf(a), before + 1);
    // On a list of one, both calls are valid and leave the element in place; they must neither add
    // nor lose a reference.
    list->Move(0, 1);
    list->Swap(0, 0);
    EXPECT_EQ(CountOf(a), before + 1);
    list->Clear();
    EXPECT_EQ(CountOf(a), before);
    // An element is left in on purpose, so that the end of the block tests the release done by the
    // list's destruction and not by Clear.
    list->PushBack(a);
  }
  EXPECT_EQ(CountOf(a), before) << "the last release of the list releases its elements";
}

TEST_F(InstListTest, MadeFromAnArrayKeepsNulls) {
  IInstance* const array[] = {I(u'B'), nullptr, I(u'A')};
  const uint32_t before = CountOf(I(u'A'));
  // Null elements are accepted here, although PushBack and InsertAt refuse them. The list takes
  // its own reference to each instance and leaves the array's pointers alone.
  tInterfacePtr<CInstList> list = CInstList::CreateFromArray(array, 3);
  EXPECT_EQ(Names(*list), u"B-A");
  EXPECT_EQ(CountOf(I(u'A')), before + 1);
  ASSERT_EQ(list->GetItems().size(), 3U);
  EXPECT_EQ(list->GetItems()[0].Get(), I(u'B'));
  EXPECT_EQ(Next(*list), u'B');
  // This null is an element, not the end: the cursor steps over it and the next call gives A. With
  // such lists, a loop that stops at the first null would miss the rest.
  EXPECT_EQ(Next(*list), u'-');
  EXPECT_EQ(Next(*list), u'A');
  EXPECT_EQ(Names(*CInstList::CreateCopy(array)), u"B-A");
}

TEST_F(InstListTest, FacesShareOneObject) {
  tInterfacePtr<CInstList> list = CInstList::CreateEmpty();
  tInterfacePtr<INode> node = Query<INode>(static_cast<IInstList*>(list.Get()));
  ASSERT_TRUE(node);
  // IUnknown has to be the same pointer whichever face is asked, since that is how callers tell
  // that two interfaces belong to one object.
  EXPECT_EQ(Query<IUnknown>(node.Get()).Get(),
            Query<IUnknown>(static_cast<IInstList*>(list.Get())).Get());
  EXPECT_EQ(Query<IInstList>(node.Get()).Get(), static_cast<IInstList*>(list.Get()));
  EXPECT_EQ(CInstList::From(Query<IInstList>(node.Get()).Get()), list.Get());
  EXPECT_FALSE(Query<IInstance>(node.Get()));
}

// A list is no node of a path: values by path are refused, with an empty message.
TEST_F(InstListTest, RefusesValuesByPath) {
  // The list holds an element, so the refusals below cannot be put down to its being empty.
  tInterfacePtr<CInstList> list = ListOf(u"A");
  INode& node = *list;
  for (const auto& ask : std::vector<std::function<void()>>{
           [&] { node.GetValue(u"name"); }, [&] { node.SetValue(u"name", nullptr); },
           [&] { node.EvalPath(u"name"); }, [&] { node.GetScalarString(u"name"); },
           [&] { node.SetScalarInt32(u"name", 1); }}) {
    const Failure failure = FailureOf(ask);
    EXPECT_EQ(failure.code, Code(Status::NotImplemented));
  }
  EXPECT_EQ(FailureOf([&] { node.GetValue(u"name"); }).message, u"");
}

}  // namespace
}  // namespace hv::orv::test
