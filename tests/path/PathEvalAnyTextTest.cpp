// Whatever the text, a path read or written from a store or an instance ends in a value or in a
// status: never in a crash, a foreign exception or a result without a container.
#include <string>
#include <string_view>
#include <vector>

#include "path/PathEvalFixture.hpp"
#include "path/Printable.hpp"

namespace hv::orv::test {
namespace {

using AnyPathTextTest = PathEvalTest;
using namespace std::string_view_literals;

/// Paths that reach every kind of token; each of their prefixes is tried too.
const std::u16string_view kPaths[] = {
    u"/#test(name='t0' or name='t1')[0..2147483647].children(name!='m1')[0, 2..9].name[0]"sv,
    u"/##measurement[1..0].measurement_quantities.datatype"sv,
    u"children[4294967295].measurement_quantities(datatype='DT_LONG').measurement.test"sv,
    u"/#test(name='it''s')"sv,
    u"/#test(name='\xD800' or description='\0').description"sv,
};

TEST_F(AnyPathTextTest, EveryPrefixEndsInAValueOrAStatus) {
  const tInterfacePtr<INode> nodes[] = {StoreNode(), NodeOf(tests_[0])};
  const tInterfacePtr<IContainer> value = tInterfacePtr<IContainer>::Adopt(CreateContainer());
  value->SetScalarString(u"written");
  for (const std::u16string_view path : kPaths) {
    for (size_t length = 0; length <= path.size(); ++length) {
      const std::u16string_view text = path.substr(0, length);
      SCOPED_TRACE(Printable(text));
      for (const auto& node : nodes) {
        try {
          EXPECT_NE(tInterfacePtr<IContainer>::Adopt(node->GetValue(text)), nullptr);
        } catch (const Exception& e) {
          EXPECT_LT(static_cast<int32_t>(e.Code()), 0);
        }
        try {
          node->SetValue(text, value.Get());
        } catch (const Exception& e) {
          EXPECT_LT(static_cast<int32_t>(e.Code()), 0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace hv::orv::test
